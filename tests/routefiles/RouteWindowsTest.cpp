/*
 * Drives the route save, route load and waypoint save windows as a user would: it finds widgets by
 * object name, types, clicks and triggers actions, then checks the messages shown, the files
 * written, the chart calls recorded and the shared route, track and waypoint lists. Fixtures from
 * RouteWindowsTestSupport.h point the data folder at a temporary directory and answer each file
 * dialog from the openAnswers and saveAnswers queues, where an empty queue acts as a cancelled
 * dialog. They also put the route, single leg, track or chart waypoints back in TearDown, so each
 * test starts from the same state.
 */
#include "RouteFilesTestSupport.h"
#include "RouteWindowsTestSupport.h"
#include "mainwindow/ChartWindowModel.h"
#include "records/RouteModel.h"
#include "routefiles/frmRouteLoad.h"
#include "routefiles/frmRouteSave.h"
#include "routefiles/frmWaySave.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/InstallRouteFilesCommands.h"
#include "routefiles/WaypointFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

namespace velmora {
namespace {

using test::Find;

// Builds a waypoint from a position and an optional name, leaving the two trailing fields empty,
// so expected points compare equal to what the windows produce.
GpxWaypoint W(float lat, float lon, const QString &name = {})
{
    return GpxWaypoint{lat, lon, name, {}, {}};
}

// Reads a whole GPX file into a freshly reset set. A failed read counts as a test failure, but the
// set is still returned, so the later checks report what is missing.
GpxSet ReadFile(const QString &path)
{
    GpxSet set;
    ResetGpxSet(set);
    EXPECT_EQ(ReadGpxFile(path, set).status, GpxReadStatus::Read);
    return set;
}

using RouteSaveWindow = test::ThreePointRouteFixture;

TEST_F(RouteSaveWindow, SavesTheListAsARouteFileUnderTheChosenName)
{
    frmRouteSave window;
    window.show();
    auto *list = Find<QListWidget>(&window, "lstRoutePoints");
    ASSERT_EQ(list->count(), 3);
    // The unnamed middle point is the second of three, so it is listed as WAYPT002.
    EXPECT_EQ(list->item(1)->text(), "WAYPT002:  (50.36.00N,001.18.00W)");
    EXPECT_TRUE(Find<QPushButton>(&window, "cmdClearList")->isHidden());

    // The answer ends in .old, yet the file is read back below as passage.gpx: the chosen suffix
    // is replaced by .gpx.
    saveAnswers.push_back(folder("Routes") + "passage.old");
    Find<QPushButton>(&window, "cmdSave")->click();
    EXPECT_FALSE(window.isVisible());
    // The save dialog is opened in the Routes folder.
    EXPECT_EQ(saveRequests.first().folder, folder("Routes"));
    const GpxSet set = ReadFile(folder("Routes") + "passage.gpx");
    ASSERT_EQ(set.routes[0].PointCount(), 3);
    // PointCount is 3 and points[2] is the middle point, so the route's points are read from index
    // 1, not 0.
    EXPECT_EQ(set.routes[0].points[2], W(50.6f, -1.3f, "WAYPT002"));
    EXPECT_TRUE(chart.calls.contains("RefreshChart"));
    // Saving does not name the route's own points.
    EXPECT_TRUE(RouteLegs()[2].StartName.isEmpty());
}

// In the first scope, answering No to the overwrite question leaves the old bytes in place. That
// window is destroyed before the failing-write part starts with a fresh one.
TEST_F(RouteSaveWindow, OverwriteQuestionAndFailedWrites)
{
    const QString existing = folder("Routes") + "passage.gpx";
    test::WriteBytes(existing, "old");
    {
        frmRouteSave window;
        window.show();
        saveAnswers.push_back(existing);
        messages.answer(MessageAnswer::No);
        Find<QPushButton>(&window, "cmdSave")->click();
        EXPECT_EQ(messages.texts(), QStringList{"File exist - Overwrite?"});
        EXPECT_EQ(test::ReadBytes(existing), "old");
        EXPECT_TRUE(window.isVisible()); // nothing written: the list stays on show
    }
    // A write that fails says so and keeps the window, and the route's points, open.
    messages.clear();
    frmRouteSave window;
    window.show();
    // The folder does not exist, so the write fails.
    saveAnswers.push_back(m_dir.filePath("no such folder/passage.gpx"));
    Find<QPushButton>(&window, "cmdOK")->click();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An error occurred nothing was saved "));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(RouteLegs()[2].StartName.isEmpty());

    // OK with the dialog cancelled still completes the names and closes.
    Find<QPushButton>(&window, "cmdOK")->click();
    // The answer queue is now empty, so the dialog returns no path, which is the cancelled case.
    // The generated name then fills both legs that meet at the second point: leg 1 ends there and
    // leg 2 starts there.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(RouteLegs()[2].StartName, "WAYPT002");
    EXPECT_EQ(RouteLegs()[1].DestName, "WAYPT002");
}

TEST_F(RouteSaveWindow, EditingCopyingAndKeyFilters)
{
    frmRouteSave window;
    window.show();
    auto *list = Find<QListWidget>(&window, "lstRoutePoints");
    auto *name = Find<QLineEdit>(&window, "txtWayName");
    auto *lat = Find<QLineEdit>(&window, "txtLat");
    auto *lon = Find<QLineEdit>(&window, "txtLong");

    // Clicking a row fills the three edit boxes; 50.5 degrees shows as 50.30.00N, degrees then
    // minutes.
    clickItem(list, list->item(0)->text());
    EXPECT_EQ(name->text(), "Start");
    EXPECT_EQ(lat->text(), "50.30.00N");
    EXPECT_EQ(lon->text(), "001.15.00W");

    lat->clear();
    // Typed keys pass through the filter: the lowercase s comes out as S.
    QTest::keyClicks(lat, "49.30.00s");
    EXPECT_EQ(lat->text(), "49.30.00S");
    // setText bypasses the key filter, so "5.1" reaches Command1, which rejects it and leaves
    // point 0 at 50.5.
    lat->setText("5.1");
    Find<QPushButton>(&window, "Command1")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Error in Waypoint name, latitude or longitude"});
    EXPECT_EQ(window.Points()[0].lat, 50.5f);

    lat->setText("49.30.00N");
    lon->clear();
    // The x and q are dropped as they are typed and the e is raised to E, giving 002.30.00E.
    QTest::keyClicks(lon, "x002.3q0.00e");
    EXPECT_EQ(lon->text(), "002.30.00E");
    name->setText("Moved");
    Find<QPushButton>(&window, "Command1")->click();
    // 49.30.00N and 002.30.00E convert to 49.5 and 2.5 degrees, and the row text is rebuilt from
    // the new point.
    EXPECT_EQ(window.Points()[0], W(49.5f, 2.5f, "Moved"));
    EXPECT_EQ(list->item(0)->text(), "Moved:  (49.30.00N,002.30.00E)");

    // Copy all writes one name,lat,lon line per point in list order, each ended by CRLF.
    Find<QAction>(&window, "mnuCopyAll")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Moved,49.30.00N,002.30.00E\r\n"
                                                 "WAYPT002,50.36.00N,001.18.00W\r\n"
                                                 "End,50.42.00N,001.24.00W\r\n");
}

TEST_F(RouteSaveWindow, NothingToSaveWithFewerThanTwoPoints)
{
    const QList<GpxWaypoint> one{W(50, -1, "Only")};
    // BuildRouteFromPoints with a single point gives a route too short to save.
    RouteLegs() = BuildRouteFromPoints(one, 5, 0, 0);
    frmRouteSave window;
    window.show();
    Find<QPushButton>(&window, "cmdSave")->click();
    EXPECT_EQ(messages.texts(), QStringList{"Nothing to save!"});
    EXPECT_TRUE(window.isVisible());
    // The point count is checked before any dialog opens, so no save request was made.
    EXPECT_TRUE(saveRequests.isEmpty());
}

TEST_F(RouteSaveWindow, TheMainWindowOpensTheSaveWindowByName)
{
    // Clearing OpenWindow before and after keeps the opener registered here out of other tests.
    ChartWindowServices().OpenWindow.clear();
    QMainWindow chart;
    InstallRouteFilesCommands(chart);

    // The opener shows the window modally over the main window; closing it ends the call.
    QString shown;
    // A zero timer fires once OpenWindow's modal loop is running. It finds the dialog, checks that
    // it is parented to the main window and rejects it; without this, OpenWindow would not return.
    QTimer::singleShot(0, [&] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = modal->metaObject()->className();
            EXPECT_EQ(modal->parentWidget(), &chart);
            modal->reject();
        }
    });
    EXPECT_TRUE(OpenWindow(QStringLiteral("frmRouteSave")));
    // The class name includes the namespace.
    EXPECT_EQ(shown, QStringLiteral("velmora::frmRouteSave"));
    ChartWindowServices().OpenWindow.clear();
}

// Keeps the route, single leg and COG track for TearDown and starts from an empty route. It fills
// the track with five entries, so a load that resets it (to one) can be told apart from one that
// leaves it alone (five).
class RouteLoadWindow : public test::RouteWindowFixture {
protected:
    void SetUp() override
    {
        RouteWindowFixture::SetUp();
        m_savedRoute = RouteLegs();
        m_savedSingle = SingleLeg();
        m_savedTrack = CogTrack();
        ClearRoute(RouteLegs());
        CogTrack() = QList<CogPoint>(5);
    }
    void TearDown() override
    {
        RouteLegs() = m_savedRoute;
        SingleLeg() = m_savedSingle;
        CogTrack() = m_savedTrack;
        RouteWindowFixture::TearDown();
    }
    QList<RouteLeg> m_savedRoute;
    RouteLeg m_savedSingle;
    QList<CogPoint> m_savedTrack;
};

TEST_F(RouteLoadWindow, RouteFileOfTheSaveWindowListsUnderItsFileName)
{
    const QList<GpxWaypoint> points{W(50.5f, -1.25f, "Start"), W(50.6f, -1.3f), W(50.7f, -1.4f, "Mid"),
                                    W(50.8f, -1.5f, "End")};
    ASSERT_TRUE(WriteGpxFile(folder("Routes") + "Solent.gpx", WriteRouteGpx(points)));
    // Asked for Solent.bak, the window opens Solent.gpx, because the chosen suffix is replaced,
    // and it lists the route under the file's base name.
    openAnswers.push_back(folder("Routes") + "Solent.bak");

    frmRouteLoad window;
    window.show();
    EXPECT_EQ(openRequests.first().folder, folder("Routes"));
    auto *routes = Find<QListWidget>(&window, "lstRoutes");
    ASSERT_EQ(routes->count(), 1);
    EXPECT_EQ(routes->item(0)->text(), "Solent");
    // A file with a single route leaves the hint label empty.
    EXPECT_TRUE(Find<QLabel>(&window, "Label1")->text().isEmpty());
    auto *pointList = Find<QListWidget>(&window, "lstRoutePoints");
    ASSERT_EQ(pointList->count(), 4);
    // This list names the unnamed second point WayPt 2, not the WAYPT002 form used by the save
    // window.
    EXPECT_EQ(pointList->item(1)->text(), "WayPt 2\t50.36.00N, 001.18.00W");

    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_FALSE(window.isVisible());
    const QList<RouteLeg> &legs = RouteLegs();
    // With four points, legs[2] starts at the second point and legs[3] ends at the fourth.
    ASSERT_EQ(RoutePointCount(legs), 4);
    EXPECT_EQ(legs[2].StartName, "WayPt 2");
    EXPECT_EQ(legs[3].DestName, "End");
    // The leg speed comes from the fixture's VesselSpeed of 5.
    EXPECT_EQ(legs[1].LegSpeed, 5.0f);
    // Loading resets the track from five entries to one.
    EXPECT_EQ(CogTrack().size(), 1);
    EXPECT_EQ(SingleLeg().DestSet, m_savedSingle.DestSet); // three legs: flags untouched
    EXPECT_EQ(chart.calls, (QStringList{"RouteReplaced", "UpdateStatusBar", "EnableRouteMenus", "mnurtegpsupload on",
                                        "ShowRouteList", "EnableRouteList", "ClearRouteList", "UpdateRouteCombo",
                                        "RefreshChart"}));
}

TEST_F(RouteLoadWindow, SeveralNamedRoutesAndOpeningAnotherFile)
{
    // The two rte elements become two list entries named by their name elements. The first route's
    // points are shown until another name is clicked.
    test::WriteBytes(folder("Routes") + "two.gpx", R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <rte><name>Outward</name><rtept lat="50" lon="-1"/><rtept lat="50.5" lon="-1.5"><name>Turn</name></rtept></rte>
  <rte><name>Return</name><rtept lat="51" lon="-2"/></rte>
</gpx>)");
    const QList<GpxWaypoint> two{W(49, -2, "A"), W(49.5f, -2.5f, "B")};
    ASSERT_TRUE(WriteGpxFile(folder("Routes") + "short.gpx", WriteRouteGpx(two)));
    openAnswers.push_back(folder("Routes") + "two.gpx");

    frmRouteLoad window;
    window.show();
    auto *routes = Find<QListWidget>(&window, "lstRoutes");
    ASSERT_EQ(routes->count(), 2);
    EXPECT_EQ(routes->item(0)->text(), "Outward");
    EXPECT_EQ(routes->item(1)->text(), "Return");
    EXPECT_EQ(Find<QLabel>(&window, "Label1")->text(), "Multiple routes in this file. Click on a route name to select");
    EXPECT_EQ(Find<QListWidget>(&window, "lstRoutePoints")->count(), 2);
    // Clicking Return shows its single point in place of Outward's two.
    clickItem(routes, "Return");
    EXPECT_EQ(Find<QListWidget>(&window, "lstRoutePoints")->count(), 1);

    openAnswers.push_back(folder("Routes") + "short.gpx");
    // Opening another file from the menu replaces the list with that file's one route, named after
    // the file.
    Find<QAction>(&window, "mnuOpenRoute")->trigger();
    ASSERT_EQ(routes->count(), 1);
    EXPECT_EQ(routes->item(0)->text(), "short");
    Find<QPushButton>(&window, "cmdOK")->click();
    EXPECT_EQ(RoutePointCount(RouteLegs()), 2);
    // A two-point route sets both single-leg flags to -1, unlike the three-leg route of the
    // previous test.
    EXPECT_EQ(SingleLeg().StartSet, -1);
    EXPECT_EQ(SingleLeg().DestSet, -1);
}

TEST_F(RouteLoadWindow, CancelledOrBrokenFilesCloseTheWindowAndKeepTheRoute)
{
    // Cancelling the first dialog closes the window as soon as it runs.
    {
        // No answer is queued, so the open dialog is cancelled and the window closes itself. The
        // guard timer would accept after three seconds, so a guard that is still active shows the
        // rejection came first.
        frmRouteLoad window;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &window, &QDialog::accept);
        guard.start(3000);
        EXPECT_EQ(window.exec(), QDialog::Rejected);
        EXPECT_TRUE(guard.isActive());
    }
    // A file that cannot be read is reported; showing its empty route reports the problem and
    // closes the window.
    test::WriteBytes(folder("Routes") + "broken.gpx", "<gpx><rte>");
    // The file holds an unclosed rte element, so reading it fails.
    openAnswers.push_back(folder("Routes") + "broken.gpx");
    frmRouteLoad window;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &window, &QDialog::accept);
    guard.start(3000);
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    // There are two messages: the read error naming the file, then the route-file problem.
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_TRUE(messages.texts()[0].contains("broken.gpx"));
    EXPECT_EQ(messages.texts()[1], "There is a problem with this route's file\nIt cannot be loaded");
    // The route emptied in SetUp stays empty and the track keeps its five entries, so nothing was
    // replaced.
    EXPECT_EQ(RoutePointCount(RouteLegs()), 0);
    EXPECT_EQ(CogTrack().size(), 5);
}

// A route whose names are longer than the lists show: Route Load makes it current whole, so
// Route Save writes the names the file held; only the rows show them cut.
TEST_F(RouteLoadWindow, LongNamesOutliveRouteLoadAndRouteSave)
{
    // Both names are longer than kGpxLongestText.
    const QList<GpxWaypoint> points{W(50.5f, -1.25f, test::LongText('A')), W(50.6f, -1.3f, test::LongText('B'))};
    ASSERT_TRUE(WriteGpxFile(folder("Routes") + "long.gpx", WriteRouteGpx(points)));
    openAnswers.push_back(folder("Routes") + "long.gpx");
    {
        frmRouteLoad window;
        window.show();
        auto *pointList = Find<QListWidget>(&window, "lstRoutePoints");
        ASSERT_EQ(pointList->count(), 2);
        // The row shows only the first kGpxLongestText characters of the name.
        EXPECT_TRUE(pointList->item(0)->text().startsWith(test::LongText('A').left(kGpxLongestText) + u'\t'));
        Find<QPushButton>(&window, "cmdOK")->click();
    }
    // The route's first point, the start of legs[1], holds the whole name.
    EXPECT_EQ(RouteLegs()[1].StartName, test::LongText('A'));

    frmRouteSave window;
    window.show();
    EXPECT_TRUE(Find<QListWidget>(&window, "lstRoutePoints")
                    ->item(1)
                    ->text()
                    .startsWith(test::LongText('B').left(kGpxLongestText) + QStringLiteral(":  (")));
    // The save must succeed without any message and write both names whole.
    saveAnswers.push_back(folder("Routes") + "again.gpx");
    Find<QPushButton>(&window, "cmdSave")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(test::XmlTexts(folder("Routes") + "again.gpx"), (QStringList{test::LongText('A'), test::LongText('B')}));
}

// Puts four entries on the chart, ending with an empty GpxWaypoint as a loaded chart list does.
// The name with an ampersand must survive being written as XML and read back, and one entry sits
// at 0,0.
class WaypointSaveWindow : public test::RouteWindowFixture {
protected:
    void SetUp() override
    {
        RouteWindowFixture::SetUp();
        m_savedSet = ChartGpxSet();
        ChartGpxSet().waypoints = {W(50.5f, -1.25f, "Needles & Co"), W(0, 0, "Null Island"), W(49, -2, "Last"),
                                   GpxWaypoint{}};
    }
    void TearDown() override
    {
        ChartGpxSet() = m_savedSet;
        RouteWindowFixture::TearDown();
    }
    GpxSet m_savedSet;
};

TEST_F(WaypointSaveWindow, WritesTheChartsWaypointsUnderANewName)
{
    const QString solent = folder("Waypoints") + "Solent.gpx";
    test::WriteBytes(solent, "untouched");
    frmWaySave window;
    window.show();
    // The label shows the waypoint folder the file is saved into.
    EXPECT_EQ(Find<QLabel>(&window, "lblPath")->text(), folder("Waypoints"));
    auto *box = Find<QLineEdit>(&window, "txtNewRouteName");

    // Clicking a file fills the box with its name less the suffix.
    clickItem(Find<QListWidget>(&window, "routeFileBox"), "Solent.gpx");
    EXPECT_EQ(box->text(), "Solent");
    // Answering No to the overwrite question keeps the window open and the file's bytes unchanged.
    messages.answer(MessageAnswer::No);
    Find<QPushButton>(&window, "cmdOk")->click();
    EXPECT_EQ(messages.texts(), QStringList{"File already exists - continue and overwrite the contents?"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(test::ReadBytes(solent), "untouched");

    // Refused characters never reach the box; a "." that gets in stays part of the name.
    box->clear();
    QTest::keyClicks(box, "Trip/2024.x&y");
    // The slash, dot and ampersand are refused as they are typed.
    EXPECT_EQ(box->text(), "Trip2024xy");
    // setText skips the key filter: the spaces are trimmed and the dot is kept, so the file
    // becomes trip.2024.gpx, not trip.gpx.
    box->setText("  trip.2024 ");
    Find<QPushButton>(&window, "cmdOk")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(QFile::exists(folder("Waypoints") + "trip.gpx"));
    GpxSet set = ReadFile(folder("Waypoints") + "trip.2024.gpx");
    // FinishWaypointList brings the list read back into the chart list's form before the
    // comparison.
    FinishWaypointList(set.waypoints);
    EXPECT_EQ(set.waypoints, ChartGpxSet().waypoints);
}

// The chart shows its file's long names and descriptions cut; the copy saved under a new name
// holds them whole, as the file does.
TEST_F(WaypointSaveWindow, TheCopyKeepsTheTextsTheChartShowsCut)
{
    // Loads a file with long texts, so the chart holds them cut to kGpxLongestText.
    Configuration().WaypointFileName.setText(QStringLiteral("long.gpx"));
    test::WriteBytes(folder("Waypoints") + "long.gpx", test::LongTextsGpx());
    LoadWaypointFile();
    // Index 1 is the first long entry, after the one named Short.
    ASSERT_EQ(ChartGpxSet().waypoints[1].name, test::LongText('A').left(kGpxLongestText));
    messages.clear();

    frmWaySave window;
    window.show();
    Find<QLineEdit>(&window, "txtNewRouteName")->setText("copy");
    // The copy must be written without a message. Its texts, in file order, are whole even though
    // the chart's copies are cut.
    Find<QPushButton>(&window, "cmdOk")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(test::XmlTexts(folder("Waypoints") + "copy.gpx"),
              (QStringList{"Short", test::LongText('A'), test::LongDescription('A'), test::LongText('B'),
                           test::LongDescription('B')}));
}

// The file clicked is the file overwritten: "my.solent.gpx", not "my.gpx" beside it, and
// "Trip.GPX", not a new "Trip.gpx".
TEST_F(WaypointSaveWindow, TheFileClickedIsTheFileOverwritten)
{
    // Three files already exist but only two are clicked. my.gpx sits beside my.solent.gpx to
    // catch a name cut at its first dot.
    for (const char *file : {"my.solent.gpx", "my.gpx", "Trip.GPX"})
        test::WriteBytes(folder("Waypoints") + file, "untouched");
    const struct {
        const char *clicked;
        const char *shown;
    } cases[] = {{"my.solent.gpx", "my.solent"}, {"Trip.GPX", "Trip"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clicked);
        messages.clear();
        frmWaySave window;
        window.show();
        clickItem(Find<QListWidget>(&window, "routeFileBox"), QString::fromLatin1(c.clicked));
        // Only the last suffix is dropped for the box, whatever its case.
        EXPECT_EQ(Find<QLineEdit>(&window, "txtNewRouteName")->text(), c.shown);
        messages.answer(MessageAnswer::Yes);
        Find<QPushButton>(&window, "cmdOk")->click();
        EXPECT_EQ(messages.texts(), QStringList{"File already exists - continue and overwrite the contents?"});
        EXPECT_FALSE(window.isVisible());
        // The clicked file, with its own suffix and case, is the one rewritten.
        GpxSet set = ReadFile(folder("Waypoints") + c.clicked);
        FinishWaypointList(set.waypoints);
        EXPECT_EQ(set.waypoints, ChartGpxSet().waypoints);
    }
    EXPECT_EQ(test::ReadBytes(folder("Waypoints") + "my.gpx"), "untouched");
    // The listing shows no file was added. QDir::Name sorts case-sensitively, so Trip.GPX comes
    // first.
    EXPECT_EQ(QDir(folder("Waypoints")).entryList(QDir::Files, QDir::Name),
              (QStringList{"Trip.GPX", "my.gpx", "my.solent.gpx"}));
}

// On a full disk the waypoint file is cut short: the old file stays whole, the user is told and
// the window stays open.
TEST_F(WaypointSaveWindow, AFullDiskKeepsTheOldFileAndTheWindowOpen)
{
    const QString solent = folder("Waypoints") + "Solent.gpx";
    test::WriteBytes(solent, "untouched");
    // Runs the window under a 100-byte file size limit, too small for the waypoint file. The
    // lambda packs the window's visibility and the messages into bytes, the form
    // RunWithFileSizeLimit hands back.
    const auto shown = test::RunWithFileSizeLimit(100, [&] {
        frmWaySave window;
        window.show();
        clickItem(Find<QListWidget>(&window, "routeFileBox"), "Solent.gpx");
        messages.answer(MessageAnswer::Yes);
        Find<QPushButton>(&window, "cmdOk")->click();
        return QByteArray(window.isVisible() ? "open\n" : "closed\n") + messages.texts().join(u'|').toUtf8();
    });
    ASSERT_TRUE(shown);
    // The messages are joined by '|', so lines[1] holds the question and the first line of the
    // error. lines[2] is the rest of the error text after its line break, which must not be empty.
    const QList<QByteArray> lines = shown->split('\n');
    ASSERT_GE(lines.size(), 3) << shown->toStdString();
    EXPECT_EQ(lines[0], "open");
    EXPECT_EQ(lines[1], "File already exists - continue and overwrite the contents?|An error occurred nothing was saved ");
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(test::ReadBytes(solent), "untouched");
}

TEST_F(WaypointSaveWindow, RefusedNamesAndFailedWrites)
{
    frmWaySave window;
    window.show();
    auto *box = Find<QLineEdit>(&window, "txtNewRouteName");
    auto *ok = Find<QPushButton>(&window, "cmdOk");
    // An empty name gets its own prompt; blank names, names starting with a dot and path-like
    // names all get the same refusal.
    const QList<std::pair<QString, QString>> cases{
        {"", "Enter a new route file name an then click the OK button"},
        {"   ", "Check Waypoint file name"},
        {" .x", "Check Waypoint file name"},
        {".trip", "Check Waypoint file name"},
        {"../up", "Check Waypoint file name"},
        {"sub/dir", "Check Waypoint file name"},
    };
    for (const auto &[name, message] : cases) {
        messages.clear();
        // setText bypasses the key filter, so refused characters reach the name check itself.
        box->setText(name);
        ok->click();
        EXPECT_EQ(messages.texts(), QStringList{message}) << name.toStdString();
        EXPECT_TRUE(window.isVisible());
    }
    // Nothing was written for any of them, a hidden ".gpx" least of all.
    EXPECT_EQ(QDir(folder("Waypoints")).entryList(QDir::Files | QDir::Hidden), QStringList{});

    // The folder has gone: said, and the window stays for another try.
    messages.clear();
    // Removes the folder under the open window so that the write fails.
    QDir(folder("Waypoints")).removeRecursively();
    box->setText("lost");
    ok->click();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("An error occurred nothing was saved "));
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace velmora
