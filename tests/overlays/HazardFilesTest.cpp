// The ".haz" files and the text export and import of hazard areas.

#include "overlays/HazardArea.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

class HazardFiles : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(const QString &name, const QByteArray &content)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path(name);
    }
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
};

TEST_F(HazardFiles, SavedPointsReadBack)
{
    const HazardList points{{50.5f, -1.25f}, {50.75f, -1.0f}};
    ASSERT_TRUE(WriteHazardFile(path(QStringLiteral("a.haz")), BuildHazardGpx(points)));
    const QList<QByteArray> lines = read(path(QStringLiteral("a.haz"))).split('\n');
    ASSERT_EQ(lines.size(), 14); // 7 header, 4 point lines, </gpx>, the empty line, after the last line end
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\"?>\r");
    EXPECT_TRUE(lines[6].endsWith("/GPX/1/1/gpx.xsd\">\r"));
    EXPECT_EQ(lines[7], "<wpt lat=\"50.500000000\" lon=\"-1.250000000\">\r");
    EXPECT_EQ(lines[8], "</wpt>\r");
    EXPECT_EQ(lines[9], "<wpt lat=\"50.750000000\" lon=\"-1.000000000\">\r");
    EXPECT_EQ(lines[11], "</gpx>\r");
    EXPECT_EQ(lines[12], "\r");
    EXPECT_EQ(lines[13], "");
    HazardList back;
    EXPECT_EQ(ReadHazardGpx(path(QStringLiteral("a.haz")), back), HazardReadStatus::Read);
    EXPECT_EQ(back, points);

    // The empty list is saved as one point at 0, 0 and reads back empty.
    ASSERT_TRUE(WriteHazardFile(path(QStringLiteral("e.haz")), BuildHazardGpx(EmptyHazardList())));
    EXPECT_TRUE(read(path(QStringLiteral("e.haz"))).contains("<wpt lat=\"0.000000000\" lon=\"0.000000000\">"));
    EXPECT_EQ(ReadHazardGpx(path(QStringLiteral("e.haz")), back), HazardReadStatus::Read);
    EXPECT_TRUE(IsEmptyHazardList(back));
    // So does a new file's empty document.
    ASSERT_TRUE(WriteHazardFile(path(QStringLiteral("n.haz")), EmptyHazardGpx()));
    EXPECT_EQ(ReadHazardGpx(path(QStringLiteral("n.haz")), back), HazardReadStatus::Read);
    EXPECT_EQ(back, EmptyHazardList());
}

TEST_F(HazardFiles, ReadingOddFiles)
{
    HazardList points{{1, 1}};
    const struct {
        const char *content;
        HazardReadStatus status;
        HazardList points;
    } cases[] = {
        {"hello\r\nno document here\r\n", HazardReadStatus::BadGpx, EmptyHazardList()},
        // A start tag over three lines is joined.
        {"<gpx>\r\n<wpt\r\n lat=\"50.5\"\r\n lon=\"-1.5\">\r\n</wpt>\r\n</gpx>\r\n", HazardReadStatus::Read,
         {{50.5f, -1.5f}}},
        // An empty lon: its values are replaced by the next point...
        {"<gpx>\r\n<wpt lat=\"49\" lon=\"\">\r\n</wpt>\r\n<wpt lat=\"50.25\" lon=\"-1.75\">\r\n</wpt>\r\n</gpx>\r\n",
         HazardReadStatus::Read, {{50.25f, -1.75f}}},
        // ...or stay as the only element.
        {"<gpx>\r\n<wpt lat=\"49.5\" lon=\"\">\r\n</wpt>\r\n</gpx>\r\n", HazardReadStatus::Read, {{49.5f, 0}}},
        // A tag without lon: the points so far, and the free element.
        {"<gpx>\r\n<wpt lat=\"50\" lon=\"-1\"></wpt>\r\n<wpt lat=\"49\">\r\n</wpt>\r\n</gpx>\r\n",
         HazardReadStatus::Unreadable, {{50, -1}, {0, 0}}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        const QString file = write(QStringLiteral("c%1.haz").arg(n++), c.content);
        EXPECT_EQ(ReadHazardGpx(file, points), c.status);
        EXPECT_EQ(points, c.points);
    }
    // An over-long line before the document starts.
    const QString file = write(QStringLiteral("long.haz"), QByteArray(300, 'x') + "\r\n<gpx>\r\n</gpx>\r\n");
    EXPECT_EQ(ReadHazardGpx(file, points), HazardReadStatus::BadGpx);
    EXPECT_EQ(points, EmptyHazardList());
}

TEST_F(HazardFiles, TextImport)
{
    const struct {
        const char *line;
        float lat, lon;
    } cases[] = {
        {"Buoy,50.25.41N,001.18.11W", 50.4235f, -1.3018333f},
        {"Buoy,50.25.41N,001.18.11", 50.4235f, 1.3016667f}, // no hemisphere letter: minutes 18.1
        {"Buoy,50.25.41SS,000.30.00W", 50.4235f, -0.5f},
        {"Rock,50.30.00N,001.00.00W,extra,fields", 50.5f, -1.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        HazardList points;
        ASSERT_TRUE(ImportHazardText(write(QStringLiteral("i.txt"), QByteArray(c.line) + "\r\n"), points));
        ASSERT_EQ(points.size(), 1);
        EXPECT_FLOAT_EQ(points[0].lat, c.lat);
        EXPECT_FLOAT_EQ(points[0].lon, c.lon);
    }

    // Short lines, lines with one comma or starting with one, and the export's header are passed over.
    HazardList points;
    ASSERT_TRUE(ImportHazardText(write(QStringLiteral("s.txt"),
                                       "Name,Latitude,Longitude,Description,Symbol\r\n50.25.410N,001.18.110W\r\n"
                                       ",50.1.0N,001.0.0W\r\nab\r\nA,50.30.00N,002.00.00W\r\n"),
                                 points));
    EXPECT_EQ(points, (HazardList{{50.5f, -2.0f}}));

    // An empty longitude field fails, keeping what was read and the free element.
    EXPECT_FALSE(ImportHazardText(write(QStringLiteral("f.txt"), "A,50.30.00N,002.00.00W\r\nA,50.25.41N,\r\n"), points));
    EXPECT_EQ(points, (HazardList{{50.5f, -2.0f}, {0, 0}}));
    // A file that gives no point fails too.
    EXPECT_FALSE(ImportHazardText(write(QStringLiteral("none.txt"), "nothing\r\n"), points));
}

TEST_F(HazardFiles, TextExportReimports)
{
    const HazardList points{{50.4235f, -1.301833f}};
    EXPECT_EQ(BuildHazardText(points, false),
              QByteArray("Name,Latitude,Longitude,Description,Symbol\r\n50.25.410N,001.18.110W\r\n"));
    EXPECT_EQ(BuildHazardText(points, true),
              QByteArray("Name,Latitude,Longitude,Description,Symbol\r\n50.423500,-1.301833\r\n"));
    EXPECT_EQ(BuildHazardText(EmptyHazardList(), true),
              QByteArray("Name,Latitude,Longitude,Description,Symbol\r\n0.000000,0.000000\r\n"));
}

TEST_F(HazardFiles, FileNamesKeepTheirFolder)
{
    EXPECT_EQ(HazardPathWithExtension(QStringLiteral("/data/my.files/Shoals.old.haz"), QStringLiteral(".haz")),
              QStringLiteral("/data/my.files/Shoals.haz"));
    EXPECT_EQ(HazardPathWithExtension(QStringLiteral("/data/my.files/Shoals"), QStringLiteral(".txt")),
              QStringLiteral("/data/my.files/Shoals.txt"));
}

} // namespace
} // namespace velmora
