// Choosing, creating and adding to the chart's waypoint file, and the locate window's list.

#include "waypointwindows/ChartWaypointFile.h"

#include "RouteFilesTestSupport.h"
#include "TestSupport.h"
#include "WaypointTestHome.h"
#include "passage/LegSetup.h"
#include "routefiles/CompoundExport.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"
#include "waypointwindows/FileDeletion.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::W;

// Each test gets its own program and settings folders, together with scripted messages.
class ChartWaypointFile : public ::testing::Test {
protected:
    test::WaypointTestHome home;
    test::ScriptedMessages messages;
};

TEST_F(ChartWaypointFile, ANewNameIsCreatedEmptyThenStoredAndLoaded)
{
    // A name with no extension gets .gpx, and an existing .GPX keeps its case. Another extension
    // such as .way is replaced at its last dot only. The ".d" in the folder shows that a dot in
    // the folder is not taken as an extension.
    const struct {
        const char *chosen;
        const char *file;
    } cases[] = {
        {"Dive", "Dive.gpx"},
        {"Trip.GPX", "Trip.GPX"},
        {"old.marks.way", "old.marks.gpx"},
        {"my.solent.gpx", "my.solent.gpx"},
    };
    const QString folder = home.program() + QStringLiteral("/Elsewhere.d/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        QString error;
        ASSERT_TRUE(UseWaypointFile(folder + QLatin1String(c.chosen), &error)) << error.toStdString();
        const QString path = folder + QLatin1String(c.file);
        // A new name produces a file holding exactly the empty GPX document.
        EXPECT_EQ(test::ReadBytes(path), EmptyGpxDocument());
        EXPECT_EQ(Configuration().WaypointFolder.text(), folder);
        EXPECT_EQ(Configuration().WaypointFileName.text(), QLatin1String(c.file));
        EXPECT_EQ(home.stored().WaypointFileName.text(), QLatin1String(c.file));
        EXPECT_EQ(home.stored().WaypointFolder.text(), folder);
        // The file made is the file the chart loads.
        EXPECT_EQ(CurrentWaypointFilePath(Configuration()), path);
        // After a load, the chart's list holds the file's waypoints and one empty entry after
        // them, so an empty file gives a size of 1.
        EXPECT_EQ(ChartGpxSet().waypoints.size(), 1);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ChartWaypointFile, ChoosingAFileStoresOnlyItsFolderAndName)
{
    // A value stored since this program read the file stays there; one changed in memory only
    // stays out of it.
    ConfigurationRecord other = home.stored();
    other.VesselSpeed = 7.5f;
    ASSERT_TRUE(SaveConfiguration(home.config(), other));
    Configuration().VesselSpeed = 5.0f;
    Configuration().LeewayAngle = 33.0f;
    const float storedLeeway = other.LeewayAngle;
    const QString path = home.folder("Waypoints") + QStringLiteral("Marks.gpx");
    QString error;
    ASSERT_TRUE(UseWaypointFile(path, &error)) << error.toStdString();
    const ConfigurationRecord stored = home.stored();
    // Only folder and name are written into the settings file; every other stored value is kept as
    // the file already held it.
    EXPECT_EQ(stored.VesselSpeed, 7.5f);
    EXPECT_EQ(stored.LeewayAngle, storedLeeway);
    EXPECT_EQ(stored.WaypointFileName.text(), QStringLiteral("Marks.gpx"));
    EXPECT_EQ(stored.WaypointFolder.text(), home.folder("Waypoints"));
    // Memory keeps its own speed; only the waypoint folder and name are taken into it.
    EXPECT_EQ(Configuration().VesselSpeed, 5.0f);
    EXPECT_EQ(Configuration().WaypointFileName.text(), QStringLiteral("Marks.gpx"));
}

TEST_F(ChartWaypointFile, AnExistingFileIsLoadedAndNotWritten)
{
    const QString path = home.folder("Waypoints") + QStringLiteral("Marks.gpx");
    // A file that exists is loaded as it is and is never written back.
    const QByteArray document = WaypointGpxDocument(QList<GpxWaypoint>{W("A", 50, -1), W("B", 51, -2)});
    test::WriteBytes(path, document);
    ASSERT_TRUE(UseWaypointFile(path, nullptr));
    EXPECT_EQ(test::ReadBytes(path), document);
    // Two waypoints plus the trailing empty entry.
    ASSERT_EQ(ChartGpxSet().waypoints.size(), 3);
    EXPECT_EQ(ChartGpxSet().waypoints[1].name, "B");
}

TEST_F(ChartWaypointFile, AnExistingFileThatCannotBeReadIsRefusedAndTheCurrentOneStays)
{
    const QString current = home.folder("Waypoints") + QStringLiteral("Sample.gpx");
    ASSERT_TRUE(WriteGpxFile(current, WaypointGpxDocument(QList<GpxWaypoint>{W("Current", 50, -1)})));
    LoadWaypointFile();
    const ConfigurationRecord before = Configuration();
    const QString bad = home.folder("Waypoints") + QStringLiteral("Cut.gpx");
    // The document stops inside a <name> tag, so it cannot be parsed.
    const QByteArray cut = "<?xml version=\"1.0\"?>\r\n<gpx version=\"1.1\">\r\n"
                           "  <wpt lat=\"50\" lon=\"-1\">\r\n    <na";
    test::WriteBytes(bad, cut);

    QString error;
    WaypointFileFailure failure = WaypointFileFailure::None;
    EXPECT_FALSE(UseWaypointFile(bad, &error, &failure));
    // Refused means the file exists but cannot be read. The error names the path on its first
    // line, and the file's bytes, the settings and the chart's list all stay as they were.
    EXPECT_EQ(failure, WaypointFileFailure::Refused);
    EXPECT_TRUE(error.startsWith("Cannot read the GPX file " + bad + u'\n')) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(bad), cut);
    EXPECT_EQ(Configuration().WaypointFileName, before.WaypointFileName);
    EXPECT_EQ(home.stored().WaypointFileName, before.WaypointFileName);
    EXPECT_EQ(test::Names(RealWaypoints(ChartGpxSet().waypoints)), QStringList{"Current"});
    EXPECT_TRUE(messages.texts().isEmpty());

    // A name that does not exist still starts a new file.
    ASSERT_TRUE(UseWaypointFile(home.folder("Waypoints") + QStringLiteral("Fresh"), &error)) << error.toStdString();
    EXPECT_EQ(home.stored().WaypointFileName.text(), "Fresh.gpx");
}

TEST_F(ChartWaypointFile, NamesTheSettingsCannotHoldChangeNothing)
{
    const ConfigurationRecord before = Configuration();
    // Fewer than 256 characters, but more than the field's 256 bytes.
    const QString cyrillic = home.program() + u'/' + QString(127, QChar(u'Ж')) + u'/';
    ASSERT_LT(cyrillic.size(), 256);
    ASSERT_TRUE(QDir().mkpath(cyrillic));
    const QString longFolder = home.program() + u'/' + QString(260, u'x') + u'/';
    // ł is two bytes, so 127 of them plus ".gpx" make 258 bytes.
    const QString polish = QString(127, QChar(u'ł')) + QStringLiteral(".gpx");
    // 254 bytes of UTF-8: with the mark before them, 257.
    const QString polishWithMark = QString(125, QChar(u'ł')) + QStringLiteral(".gpx");
    const QString tooLong = QStringLiteral("it is too long (at most 256 bytes");
    const struct {
        QString chosen;
        QString named;
        QString why;
    } cases[] = {
        {longFolder + QStringLiteral("Marks.gpx"), longFolder, tooLong},
        {cyrillic + QStringLiteral("Marks.gpx"), cyrillic, tooLong},
        {home.folder("Waypoints") + polish, polish, tooLong},
        {home.folder("Waypoints") + polishWithMark, polishWithMark, tooLong},
        // Read back without its blank, it would name "Marks.gpx", another file.
        {home.folder("Waypoints") + QStringLiteral(" Marks.gpx"), QStringLiteral(" Marks.gpx"),
         QStringLiteral("it begins with a blank, which is not kept")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        QString error;
        // Each name is rejected before anything is made: the error explains why, and no file
        // appears on disk.
        EXPECT_FALSE(UseWaypointFile(c.chosen, &error));
        EXPECT_TRUE(error.startsWith("the settings cannot hold the name " + c.named + ": " + c.why))
            << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.chosen));
    }
    EXPECT_EQ(Configuration().WaypointFolder, before.WaypointFolder);
    EXPECT_EQ(home.stored().WaypointFileName, before.WaypointFileName);
}

TEST_F(ChartWaypointFile, AFileThatCannotBeMadeChangesNothing)
{
    const ConfigurationRecord before = Configuration();
    QString error;
    WaypointFileFailure failure = WaypointFileFailure::None;
    // The folder is missing, so the empty file cannot be created; the failure is NotCreated and no
    // setting changes.
    EXPECT_FALSE(UseWaypointFile(home.program() + QStringLiteral("/no such folder/Marks.gpx"), &error, &failure));
    EXPECT_EQ(failure, WaypointFileFailure::NotCreated);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Configuration().WaypointFileName, before.WaypointFileName);
    EXPECT_EQ(home.stored().WaypointFolder, before.WaypointFolder);

    // The settings file cannot be written: the settings in memory stay as they were.
    QFile::remove(home.config() + ConfigFilePath());
    // A folder now stands at the settings file's path, so saving the settings fails. The failure
    // is SettingsNotSaved, and memory keeps the old name.
    ASSERT_TRUE(QDir().mkpath(home.config() + ConfigFilePath())); // a folder in the file's way
    EXPECT_FALSE(UseWaypointFile(home.folder("Waypoints") + QStringLiteral("New.gpx"), &error, &failure));
    EXPECT_EQ(failure, WaypointFileFailure::SettingsNotSaved);
    EXPECT_EQ(Configuration().WaypointFileName, before.WaypointFileName);
}

TEST_F(ChartWaypointFile, NewFileNamesFromTypedText)
{
    // An extension is replaced by .gpx, and surrounding blanks are trimmed. A slash, "..", a
    // leading dot or empty text all give an empty name, which means no file.
    const std::pair<const char *, const char *> cases[] = {
        {"Passage.old", "Passage.gpx"}, {"  Dive  ", "Dive.gpx"}, {"a/b", ""},
        {"..", ""},                      {".hidden", ""},          {"", ""},
    };
    for (const auto &[typed, name] : cases)
        EXPECT_EQ(NewWaypointFileName(QString::fromLatin1(typed)), QLatin1String(name)) << typed;
}

TEST_F(ChartWaypointFile, CreatingANewFileStoresOnlyItsName)
{
    // Another field changed in memory since the file was written stays out of the file.
    Configuration().VesselSpeed = 9;
    // An existing file of that name is replaced by the empty document.
    test::WriteBytes(home.folder("Waypoints") + QStringLiteral("Passage.gpx"), "old contents");
    QString error;
    ASSERT_TRUE(CreateNewWaypointFile(QStringLiteral("Passage.gpx"), &error)) << error.toStdString();
    EXPECT_EQ(test::ReadBytes(home.folder("Waypoints") + QStringLiteral("Passage.gpx")), EmptyGpxDocument());
    EXPECT_EQ(Configuration().WaypointFileName.text(), "Passage.gpx");
    EXPECT_EQ(home.stored().WaypointFileName.text(), "Passage.gpx");
    // 5.0 is the speed stored before the test; the 9 in memory is not written.
    EXPECT_EQ(home.stored().VesselSpeed, 5.0f);

    // A file that cannot be written leaves the settings alone.
    Configuration().WaypointFolder.setText(home.program() + QStringLiteral("/missing/"));
    // The configured folder is missing, so creation fails and the name stays Passage.gpx both in
    // memory and in the settings file.
    EXPECT_FALSE(CreateNewWaypointFile(QStringLiteral("Other.gpx"), &error));
    EXPECT_EQ(Configuration().WaypointFileName.text(), "Passage.gpx");
    EXPECT_EQ(home.stored().WaypointFileName.text(), "Passage.gpx");
}

TEST_F(ChartWaypointFile, AddedWaypointsKeepTheFilesRoutesAndReadBackElsewhere)
{
    const QString path = home.folder("Waypoints") + QStringLiteral("Sample.gpx");
    test::WriteBytes(path, R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="50.5" lon="-1.25"><name>Needles</name></wpt>
  <rte><name>Passage</name><rtept lat="50.6" lon="-1.3"><name>P1</name></rtept><rtept lat="50.7" lon="-1.4"><name>P2</name></rtept></rte>
</gpx>)");
    LoadWaypointFile();
    // The name holds XML special characters, a non-ASCII letter, a quote and a comma, and the
    // latitude is negative, so the writer's escaping and signs are exercised.
    const GpxWaypoint added = W(QStringLiteral("Bass & <Co> \"Île\", east"), -0.5f, 0, QStringLiteral("a, b"),
                                QStringLiteral("BYB"));
    QString error;
    ASSERT_TRUE(AddChartWaypoint(added, &error)) << error.toStdString();
    ASSERT_EQ(ChartGpxSet().waypoints.size(), 3);
    // The added waypoint goes after the file's own waypoints and before the trailing empty entry.
    EXPECT_EQ(ChartGpxSet().waypoints[1], added);
    EXPECT_EQ(ChartGpxSet().waypoints[2], GpxWaypoint{});

    EXPECT_TRUE(test::XmlWellFormed(path));
    // An outside GPX reader must read the written file back: two waypoints, and, with "-r", the
    // route's two points.
    const auto waypoints = test::BabelRead(QStringLiteral("gpx"), path);
    ASSERT_TRUE(waypoints);
    ASSERT_EQ(waypoints->size(), 2);
    EXPECT_EQ((*waypoints)[1].name, added.name);
    EXPECT_NEAR((*waypoints)[1].lat, -0.5, 1e-7);
    const auto route = test::BabelRead(QStringLiteral("gpx"), path, QStringLiteral("-r"));
    ASSERT_TRUE(route);
    ASSERT_EQ(route->size(), 2);
    EXPECT_EQ((*route)[1].name, "P2");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ChartWaypointFile, AWaypointTheFileDidNotTakeIsNotShown)
{
    Configuration().WaypointFolder.setText(home.program() + QStringLiteral("/missing/"));
    // The folder is missing, so the add cannot be written and the chart's list stays at its two
    // entries.
    ChartGpxSet().waypoints = {W("A", 50, -1), GpxWaypoint{}};
    QString error;
    EXPECT_FALSE(AddChartWaypoint(W("B", 51, -2), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ChartGpxSet().waypoints.size(), 2);

    // A configured name that could reach another folder is never written.
    Configuration().WaypointFolder.setText(home.folder("Waypoints"));
    // A file name that climbs out of the folder is refused with error 52, and nothing is created
    // outside the folder.
    Configuration().WaypointFileName.setText(u"../outside.gpx");
    EXPECT_FALSE(AddChartWaypoint(W("B", 51, -2), &error));
    EXPECT_EQ(error, "52 = Bad file name or number");
    EXPECT_FALSE(QFileInfo::exists(home.folder("Waypoints") + QStringLiteral("../outside.gpx")));
}

TEST_F(ChartWaypointFile, AWaypointIsAddedToWhatWasSavedOverTheFileSinceItWasLoaded)
{
    const QString path = home.folder("Waypoints") + QStringLiteral("Sample.gpx");
    ASSERT_TRUE(WriteGpxFile(path, WaypointGpxDocument(QList<GpxWaypoint>{W("Loaded", 50, -1)})));
    LoadWaypointFile();
    // Another window saves over the chart's file, with a route; the chart still draws "Loaded".
    GpxSet saved;
    ResetGpxSet(saved);
    saved.routes.append(GpxRoute{QStringLiteral("Passage"), {}});
    saved.routes.last().AddPoint(W("P1", 49, -2));
    const QList<GpxWaypoint> savedWaypoints{W("Loaded", 50, -1), W("Saved", 51, -2)};
    ASSERT_TRUE(WriteGpxFile(path, WaypointGpxDocument(savedWaypoints, saved.routes)));

    QString error;
    ASSERT_TRUE(AddChartWaypoint(W("Clicked", 52, -3), &error)) << error.toStdString();
    const QList<GpxWaypoint> expected{W("Loaded", 50, -1), W("Saved", 51, -2), W("Clicked", 52, -3)};
    // The add reads the file as it stands now, appends the new waypoint and keeps the route, so
    // the "Saved" waypoint is not lost.
    EXPECT_EQ(test::ReadBytes(path), WaypointGpxDocument(expected, saved.routes));
    // The chart now draws what the file holds.
    EXPECT_EQ(test::Names(RealWaypoints(ChartGpxSet().waypoints)), (QStringList{"Loaded", "Saved", "Clicked"}));
    // The route sits at index 1, after the leading empty route.
    ASSERT_EQ(ChartGpxSet().routes.size(), 2);
    EXPECT_EQ(ChartGpxSet().routes[1].name, "Passage");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ChartWaypointFile, AFileThatCannotBeReadTakesNoWaypoint)
{
    // Unreadable at the load (the chart draws nothing) and damaged after a good load alike.
    const QString path = home.folder("Waypoints") + QStringLiteral("Sample.gpx");
    const QList<GpxRoute> routes{GpxRoute{}, GpxRoute{QStringLiteral("Passage"), {GpxWaypoint{}, W("P1", 49, -2)}}};
    const QByteArray whole = WaypointGpxDocument(QList<GpxWaypoint>{W("Kept", 50, -1)}, routes);
    // The cut keeps "<name>" and one character after it, leaving an unclosed tag.
    const QByteArray cut = whole.left(whole.indexOf("<name>") + 7);
    // The file is cut either at the load itself, where the chart draws nothing, or after a good
    // load. Either way, the add must fail without writing and without changing the chart's list.
    for (const bool loadedWhole : {false, true}) {
        SCOPED_TRACE(loadedWhole);
        test::WriteBytes(path, loadedWhole ? whole : cut);
        LoadWaypointFile();
        test::WriteBytes(path, cut);
        const GpxSet before = ChartGpxSet();
        messages.clear();
        QString error;
        EXPECT_FALSE(AddChartWaypoint(W("Clicked", 52, -3), &error));
        EXPECT_TRUE(error.startsWith("Cannot read the GPX file " + path)) << error.toStdString();
        EXPECT_EQ(test::ReadBytes(path), cut);
        EXPECT_EQ(ChartGpxSet().waypoints, before.waypoints);
    }
}

// LocateWaypointList has no trailing empty entry, so four waypoints give four rows.
TEST_F(ChartWaypointFile, LocateListAndItsSort)
{
    const QString path = home.folder("Waypoints") + QStringLiteral("Sample.gpx");
    ASSERT_TRUE(WriteGpxFile(path, WaypointGpxDocument(QList<GpxWaypoint>{W("b", 1, 1), W("Wp9", 2, 2),
                                                                          W("A", 3, 3), W("wp10", 4, 4)})));
    QList<GpxWaypoint> list = LocateWaypointList();
    ASSERT_EQ(list.size(), 4);
    // The name and description keep their blanks, and the position is in degrees, minutes and
    // seconds. 50.5 gives 50.30.00N, and −1.25 gives 001.15.00W.
    EXPECT_EQ(LocateRowText(W(" Bass ", 50.5f, -1.25f, QStringLiteral(" Buoy"))), " Bass :  Buoy (50.30.00N,001.15.00W)");
    SortWaypointsByCode(list);
    QStringList names;
    for (const GpxWaypoint &w : list)
        names << w.name;
    // Character codes: capitals before small letters.
    EXPECT_EQ(names, (QStringList{"A", "Wp9", "b", "wp10"}));

    // A file of one waypoint lists that waypoint alone.
    ASSERT_TRUE(WriteGpxFile(path, WaypointGpxDocument(QList<GpxWaypoint>{W("Only", 1, 1)})));
    EXPECT_EQ(LocateWaypointList().size(), 1);
}

// A file another program wrote with long names and descriptions: every read that only shows
// them (the chart, Locate, the delete window's lists, the leg windows' list) says the file keeps them whole and shows
// them cut; the compound export, which writes them, says it keeps only their first 1000.
TEST_F(ChartWaypointFile, ReadsThatOnlyShowSayTheFileKeepsTheWholeText)
{
    const QString path = CurrentWaypointFilePath(Configuration());
    test::WriteBytes(path, test::LongTextsGpx());
    const QString said = "7 names or descriptions in " + path + " are longer than 1000 characters: ";
    const QString shows = said + "the window shows their first 1000 characters and the file keeps the whole text.";
    const QString cutA = test::LongText('A').left(kGpxLongestText);
    // True when any row starts with the first kGpxLongestText characters of the long 'A' name
    // followed by ": ".
    const auto rowsShowCut = [&](const QStringList &rows) {
        return std::any_of(rows.begin(), rows.end(), [&](const QString &row) { return row.startsWith(cutA + ": "); });
    };
    const struct {
        const char *read;
        std::function<bool()> shownCut; // the long name is shown, cut
        QString message;
    } cases[] = {
        {"the chart",
         [] {
             LoadWaypointFile();
             return ChartGpxSet().waypoints[1].name == test::LongText('A').left(kGpxLongestText);
         },
         shows},
        {"Locate", [&] { return LocateWaypointList()[1].name == cutA; }, shows},
        {"the delete window's waypoint rows", [&] { return rowsShowCut(WaypointFileRows(path)); }, shows},
        {"the delete window's route rows",
         [&] { return RouteFileRows(path).contains(test::LongText('R').left(kGpxLongestText)); },
         shows},
        {"the leg windows' list",
         [&] { return ReadGpxWaypointList(path).value_or(QList<GpxWaypoint>{}).value(1).name == cutA; },
         shows},
        {"the compound export",
         [&] {
             GpxSet written;
             ResetGpxSet(written);
             ReadGpxDocument(BuildCompoundGpx({path}, {}).document, written, false, GpxLongTexts::Keep);
             return written.waypoints.value(2).name == cutA;
         },
         said + "only their first 1000 characters are kept."},
    };
    // Messages are cleared before each read, so every read must give its own single message on top
    // of showing the cut text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.read);
        messages.clear();
        EXPECT_TRUE(c.shownCut());
        EXPECT_EQ(messages.texts(), QStringList{c.message});
    }
}

} // namespace
} // namespace velmora
