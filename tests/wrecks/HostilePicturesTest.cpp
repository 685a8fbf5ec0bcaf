// Picture files from outside the program whose content is not what their name says: SVG files
// that name other files inside them (themselves, a pipe, another picture), other kinds of
// picture, and pictures too large to decode. They run under a short ctest timeout of their own,
// so a loader that follows such a file into a loop or a pipe fails the test instead of holding
// the run.

#include "chart/ChartEngine.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/ChartView.h"
#include "platform/FileDialogs.h"
#include "platform/PictureFiles.h"
#include "records/ConfigurationRecord.h"
#include "records/StartupValues.h"
#include "wrecks/SiteImaging.h"
#include "wrecks/frmImageMain.h"

#include "ChartUiFixture.h"
#include "TestSupport.h"
#include "WreckWindowsFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace velmora {
namespace {

// An SVG picture whose one <image> names `target`.
QByteArray SvgNaming(const QString &target)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"20\" height=\"20\"><image xlink:href=\"%1\" width=\"20\" height=\"20\"/></svg>\n")
        .arg(target)
        .toUtf8();
}

quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray PngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    const QByteArray typed = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(Crc32(typed), crc.data());
    return chunk + typed + crc;
}

// A PNG file of a few dozen bytes whose header says it is `width` x `height` pixels; its pixel
// data is cut short after two bytes.
QByteArray PngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", QByteArray("\x78\x9c", 2)) +
           PngChunk("IEND", {});
}

QByteArray Encoded(const char *format)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// The three hostile SVG files of the tests: each names a file of its own.
struct HostileSvg {
    const char *what;
    QString target;
};

QList<HostileSvg> HostileSvgs(const QString &self, const QString &folder)
{
    const QString fifo = folder + QStringLiteral("/pipe");
    EXPECT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString other = folder + QStringLiteral("/other.png");
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::cyan);
    EXPECT_TRUE(picture.save(other, "PNG"));
    return {{"naming itself", self}, {"naming a pipe", fifo}, {"naming another picture", other}};
}

TEST(PictureKinds, EachLoaderReadsItsOwnKindsByContentAndNamesTheFileItRefuses)
{
    QTemporaryDir dir;
    // 1 x 1 pixel, as GIF files are written elsewhere (Qt writes none).
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
    struct Case {
        const char *kind;
        QByteArray bytes;
        bool chart; // read as a chart image or thumbnail
        bool site;  // read as a dive-site picture
    };
    const Case cases[] = {
        {"PNG", Encoded("PNG"), true, true},
        {"TIFF", Encoded("TIFF"), true, true},
        {"JPEG", Encoded("JPEG"), true, true},
        {"BMP", Encoded("BMP"), true, true},
        {"GIF", gif, false, true},
        {"PPM", Encoded("PPM"), false, false},
        {"WEBP", Encoded("WEBP"), false, false},
        {"SVG", SvgNaming(QStringLiteral("/nowhere.png")), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The name says JPEG whatever the content is: the content decides.
        const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(QLatin1String(c.kind)));
        test::WriteBytes(path, c.bytes);
        for (const auto &[kinds, accepted] : {std::pair{&ChartPictureKinds(), c.chart}, std::pair{&SitePictureKinds(), c.site}}) {
            const PictureRead read = ReadPictureFile(path, *kinds);
            if (accepted) {
                EXPECT_EQ(read.outcome, PictureOutcome::Read);
                EXPECT_FALSE(read.image.isNull());
                EXPECT_TRUE(read.refusal.isEmpty());
            } else {
                EXPECT_EQ(read.outcome, PictureOutcome::Refused);
                EXPECT_TRUE(read.image.isNull());
                EXPECT_TRUE(read.refusal.contains(u'"' + path + u'"')) << read.refusal.toStdString();
                EXPECT_TRUE(read.refusal.contains(QLatin1String(c.kind))) << read.refusal.toStdString();
            }
        }
    }
    // No file, a folder and a pipe are no pictures, and a pipe is not waited on.
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {dir.filePath(QStringLiteral("missing.png")), dir.path(), fifo})
        EXPECT_EQ(ReadPictureFile(path, SitePictureKinds()).outcome, PictureOutcome::NotFound) << path.toStdString();
    test::WriteBytes(dir.filePath(QStringLiteral("text.png")), "no picture at all");
    EXPECT_EQ(ReadPictureFile(dir.filePath(QStringLiteral("text.png")), ChartPictureKinds()).outcome,
              PictureOutcome::NotAPicture);
}

TEST(PictureKinds, TheSizeIsComparedWithTheLoadersLimitBeforeAnythingIsDecoded)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.png"));
    test::WriteBytes(big, PngHeaderOnly(20000, 20000)); // 1.6 GB once decoded
    const int qtLimit = QImageReader::allocationLimit();
    ASSERT_GT(qtLimit, 0);
    ASSERT_LT(qtLimit, 1500);

    const PictureRead site = ReadPictureFile(big, SitePictureKinds());
    EXPECT_EQ(site.outcome, PictureOutcome::TooLarge);
    EXPECT_TRUE(site.refusal.contains(u'"' + big + u'"')) << site.refusal.toStdString();
    EXPECT_TRUE(site.refusal.contains(QStringLiteral("20000 x 20000"))) << site.refusal.toStdString();
    EXPECT_TRUE(site.refusal.contains(QStringLiteral("%1 MB allowed").arg(qtLimit))) << site.refusal.toStdString();
    // A loader's own larger limit lets the header through to the decoder, which finds no data;
    // Qt's limit is back as it was afterwards.
    EXPECT_EQ(ReadPictureFile(big, ChartPictureKinds(), 2048).outcome, PictureOutcome::Unreadable);
    EXPECT_EQ(QImageReader::allocationLimit(), qtLimit);
    EXPECT_EQ(ReadPictureFile(big, ChartPictureKinds(), 1024).outcome, PictureOutcome::TooLarge);
}

using HostileChartImage = test::ChartUiTest;

TEST_F(HostileChartImage, SvgFilesAreRefusedWithAMessageNamingTheFile)
{
    const QString image = chartsFolder() + QStringLiteral("/400.l55");
    const QImage before = m_view->Image();
    const int qtLimit = QImageReader::allocationLimit();
    for (const HostileSvg &svg : HostileSvgs(image, m_dir.path())) {
        SCOPED_TRACE(svg.what);
        test::WriteBytes(image, SvgNaming(svg.target));
        if (svg.target.endsWith(QStringLiteral(".png"))) {
            // The file is what the test says: Qt would read it as an SVG and draw the other picture.
            QImageReader reader(image);
            reader.setDecideFormatFromContent(true);
            ASSERT_EQ(reader.format(), "svg");
            ASSERT_EQ(reader.read().pixelColor(10, 10), QColor(Qt::cyan));
        }
        m_messages.clear();
        Configuration().ChartPath.setText(m_dir.path() + QStringLiteral("/Charts/400"));
        ReadChartSettings();
        EXPECT_FALSE(m_engine->DrawChart());
        ASSERT_EQ(m_messages.texts().size(), 1);
        EXPECT_TRUE(m_messages.texts()[0].contains(u'"' + image + u'"')) << m_messages.texts()[0].toStdString();
        EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("SVG")));
        EXPECT_EQ(m_view->Status(), ChartView::StatusUnknownImageFormat);
        EXPECT_EQ(m_view->Image(), before);
    }

    // Too large for the chart's own limit: refused before decoding, named with its size.
    test::WriteBytes(image, PngHeaderOnly(30000, 30000));
    m_messages.clear();
    EXPECT_FALSE(m_engine->DrawChart());
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].contains(u'"' + image + u'"'));
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("30000 x 30000")));
    EXPECT_EQ(m_view->Status(), ChartView::StatusOutOfMemory);
    // A chart that loads leaves Qt's limit for every other picture as it was.
    useChart(QStringLiteral("200"));
    EXPECT_EQ(m_view->Status(), ChartView::StatusOk);
    EXPECT_EQ(QImageReader::allocationLimit(), qtLimit);
}

class HostileSitePictures : public test::WreckWindows {
protected:
    void SetUp() override
    {
        WreckWindows::SetUp();
        m_site = Startup().PicturesFolder + QStringLiteral("/Dive Sites/Reef");
        ASSERT_TRUE(QDir().mkpath(m_site));
        State().ImageFileName = QStringLiteral("Reef");
    }
    QString m_site;
};

TEST_F(HostileSitePictures, SvgFilesAreRefusedWithAMessageNamingTheFile)
{
    const QString picture = m_site + QStringLiteral("/a.jpg");
    for (const HostileSvg &svg : HostileSvgs(picture, m_folder.path())) {
        SCOPED_TRACE(svg.what);
        test::WriteBytes(picture, SvgNaming(svg.target));
        // The viewer opens on the site's first picture.
        m_messages.clear();
        frmImageMain w;
        EXPECT_FALSE(w.MainViewer()->HasImage());
        ASSERT_EQ(m_messages.texts().size(), 1);
        EXPECT_TRUE(m_messages.texts()[0].contains(u'"' + picture + u'"')) << m_messages.texts()[0].toStdString();
        EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("SVG")));

        // And the Open command, under any name.
        const QString opened = m_site + QStringLiteral("/b.gif");
        test::WriteBytes(opened, SvgNaming(svg.target));
        m_messages.clear();
        auto previous = FileDialogs::SetOpenHandler(
            [&](QWidget *, const FileRequest &) { return std::optional<QString>(opened); });
        Click(&w, "mnopen");
        FileDialogs::SetOpenHandler(previous);
        EXPECT_FALSE(w.MainViewer()->HasImage());
        ASSERT_EQ(m_messages.texts().size(), 1);
        EXPECT_TRUE(m_messages.texts()[0].contains(u'"' + opened + u'"'));
        QFile::remove(opened);
    }
}

TEST_F(HostileSitePictures, APictureTooLargeForQtsLimitIsRefusedWithAMessage)
{
    const QString picture = m_site + QStringLiteral("/a.jpg");
    test::WriteBytes(picture, PngHeaderOnly(20000, 20000));
    frmImageMain w;
    EXPECT_FALSE(w.MainViewer()->HasImage());
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].contains(u'"' + picture + u'"'));
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("20000 x 20000")));
}

} // namespace
} // namespace velmora
