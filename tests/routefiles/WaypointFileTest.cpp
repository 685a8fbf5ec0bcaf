/*
 * Checks how waypoint file paths are built and how typed names are vetted, then loads the
 * configured waypoint file into the chart's list and deletes waypoints from it on disk. The
 * WaypointFileOnDisk fixture points the configured folder at a temporary directory, names
 * my.solent.gpx as the file and restores the configuration afterwards. writeFile puts four
 * waypoints, two of them at one spot, and two routes in that file. The disk tests load it, set
 * SearchCircleRadius and delete, then compare the file's bytes to show what was or was not
 * rewritten.
 */
#include "routefiles/RouteFileNames.h"
#include "routefiles/WaypointFile.h"

#include "TestSupport.h"
#include "records/ConfigurationRecord.h"
#include "routefiles/GpxWriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(WaypointFile, PathKeepsTheFilesOwnName)
{
    // Folder and name are trimmed and joined. A .gpx suffix of any case is kept, another last
    // suffix is replaced (old.way gives old.gpx), and a name with no suffix gets .gpx; earlier
    // dots, as in my.solent, stay.
    const QList<std::tuple<const char *, const char *, const char *>> cases{
        {"/data/My.Boat/Waypoints/", "Sample.gpx", "/data/My.Boat/Waypoints/Sample.gpx"},
        {"/w/", "my.solent.gpx", "/w/my.solent.gpx"},
        {"/w/", "Trip.GPX", "/w/Trip.GPX"},
        {"/w/", "old.way", "/w/old.gpx"},
        {"/w/", "plain", "/w/plain.gpx"},
        {"  /w/  ", "  Sample.gpx  ", "/w/Sample.gpx"},
    };
    for (const auto &[folder, name, path] : cases)
        EXPECT_EQ(WaypointFilePath(QString::fromLatin1(folder), QString::fromLatin1(name)), path) << name;

    ConfigurationRecord config;
    config.WaypointFolder.setText(u"/w/");
    config.WaypointFileName.setText(u"my.solent.gpx");
    // CurrentWaypointFilePath joins the configured folder and name by the same rule.
    EXPECT_EQ(CurrentWaypointFilePath(config), "/w/my.solent.gpx");
}

TEST(WaypointFile, ChosenPathsKeepTheirOwnSuffix)
{
    // Only the file name's own suffix counts: a dotted folder above it is never cut.
    const QList<std::tuple<const char *, const char *, const char *>> cases{
        {"/home/a.b/Routes/r.gpx", "gpx", "/home/a.b/Routes/r.gpx"},
        {"/home/a.b/Routes/plan", "gpx", "/home/a.b/Routes/plan.gpx"},
        {"/r/my.route.gpx", "gpx", "/r/my.route.gpx"},
        {"/r/X.GPX", "gpx", "/r/X.GPX"},
        {"/r/Track.Gpx", "gpx", "/r/Track.Gpx"},
        {"/r/route.final.txt", "gpx", "/r/route.final.gpx"},
        {"/r/route.final.txt", "csv", "/r/route.final.csv"},
        {"/r/Export.CSV", "csv", "/r/Export.CSV"},
        {"/r/name.", "gpx", "/r/name.gpx"},
        {"/r/.hidden", "gpx", "/r/.hidden.gpx"},
        {"plain", "gpx", "plain.gpx"},
    };
    // Matching ignores case, so X.GPX is kept. A trailing dot counts as an empty suffix and is
    // replaced, while a leading dot is part of the name, so .hidden becomes .hidden.gpx.
    for (const auto &[path, extension, expected] : cases)
        EXPECT_EQ(PathWithExtension(QString::fromLatin1(path), QString::fromLatin1(extension)), expected) << path;
    // GpxPathFromChosen applies the same rule with gpx as the extension.
    EXPECT_EQ(GpxPathFromChosen(QStringLiteral("/r/passage.old")), "/r/passage.gpx");
}

TEST(WaypointFile, ATypedNameMustNameAFileOfItsOwnInTheFolder)
{
    // A bare name may hold spaces and any suffix, but it must not be blank, "." or "..", or hold a
    // slash of either kind or a control character.
    const QList<std::pair<const char *, bool>> cases{
        {"trip", true},      {"my trip 2", true}, {"Solent.kml", true}, {"", false},       {"   ", false},
        {"\t", false},       {".", false},        {"..", false},        {"../up", false}, {"sub/dir", false},
        {"sub\\dir", false}, {"bell\a", false},
    };
    for (const auto &[name, bare] : cases)
        EXPECT_EQ(IsBareFileName(QString::fromLatin1(name)), bare) << '"' << name << '"';
    // A name is one line of printable text, in any script.
    for (const char16_t c : {u'\t', char16_t(0x7f), char16_t(0x85), char16_t(0x9b), char16_t(0x2028), char16_t(0x2029)})
        EXPECT_FALSE(IsBareFileName(QStringLiteral("a") + QChar(c) + QStringLiteral("b"))) << int(c);
    // Letters outside Latin-1 and a space are accepted.
    EXPECT_TRUE(IsBareFileName(QStringLiteral("\u0141\u00f3d\u017a \u6d77\u56f3")));
}

class WaypointFileOnDisk : public ::testing::Test {
protected:
    // Keeps the configuration for TearDown. The file name has two dots, so only its last suffix
    // could be taken as the extension.
    void SetUp() override
    {
        m_saved = Configuration();
        Configuration().WaypointFolder.setText(m_dir.path() + u'/');
        Configuration().WaypointFileName.setText(u"my.solent.gpx");
        m_path = m_dir.filePath("my.solent.gpx");
    }
    void TearDown() override { Configuration() = m_saved; }

    void writeFile()
    {
        GpxSet set;
        ResetGpxSet(set);
        // ResetGpxSet leaves a first route to add to; route points sit from index 1, as the later
        // points[1] checks show.
        set.routes[0].AddPoint(GpxWaypoint{50, -1, "R1", {}, {}});
        set.routes.append(GpxRoute{QStringLiteral("Passage"), {}});
        set.routes.last().AddPoint(GpxWaypoint{49, -2, "P1", {}, {}});
        // B and B twin share a position, so a deletion there must choose between them.
        const QList<GpxWaypoint> waypoints{{50.1f, -1.1f, "A", "a", "W"},
                                           {50.2f, -1.2f, "B", "b", "YBY"},
                                           {50.2f, -1.2f, "B twin", {}, {}},
                                           {50.3f, -1.3f, "C", {}, "R"}};
        ASSERT_TRUE(WriteGpxFile(m_path, WaypointGpxDocument(waypoints, set.routes)));
    }

    QTemporaryDir m_dir;
    QString m_path;
    ConfigurationRecord m_saved;
};

TEST_F(WaypointFileOnDisk, LoadsTheConfiguredFileWithItsRoutes)
{
    writeFile();
    LoadWaypointFile();
    const GpxSet &set = ChartGpxSet();
    // The list holds the four waypoints plus the trailing empty entry.
    ASSERT_EQ(set.waypoints.size(), 5);
    EXPECT_EQ(set.waypoints[0].name, "A");
    EXPECT_EQ(set.waypoints[4], GpxWaypoint{});
    ASSERT_EQ(set.routes.size(), 2);
    EXPECT_EQ(set.routes[1].name, "Passage");

    // Gone: no waypoints and no message.
    QFile::remove(m_path);
    test::ScriptedMessages messages;
    LoadWaypointFile();
    // A missing file leaves only the empty entry and shows nothing.
    EXPECT_EQ(ChartGpxSet().waypoints.size(), 1);
    EXPECT_TRUE(messages.messages().isEmpty());

    // Unreadable: said, never a silent empty chart.
    test::WriteBytes(m_path, "<gpx><wpt lat=");
    // A file cut off mid-element is reported under the Velmora title and also leaves just the
    // empty entry.
    LoadWaypointFile();
    EXPECT_EQ(ChartGpxSet().waypoints.size(), 1);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("Error trying to load waypoints\n"));
    EXPECT_EQ(messages.messages().first().title, "Velmora");
}

TEST_F(WaypointFileOnDisk, DeletingRemovesOnlyTheMarkedWaypointAndKeepsRoutes)
{
    writeFile();
    LoadWaypointFile();
    // 0.5 is the radius searched around the mark.
    Configuration().SearchCircleRadius = 0.5f;

    // Two at the same place: the earlier goes.
    EXPECT_EQ(DeleteWaypointAt(50.2001f, -1.2001f), WaypointDeletion::Deleted);
    // Reloading reads the rewritten file: the other entries and both routes keep their order and
    // contents.
    LoadWaypointFile();
    const GpxSet &set = ChartGpxSet();
    ASSERT_EQ(set.waypoints.size(), 4);
    EXPECT_EQ(set.waypoints[0], (GpxWaypoint{50.1f, -1.1f, "A", "a", "W"}));
    EXPECT_EQ(set.waypoints[1].name, "B twin");
    EXPECT_EQ(set.waypoints[2], (GpxWaypoint{50.3f, -1.3f, "C", {}, "R"}));
    ASSERT_EQ(set.routes.size(), 2);
    EXPECT_EQ(set.routes[0].points[1].name, "R1");
    EXPECT_EQ(set.routes[1].points[1].name, "P1");

    // Nothing near the mark (not even at 0,0, where the empty element lies): file untouched.
    const QByteArray before = test::ReadBytes(m_path);
    // The trailing empty entry sits at 0,0, yet it is never matched.
    EXPECT_EQ(DeleteWaypointAt(0.0f, 0.0f), WaypointDeletion::NoneNear);
    EXPECT_EQ(DeleteWaypointAt(55.0f, -1.1f), WaypointDeletion::NoneNear);
    EXPECT_EQ(test::ReadBytes(m_path), before);

    // The file was removed meanwhile: nothing is created.
    QFile::remove(m_path);
    // The result is NoFile, and the file is not recreated.
    EXPECT_EQ(DeleteWaypointAt(50.1f, -1.1f), WaypointDeletion::NoFile);
    EXPECT_FALSE(QFile::exists(m_path));
}

TEST_F(WaypointFileOnDisk, DeletingKeepsWhatWasSavedOverTheFileSinceItWasLoaded)
{
    writeFile();
    LoadWaypointFile();
    Configuration().SearchCircleRadius = 0.5f;
    // Another window saves over the chart's file; the chart still draws what it loaded.
    GpxSet saved;
    ResetGpxSet(saved);
    saved.routes.append(GpxRoute{QStringLiteral("Saved route"), {}});
    saved.routes.last().AddPoint(GpxWaypoint{48, -3, "S1", {}, {}});
    const QList<GpxWaypoint> savedWaypoints{{50.1f, -1.1f, "A", "a", "W"}, {52.0f, -4.0f, "Saved", {}, {}}};
    ASSERT_TRUE(WriteGpxFile(m_path, WaypointGpxDocument(savedWaypoints, saved.routes)));

    EXPECT_EQ(DeleteWaypointAt(50.1f, -1.1f), WaypointDeletion::Deleted);
    // Only A is removed. Saved and the new route stay, byte for byte as WaypointGpxDocument writes
    // them.
    EXPECT_EQ(test::ReadBytes(m_path),
              WaypointGpxDocument(QList<GpxWaypoint>{{52.0f, -4.0f, "Saved", {}, {}}}, saved.routes));
    // A waypoint the chart still draws but the file no longer holds leaves the file alone.
    const QByteArray before = test::ReadBytes(m_path);
    // C is still on the chart but no longer in the file, so nothing matches.
    EXPECT_EQ(DeleteWaypointAt(50.3f, -1.3f), WaypointDeletion::NoneNear);
    EXPECT_EQ(test::ReadBytes(m_path), before);
}

TEST_F(WaypointFileOnDisk, AnUnreadableFileIsNeverRewritten)
{
    // Read fine when the chart loaded it, cut short since: the chart still shows its waypoints.
    writeFile();
    LoadWaypointFile();
    Configuration().SearchCircleRadius = 0.5f;
    const QByteArray whole = test::ReadBytes(m_path);
    // Cuts the file inside the first name element so that it no longer parses.
    const QByteArray cut = whole.left(whole.indexOf("<name>") + 8);
    test::WriteBytes(m_path, cut);
    test::ScriptedMessages messages;
    // Unreadable is returned, and the file keeps its cut bytes rather than being replaced by the
    // chart's list.
    EXPECT_EQ(DeleteWaypointAt(50.1f, -1.1f), WaypointDeletion::Unreadable);
    EXPECT_EQ(test::ReadBytes(m_path), cut);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("The waypoint was not deleted\nCannot read the GPX file " + m_path))
        << messages.texts().first().toStdString();
}

TEST_F(WaypointFileOnDisk, ARewriteThatFailsKeepsTheFileAndSaysWhy)
{
    writeFile();
    LoadWaypointFile();
    Configuration().SearchCircleRadius = 0.5f;
    const QByteArray before = test::ReadBytes(m_path);
    // As on a full disk: the rewrite cannot grow past a few bytes.
    const auto shown = test::RunWithFileSizeLimit(100, [&] {
        test::ScriptedMessages messages;
        // The rewrite cannot fit within the 100-byte limit.
        const bool failed = DeleteWaypointAt(50.1f, -1.1f) == WaypointDeletion::WriteFailed;
        return QByteArray(failed ? "failed\n" : "not failed\n") + messages.texts().join(u'|').toUtf8();
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->startsWith("failed\nThe waypoint was not deleted\n")) << shown->toStdString();
    EXPECT_FALSE(shown->endsWith("deleted\n")) << "and why";
    // The failed rewrite leaves the file's old bytes in place.
    EXPECT_EQ(test::ReadBytes(m_path), before);
}

// The configured name picks a file of the waypoint folder and nothing else: a name that leads
// out of it is refused, so the file there is neither shown nor rewritten.
TEST_F(WaypointFileOnDisk, ANameLeadingOutOfTheFolderIsRefused)
{
    // The configured folder becomes a subfolder, and the file is written beside it, outside that
    // folder.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("Waypoints"));
    Configuration().WaypointFolder.setText(m_dir.filePath("Waypoints") + u'/');
    m_path = m_dir.filePath("outside.gpx");
    writeFile();
    const QByteArray outside = test::ReadBytes(m_path);
    Configuration().SearchCircleRadius = 0.5f;
    test::ScriptedMessages messages;
    // Each name climbs out of the folder, with either kind of slash, with or without a suffix.
    for (const char *name : {"../outside.gpx", "../outside", "..", "Waypoints/../../outside.gpx", "..\\outside.gpx"}) {
        SCOPED_TRACE(name);
        messages.clear();
        Configuration().WaypointFileName.setText(QString::fromLatin1(name));
        // No path is built for any of these names.
        EXPECT_EQ(CurrentWaypointFilePath(Configuration()), QString());
        LoadWaypointFile();
        EXPECT_EQ(ChartGpxSet().waypoints.size(), 1);
        EXPECT_EQ(messages.texts(), QStringList{"Error trying to load waypoints\n52 = Bad file name or number"});
        // Even with the outside file's waypoints on the chart, deleting one never writes there.
        ResetGpxSet(ChartGpxSet());
        ChartGpxSet().waypoints = {{50.1f, -1.1f, "A", "a", "W"}, GpxWaypoint{}};
        // Even with a matching waypoint on the chart, deletion finds no file, so the outside file
        // is never written.
        EXPECT_EQ(DeleteWaypointAt(50.1f, -1.1f), WaypointDeletion::NoFile);
        EXPECT_EQ(test::ReadBytes(m_path), outside);
    }
    // No name at all is no file to load, as before.
    messages.clear();
    // An empty name simply means no file, so loading shows nothing.
    Configuration().WaypointFileName.setText(QString());
    LoadWaypointFile();
    EXPECT_TRUE(messages.messages().isEmpty());
}

} // namespace
} // namespace velmora
