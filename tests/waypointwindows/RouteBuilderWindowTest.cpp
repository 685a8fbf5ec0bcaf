// The route builder driven by its control names: opening with the chart's waypoint file and the
// current route, editing, search and sort, OK, and its File menu.

#include "waypointwindows/frmRouteWayPoints.h"

#include "WaypointWindowFixture.h"
#include "records/RouteModel.h"
#include "records/WindSettingsRecord.h"
#include "routefiles/GpxWriter.h"
#include "waypointwindows/RouteBuilder.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velmora {
namespace {

using test::W;

using test::Find;

// Each test builds its own window over shared globals: the builder's memory, the wind settings,
// the configuration and the route legs. SetUp keeps copies of the builder memory and wind
// settings, clears the memory, sets a known wind and writes a five-waypoint file under the
// configured name. TearDown puts the copies back before the base fixture's own teardown.
class RouteBuilderWindow : public test::WaypointWindowFixture {
protected:
    void SetUp() override
    {
        WaypointWindowFixture::SetUp();
        // Taken before the reset below, so TearDown can restore what the next test expects.
        m_savedMemory = RouteBuilderState();
        RouteBuilderState() = RouteBuilderMemory{};
        m_savedWind = WindSettings();
        // These wind values reappear in the legs that OK builds.
        WindSettings().TrueWindSpeedText.setText(u"14.0");
        WindSettings().TrueWindDirectionText.setText(u"292");
        // The chart's waypoint file keeps its own dots and sits under a dotted folder.
        Configuration().WaypointFileName.setText(u"my.solent.gpx");
        // Later tests rely on this order: Western is index 3 and WESTERN Buoy index 4. The
        // ampersand in Bass & Co has to survive the XML writing and reading.
        ASSERT_TRUE(WriteGpxFile(home.folder("Waypoints") + "my.solent.gpx",
                                 WaypointGpxDocument(QList<GpxWaypoint>{
                                     W("Needles", 50.66f, -1.613333f), W("Bass & Co", 50.5f, -1.25f),
                                     W("Anvil Point", 50.58233f, -1.930833f), W("Western", 50.1f, -2.2f),
                                     W("WESTERN Buoy", 50.2f, -2.3f)})));
    }
    void TearDown() override
    {
        RouteBuilderState() = m_savedMemory;
        WindSettings() = m_savedWind;
        WaypointWindowFixture::TearDown();
    }
    // Typed points carry 20 trailing blanks, so names are trimmed before comparing.
    QStringList routeNames(const frmRouteWayPoints &w) const
    {
        QStringList names;
        for (const GpxWaypoint &p : w.RoutePoints())
            names << p.name.trimmed();
        return names;
    }

    RouteBuilderMemory m_savedMemory;
    WindSettingsRecord m_savedWind;
};

// The route in RouteLegs is loaded when the window opens. Its unnamed first point is shown as
// Waypt1, and that name also ends up in the global legs.
TEST_F(RouteBuilderWindow, OpensWithTheChartsFileAndTheCurrentRoute)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("", 50, -1), W("Mid", 50.5f, -1.5f)}, 5, 0, 0);
    frmRouteWayPoints window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Create Routes From Waypoints");
    EXPECT_EQ(window.OpenedFilePath(), home.folder("Waypoints") + "my.solent.gpx");
    // At opening, the label shows the configured name as it stands, extension included; a file
    // opened from the window is shown without it.
    EXPECT_EQ(Find<QLabel>(&window, "lblFileName")->text(), "my.solent.gpx");
    auto *waypoints = Find<QListWidget>(&window, "lstWaypoints");
    EXPECT_EQ(rows(waypoints), (QStringList{"Needles", "Bass & Co", "Anvil Point", "Western", "WESTERN Buoy"}));
    EXPECT_EQ(rows(Find<QListWidget>(&window, "lstRoutePoints")),
              (QStringList{"Waypt1:  (50.00.00N,001.00.00W)", "Mid:  (50.30.00N,001.30.00W)"}));
    EXPECT_EQ(RouteLegs()[1].StartName, "Waypt1");
    // With the memory reset in SetUp, End is the add place at opening.
    EXPECT_TRUE(Find<QRadioButton>(&window, "optAddEnd")->isChecked());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Builds a route through Add, a double-click, Before and Remove; then OK makes it the chart's
// current route.
TEST_F(RouteBuilderWindow, BuildsARouteAndMakesItCurrent)
{
    frmRouteWayPoints window;
    window.show();
    auto *waypoints = Find<QListWidget>(&window, "lstWaypoints");
    auto *route = Find<QListWidget>(&window, "lstRoutePoints");
    auto *add = Find<QPushButton>(&window, "cmdAddWayToRoute");

    add->click(); // nothing selected: nothing added
    EXPECT_TRUE(window.RoutePoints().isEmpty());
    clickItem(waypoints, "Needles");
    add->click();
    clickItem(waypoints, "Anvil Point");
    // A double-click on Anvil Point, row 2, adds it just as the Add button does.
    QTest::mouseDClick(waypoints->viewport(), Qt::LeftButton, {},
                       waypoints->visualItemRect(waypoints->item(2)).center());
    EXPECT_EQ(routeNames(window), (QStringList{"Needles", "Anvil Point"}));
    // Before the selected route point.
    clickRow(route, 1);
    // Before, with route row 1 selected, puts the new point at index 1, ahead of Anvil Point.
    Find<QRadioButton>(&window, "optAddBefore")->setChecked(true);
    clickItem(waypoints, "Bass & Co");
    add->click();
    EXPECT_EQ(routeNames(window), (QStringList{"Needles", "Bass & Co", "Anvil Point"}));
    // The list was redrawn without a selection, so the next Add appends.
    clickItem(waypoints, "Western");
    add->click();
    EXPECT_EQ(routeNames(window), (QStringList{"Needles", "Bass & Co", "Anvil Point", "Western"}));
    // Row 3 is Western, the last point.
    clickRow(route, 3);
    Find<QPushButton>(&window, "cmdRemoveRoutePoint")->click();
    EXPECT_EQ(routeNames(window), (QStringList{"Needles", "Bass & Co", "Anvil Point"}));

    // Set before OK because OK reads the vessel speed into the legs' LegSpeed, checked here on leg
    // 3.
    Configuration().VesselSpeed = 6.5f;
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_FALSE(window.isVisible());
    // Leg 0 ends at Needles, whose latitude is 50.66. Leg k starts at point k, and leg 3, after
    // the last point, has no destination name.
    const QList<RouteLeg> &legs = RouteLegs();
    ASSERT_EQ(RoutePointCount(legs), 3);
    EXPECT_EQ(legs[2].StartName, "Bass & Co");
    EXPECT_EQ(legs[1].DestName, "Bass & Co");
    EXPECT_EQ(legs[2].DestName, "Anvil Point");
    EXPECT_TRUE(legs[3].DestName.isEmpty());
    EXPECT_EQ(legs[0].DestLat, 50.66f);
    EXPECT_EQ(legs[3].LegSpeed, 6.5f);
    // Wind speed and direction come from the fixture's wind settings.
    EXPECT_EQ(legs[1].WindSpeed, 14.0f);
    EXPECT_EQ(legs[1].WindDirection, 292.0f);
    EXPECT_EQ(CogTrack().size(), 1);
    // The chart's calls are recorded in order, and the whole sequence is checked.
    EXPECT_EQ(chart.calls, (QStringList{"RouteReplaced", "UpdateStatusBar", "EnableRouteMenus", "mnurtegpsupload on",
                                        "ShowRouteList", "EnableRouteList", "ClearRouteList", "UpdateRouteCombo",
                                        "RefreshChart"}));
}

// Cancel throws away an edited route. OK with every point removed leaves the current route as it
// was and calls nothing on the chart.
TEST_F(RouteBuilderWindow, OkWithoutPointsAndCancelLeaveTheRoute)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("A", 50, -1), W("B", 51, -1)}, 5, 0, 0);
    {
        frmRouteWayPoints window;
        window.show();
        clickRow(Find<QListWidget>(&window, "lstRoutePoints"), 0);
        Find<QPushButton>(&window, "cmdRemoveRoutePoint")->click();
        Find<QPushButton>(&window, "cmdCancel")->click();
    }
    EXPECT_EQ(RoutePointCount(RouteLegs()), 2);
    frmRouteWayPoints window;
    window.show();
    auto *route = Find<QListWidget>(&window, "lstRoutePoints");
    clickRow(route, 0);
    Find<QPushButton>(&window, "cmdRemoveRoutePoint")->click();
    clickRow(route, 0);
    Find<QPushButton>(&window, "cmdRemoveRoutePoint")->click();
    EXPECT_EQ(route->count(), 0);
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_EQ(RoutePointCount(RouteLegs()), 2);
    EXPECT_TRUE(chart.calls.isEmpty());
}

// The details and the point that Change acts on follow the row the keys move to.
TEST_F(RouteBuilderWindow, KeysMoveTheDetailsWithTheSelection)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("A", 50, -1), W("B", 51, -1.5f), W("C", 52, -2)}, 5, 0, 0);
    frmRouteWayPoints window;
    window.show();
    auto *route = Find<QListWidget>(&window, "lstRoutePoints");
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    // Each pair is a key and the name expected in the name box afterwards; Home, End, PageUp and
    // PageDown on three rows reach the first or last row.
    const QList<std::pair<Qt::Key, const char *>> moves{
        {Qt::Key_Home, "A"}, {Qt::Key_End, "C"}, {Qt::Key_PageUp, "A"}, {Qt::Key_PageDown, "C"}, {Qt::Key_Home, "A"},
        {Qt::Key_Down, "B"}, {Qt::Key_Down, "C"}, {Qt::Key_Up, "B"},
    };
    for (const auto &[key, shown] : moves) {
        QTest::keyClick(route, key);
        EXPECT_EQ(name->text(), shown) << key;
    }
    // B's longitude of -1.5 shows as 001.30.00W, half a degree being 30 minutes.
    EXPECT_EQ(Find<QLineEdit>(&window, "txtLong")->text(), "001.30.00W");

    // Only the name changes, and the position boxes still hold B's, so the point keeps 51 and -1.5
    // and A is untouched.
    name->setText("Mid");
    Find<QPushButton>(&window, "cmdChange")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(routeNames(window), (QStringList{"A", "Mid", "C"}));
    EXPECT_FLOAT_EQ(window.RoutePoints()[1].lat, 51);
    EXPECT_FLOAT_EQ(window.RoutePoints()[1].lon, -1.5f);
    EXPECT_FLOAT_EQ(window.RoutePoints()[0].lat, 50);
}

// Apply Changes needs a selected route point and refuses bad entries without touching the point.
// With optAdd(1) it adds the typed point at the end instead of changing the selected one.
TEST_F(RouteBuilderWindow, ApplyChangesChecksAndEditsPoints)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("A", 50, -1), W("B", 51, -1)}, 5, 0, 0);
    frmRouteWayPoints window;
    window.show();
    auto *route = Find<QListWidget>(&window, "lstRoutePoints");
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    auto *lat = Find<QLineEdit>(&window, "txtLat");
    auto *lon = Find<QLineEdit>(&window, "txtLong");
    auto *apply = Find<QPushButton>(&window, "cmdChange");

    apply->click();
    EXPECT_EQ(messages.texts(), QStringList{"Nothing selected in the list of route waypoints"});
    messages.clear();
    clickRow(route, 1);
    EXPECT_EQ(name->text(), "B");
    EXPECT_EQ(lat->text(), "51.00.00N");
    // After the click, optAdd(0) is the option in force, and with it Apply replaces the selected
    // point.
    EXPECT_TRUE(Find<QRadioButton>(&window, "optAdd(0)")->isChecked());

    // Keys: small hemisphere letters become capitals, other characters are dropped.
    lat->clear();
    QTest::keyClicks(lat, "89.75.00n-x");
    EXPECT_EQ(lat->text(), "89.75.00N");
    lon->clear();
    QTest::keyClicks(lon, "001.18.11w;");
    EXPECT_EQ(lon->text(), "001.18.11W");
    apply->click(); // 75 minutes: refused, not carried into 90.25 degrees
    EXPECT_EQ(messages.texts(), QStringList{"Error in Waypoint name, latitude or longitude"});
    // The refused entry leaves point B at 51.
    EXPECT_EQ(window.RoutePoints()[1].lat, 51.0f);

    messages.clear();
    lat->setText("50.25.41N");
    name->setText("Bass");
    apply->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    // 25.41 and 18.11 minutes over 60 give 50.4235 and -1.3018333.
    EXPECT_TRUE(test::SamePoint(window.RoutePoints()[1], W("Bass", 50.4235f, -1.3018333f)));
    EXPECT_EQ(rows(route)[1], "Bass:  (50.25.41N,001.18.11W)");
    // The list was redrawn, so a second Apply has nothing selected.
    apply->click();
    EXPECT_EQ(messages.texts(), QStringList{"Nothing selected in the list of route waypoints"});

    // A typed point added at the end keeps 20 blanks after its name, which the list trims.
    messages.clear();
    // Clicking row 0 fills the boxes with A's position, 50.00.00N and 001.00.00W, which the
    // appended point takes along with the name Typed.
    clickRow(route, 0);
    Find<QRadioButton>(&window, "optAdd(1)")->setChecked(true);
    name->setText("Typed");
    apply->click();
    ASSERT_EQ(window.RoutePoints().size(), 3);
    EXPECT_EQ(window.RoutePoints()[2].name, "Typed" + QString(20, u' '));
    EXPECT_EQ(rows(route)[2], "Typed:  (50.00.00N,001.00.00W)"); // the boxes of the point clicked
    Find<QPushButton>(&window, "cmdClearName")->click();
    EXPECT_TRUE(name->text().isEmpty());
}

// A name one character over kGpxLongestText is refused, and point B keeps its name.
TEST_F(RouteBuilderWindow, ApplyChangesRefusesANameLongerThanAFileKeeps)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("A", 50, -1), W("B", 51, -1)}, 5, 0, 0);
    frmRouteWayPoints window;
    window.show();
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    clickRow(Find<QListWidget>(&window, "lstRoutePoints"), 1);
    name->setText(QString(kGpxLongestText + 1, u'x'));
    Find<QPushButton>(&window, "cmdChange")->click();
    EXPECT_EQ(messages.texts(), QStringList{"A Waypoint name can be at most 1000 characters long"});
    EXPECT_EQ(window.RoutePoints()[1].name.trimmed(), "B");
    // The longest the file keeps, blanks around it aside, is taken.
    messages.clear();
    name->setText(u' ' + QString(kGpxLongestText, u'x') + u' ');
    Find<QPushButton>(&window, "cmdChange")->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(window.RoutePoints()[1].name.trimmed().size(), kGpxLongestText);
}

// Typing searches as each key comes and selects the find in the waypoint list. Search Again also
// adds its find to the route, and it stores -1 in LastFoundIndex when nothing follows.
TEST_F(RouteBuilderWindow, SearchAsTypedAndSearchAgain)
{
    frmRouteWayPoints window;
    window.show();
    auto *waypoints = Find<QListWidget>(&window, "lstWaypoints");
    auto *search = Find<QLineEdit>(&window, "txtSearch");
    QTest::keyClicks(search, "wes");
    // "wes" first matches Western at index 3, since no earlier name contains it.
    EXPECT_EQ(waypoints->currentRow(), 3);
    // Search Again starts after the last find of the run (index 0 at first), and adds its find.
    Find<QPushButton>(&window, "cmdSearch")->click();
    EXPECT_EQ(waypoints->currentRow(), 3);
    Find<QPushButton>(&window, "cmdSearch")->click();
    EXPECT_EQ(waypoints->currentRow(), 4);
    EXPECT_EQ(RouteBuilderState().LastFoundIndex, 4);
    Find<QPushButton>(&window, "cmdSearch")->click(); // none after it
    // When a run of finds ends, -1 is stored; the route holds the two finds of Search Again and
    // none from typing.
    EXPECT_EQ(RouteBuilderState().LastFoundIndex, -1);
    EXPECT_EQ(routeNames(window), (QStringList{"Western", "WESTERN Buoy"}));

    // The sort lists the detailed rows, A to Z regardless of case.
    Find<QPushButton>(&window, "cmdArrangeAtoZ")->click();
    // Anvil Point's 50.58233 gives 0.58233 × 60 = 34.94 minutes and -1.930833 gives 55.85, hence
    // 50.34.94N and 001.55.85W.
    EXPECT_EQ(rows(waypoints).first(), "Anvil Point:  (50.34.94N,001.55.85W)");
    // Western sorts before WESTERN Buoy because its lower-case name is a prefix of the other's.
    EXPECT_EQ(window.FileWaypoints()[3].name, "Western");
    EXPECT_EQ(window.FileWaypoints()[4].name, "WESTERN Buoy");
}

TEST_F(RouteBuilderWindow, OpeningOtherWaypointAndRouteFiles)
{
    ASSERT_TRUE(WriteGpxFile(home.folder("Waypoints") + "Other.Marks.GPX",
                             WaypointGpxDocument(QList<GpxWaypoint>{W("Only", 1, 1)})));
    ASSERT_TRUE(WriteGpxFile(home.folder("Routes") + "passage.gpx",
                             WriteRouteGpx(QList<GpxWaypoint>{W("P1", 50, -1), W("Equator", 0, -5)})));
    frmRouteWayPoints window;
    window.show();
    // openAnswers queues what the next open dialog returns, and openRequests records the folder it
    // was opened in.
    openAnswers.push_back(home.folder("Waypoints") + "Other.Marks.GPX");
    Find<QPushButton>(&window, "cmdOpenWaypointFile")->click();
    EXPECT_EQ(openRequests.last().folder, home.folder("Waypoints"));
    EXPECT_EQ(rows(Find<QListWidget>(&window, "lstWaypoints")), QStringList{"Only"});
    // The label drops only the last suffix, here .GPX in capitals, so the dot inside Other.Marks
    // stays.
    EXPECT_EQ(Find<QLabel>(&window, "lblFileName")->text(), "Other.Marks");
    // Once a waypoint file is opened, After is the add place.
    EXPECT_TRUE(Find<QRadioButton>(&window, "optAddAfter")->isChecked());

    // A route: every point, the one on the equator too; the route file becomes the opened file.
    openAnswers.push_back(home.folder("Routes") + "passage.gpx");
    // Command3 opens a route file from the Routes folder and replaces the route shown.
    Find<QPushButton>(&window, "Command3")->click();
    EXPECT_EQ(openRequests.last().folder, home.folder("Routes"));
    EXPECT_EQ(routeNames(window), (QStringList{"P1", "Equator"}));
    EXPECT_EQ(window.OpenedFilePath(), home.folder("Routes") + "passage.gpx");

    // A file without a route says why and keeps the route shown, so OK never takes a hidden one.
    openAnswers.push_back(home.folder("Waypoints") + "Other.Marks.GPX");
    // The menu opens a waypoint-only file as a route.
    Find<QAction>(&window, "mnuOpenRoute")->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("holds no route with points"));
    EXPECT_EQ(routeNames(window), (QStringList{"P1", "Equator"}));
    EXPECT_EQ(rows(Find<QListWidget>(&window, "lstRoutePoints")).size(), 2);
    // Cancelled dialogs change nothing.
    messages.clear();
    Find<QAction>(&window, "mnuOpenRoute")->trigger();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(routeNames(window), (QStringList{"P1", "Equator"}));
}

// Exports the route as decimal degrees and then as position text to the same file, and imports the
// text back.
TEST_F(RouteBuilderWindow, TextExportImportRoundTrip)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("Bass, East", 50.4235f, -1.3018333f),
                                                          W("Equator", 0, 10)},
                                       5, 0, 0);
    frmRouteWayPoints window;
    window.show();
    // Asked for route.final.txt, the export writes route.final.csv: the last suffix becomes .csv
    // and the inner dot stays.
    saveAnswers.push_back(home.folder("Routes") + "route.final.txt");
    Find<QAction>(&window, "mnuExportDecimal")->trigger();
    const QString csv = home.folder("Routes") + "route.final.csv";
    // The name with a comma is quoted, degrees have six decimals, each line ends in CR LF, and an
    // empty line ends the file.
    EXPECT_EQ(test::ReadBytes(csv), "Name,Latitude,Longitude\r\n"
                                    "\"Bass, East\",50.423500,-1.301833\r\n"
                                    "Equator,0.000000,10.000000\r\n\r\n");
    // The exported file is passed to the viewer.
    EXPECT_EQ(shown, QStringList{csv});
    EXPECT_TRUE(RouteBuilderState().ExportAsDecimal);

    // Over an existing file only after Yes.
    saveAnswers.push_back(csv);
    messages.answer(MessageAnswer::No);
    Find<QAction>(&window, "mnuTextExport")->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});
    EXPECT_TRUE(test::ReadBytes(csv).contains("50.423500"));
    // The chosen form is remembered even when No keeps the old file.
    EXPECT_FALSE(RouteBuilderState().ExportAsDecimal);
    messages.clear();
    saveAnswers.push_back(csv);
    messages.answer(MessageAnswer::Yes);
    Find<QAction>(&window, "mnuTextExport")->trigger();
    // Position text has three decimals of minutes: 0.4235 × 60 = 25.410.
    EXPECT_TRUE(test::ReadBytes(csv).contains("\"Bass, East\",50.25.410N,001.18.110W"));

    // The position-text export reads back as written.
    messages.clear();
    // One point is removed first; two points after the import show that the import replaces the
    // route rather than adding to it.
    clickRow(Find<QListWidget>(&window, "lstRoutePoints"), 0);
    Find<QPushButton>(&window, "cmdRemoveRoutePoint")->click();
    openAnswers.push_back(csv);
    Find<QAction>(&window, "mnuFileImport")->trigger();
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(window.RoutePoints().size(), 2);
    EXPECT_EQ(window.RoutePoints()[0].name, "Bass, East");
    EXPECT_NEAR(window.RoutePoints()[0].lat, 50.4235, 1e-5);
    // The point at latitude 0 is imported like any other.
    EXPECT_EQ(window.RoutePoints()[1].lat, 0.0f);
}

// A missing file and a file with a bad row are both reported, and the route keeps its one point.
TEST_F(RouteBuilderWindow, ImportFailuresKeepTheRoute)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("A", 50, -1)}, 5, 0, 0);
    // Row B gives 1e39 as its latitude, beyond what a float holds; Yes to the question passes the
    // file to the viewer.
    test::WriteBytes(home.folder("Routes") + "bad.csv", "Name,Latitude,Longitude\r\nA,50,1\r\nB,1e39,2\r\n");
    frmRouteWayPoints window;
    window.show();
    openAnswers.push_back(home.folder("Routes") + "missing.csv");
    Find<QAction>(&window, "mnuFileImport")->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"File does not exist"});

    messages.clear();
    openAnswers.push_back(home.folder("Routes") + "bad.csv");
    messages.answer(MessageAnswer::Yes);
    Find<QAction>(&window, "mnuFileImport")->trigger();
    EXPECT_EQ(messages.texts(), QStringList{"The file did not import correctly\r\nWould you like to view it in "
                                            "Notepad and correct the errors? "});
    EXPECT_EQ(shown, QStringList{home.folder("Routes") + "bad.csv"});
    EXPECT_EQ(routeNames(window), QStringList{"A"});
}

// A one-point route is refused with a message before any save dialog. With two points, the route
// is written as GPX and read back through test::BabelRead in route mode.
TEST_F(RouteBuilderWindow, SavesARouteFileThatGpsbabelReads)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("Only", 50, -1)}, 5, 0, 0);
    frmRouteWayPoints window;
    window.show();
    Find<QPushButton>(&window, "cmdSave")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Nothing to save!"});
    EXPECT_TRUE(saveRequests.isEmpty());

    messages.clear();
    clickItem(Find<QListWidget>(&window, "lstWaypoints"), "Bass & Co");
    Find<QPushButton>(&window, "cmdAddWayToRoute")->click();
    // Asked for route.txt, the save writes route.gpx.
    saveAnswers.push_back(home.folder("Routes") + "route.txt");
    Find<QAction>(&window, "mnuSave")->trigger();
    const QString path = home.folder("Routes") + "route.gpx";
    const auto read = test::BabelRead(QStringLiteral("gpx"), path, QStringLiteral("-r"));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ((*read)[1].name, "Bass & Co");
    EXPECT_NEAR((*read)[1].lon, -1.25, 1e-9);
    // Coordinates are written with nine decimals.
    EXPECT_TRUE(test::ReadBytes(path).contains("lat=\"50.500000000\" lon=\"-1.250000000\""));
    EXPECT_TRUE(messages.texts().isEmpty());
    // A write that fails says so.
    saveAnswers.push_back(home.folder("Routes") + "no such folder/route.gpx");
    Find<QAction>(&window, "mnuSave")->trigger();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An error occurred nothing was saved "));
}

// Another program's waypoint named on two lines, added to the route twice and the first point
// moved by Apply Changes: the saved route gives its name back with the line break.
TEST_F(RouteBuilderWindow, ALineBreakReadFromAFileOutlivesAPositionChange)
{
    Configuration().WaypointFileName.setText(u"lines.gpx");
    test::WriteBytes(home.folder("Waypoints") + "lines.gpx", test::TwoLineWaypointGpx());
    frmRouteWayPoints window;
    window.show();
    clickRow(Find<QListWidget>(&window, "lstWaypoints"), 0);
    Find<QPushButton>(&window, "cmdAddWayToRoute")->click();
    // The same waypoint is added twice, so one copy can be moved while the other keeps 50.5.
    Find<QPushButton>(&window, "cmdAddWayToRoute")->click();
    clickRow(Find<QListWidget>(&window, "lstRoutePoints"), 0);
    // The name box shows the line break as read from the file.
    ASSERT_EQ(Find<QLineEdit>(&window, "txtWayName")->text(), "Bass\nLedge");
    auto *lat = Find<QLineEdit>(&window, "txtLat");
    lat->clear();
    QTest::keyClicks(lat, "50.31.00N");
    // Only the latitude was retyped, and the name with its break passes the check.
    Find<QPushButton>(&window, "cmdChange")->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    const QString saved = home.folder("Routes") + "lines.gpx";
    saveAnswers.push_back(saved);
    Find<QPushButton>(&window, "cmdSave")->click();
    const RouteFileOpening read = OpenRouteFile(saved);
    ASSERT_TRUE(read.opened) << read.error.toStdString();
    ASSERT_EQ(read.points.size(), 2);
    EXPECT_EQ(test::Names(read.points), (QStringList{"Bass\nLedge", "Bass\nLedge"}));
    EXPECT_FLOAT_EQ(read.points[0].lat, test::TwoLineWaypointMoved().lat);
    // The second copy keeps its original latitude.
    EXPECT_FLOAT_EQ(read.points[1].lat, 50.5f);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// Files with names and descriptions longer than the lists show: the route builder takes them
// whole, so the route it saves and the route it makes current keep them; its rows show them cut.
TEST_F(RouteBuilderWindow, LongTextsAreKeptWholeAndShownCut)
{
    Configuration().WaypointFileName.setText(u"long.gpx");
    test::WriteBytes(home.folder("Waypoints") + "long.gpx", test::LongTextsGpx());
    test::WriteBytes(home.folder("Routes") + "long.gpx", test::LongTextsGpx());
    frmRouteWayPoints window;
    window.show();
    auto *waypoints = Find<QListWidget>(&window, "lstWaypoints");
    // The waypoint rows show the first kGpxLongestText characters of each long name.
    EXPECT_EQ(rows(waypoints), (QStringList{"Short", test::LongText('A').left(kGpxLongestText),
                                            test::LongText('B').left(kGpxLongestText)}));

    // The route's one point, then the waypoint A after it.
    openAnswers.push_back(home.folder("Routes") + "long.gpx");
    // The route file's one point comes first; waypoint A, row 1, is added after it because no
    // route row is selected.
    Find<QPushButton>(&window, "Command3")->click();
    clickRow(waypoints, 1);
    Find<QPushButton>(&window, "cmdAddWayToRoute")->click();
    const QStringList routeRows = rows(Find<QListWidget>(&window, "lstRoutePoints"));
    ASSERT_EQ(routeRows.size(), 2);
    EXPECT_EQ(routeRows[0], test::LongText('P').left(kGpxLongestText) + ":  (50.24.00N,001.24.00W)");

    saveAnswers.push_back(home.folder("Routes") + "kept.gpx");
    Find<QPushButton>(&window, "cmdSave")->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    // The route files' form: names, and a description where the point has one.
    EXPECT_EQ(test::XmlTexts(home.folder("Routes") + "kept.gpx"),
              (QStringList{test::LongText('P'), test::LongText('A'), test::LongDescription('A')}));

    Find<QPushButton>(&window, "cmdOK")->click();
    ASSERT_EQ(RoutePointCount(RouteLegs()), 2);
    // OK carries the whole names into the legs: leg 1 starts at P and leg 2 at A.
    EXPECT_EQ(RouteLegs()[1].StartName, test::LongText('P'));
    EXPECT_EQ(RouteLegs()[2].StartName, test::LongText('A'));
}

// Prints the current route through printToPdf and reads back each line's text and top position.
TEST_F(RouteBuilderWindow, PrintsTheRouteList)
{
    RouteLegs() = BuildRouteFromPoints(QList<GpxWaypoint>{W("Needles", 50.66f, -1.613333f), W("Bass", 50.5f, -1.25f)},
                                       5, 0, 0);
    frmRouteWayPoints window;
    window.show();
    const QString pdf = printToPdf();
    Find<QPushButton>(&window, "cmdPrint")->click();
    const QList<test::PdfLine> lines = test::PdfLines(pdf);
    QStringList texts;
    for (const test::PdfLine &line : lines)
        texts << line.text;
    EXPECT_EQ(texts, (QStringList{"Route name - Unnamed", "Needles 50.39.60N,001.36.80W", "Bass 50.30.00N,001.15.00W",
                                  "End of route"}));
    // Six empty lines above the heading, an empty line after it and after every point.
    ASSERT_EQ(lines.size(), 4);
    // An empty line follows each point, so the two point lines are two line steps apart and half
    // their gap is one step; the checks allow 1 either way.
    const double step = (lines[2].top - lines[1].top) / 2;
    EXPECT_NEAR(lines[1].top - lines[0].top, 2 * step, 1);
    EXPECT_NEAR(lines[3].top - lines[2].top, 3 * step, 1);
    EXPECT_GE(lines[0].top, 6 * step);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Deletes a chosen route file only after Yes and refuses a folder; it also passes a chosen file to
// the viewer or reports a failed open.
TEST_F(RouteBuilderWindow, DeletesARouteFileAndViewsFiles)
{
    const QString path = home.folder("Routes") + "old.gpx";
    test::WriteBytes(path, "x");
    frmRouteWayPoints window;
    window.show();
    openAnswers.push_back(path);
    messages.answer(MessageAnswer::No);
    Find<QAction>(&window, "mnuRouteDelete")->trigger();
    // The question names the file without its folder.
    EXPECT_EQ(messages.texts(), QStringList{"Delete Route old.gpx\r\nAre you sure?"});
    EXPECT_TRUE(QFile::exists(path));
    openAnswers.push_back(path);
    messages.answer(MessageAnswer::Yes);
    Find<QAction>(&window, "mnuRouteDelete")->trigger();
    EXPECT_FALSE(QFile::exists(path));
    // A folder is never deleted.
    messages.clear();
    // chopped(1) drops the trailing separator, so the answer is the folder path itself.
    openAnswers.push_back(home.folder("Waypoints").chopped(1));
    messages.answer(MessageAnswer::Yes);
    Find<QAction>(&window, "mnuRouteDelete")->trigger();
    EXPECT_TRUE(QDir(home.folder("Waypoints")).exists());
    EXPECT_TRUE(messages.texts().last().contains("could not be deleted"));

    // The viewer: the chosen file, or a message.
    messages.clear();
    openAnswers.push_back(home.folder("Waypoints") + "my.solent.gpx");
    // Command1 asks for a file and passes it to the viewer.
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(shown, QStringList{home.folder("Waypoints") + "my.solent.gpx"});
    // A file that is not there gives an error message instead.
    openAnswers.push_back(home.folder("Routes") + "gone.gpx");
    Find<QPushButton>(&window, "Command1")->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("Nothing opened, there was an error: \r\n"));
}

} // namespace
} // namespace velmora
