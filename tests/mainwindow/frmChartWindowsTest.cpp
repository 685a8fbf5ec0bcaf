/*
 * Checks that the chart window's menu items open the right subwindow, show the right guard
 * messages and carry out their own steps before and after. The fixture's FakeWindows registers
 * each named window so that opening it is recorded in m_opened instead of being shown, and
 * m_messages collects message boxes and scripted input answers. Each test fills the global route,
 * results and state records through fixture accessors, triggers a QAction by object name, then
 * checks opened windows, messages, status bar panels, menu ticks and the stored configuration. The
 * last test builds its own frmChart from a seeded sample home and restores the window hooks and
 * clock source when it ends.
 */
#include "frmChartFixture.h"

#include "chart/ReadDataBases.h"
#include "mainwindow/frmPDFReader.h"
#include "platform/Folders.h"
#include "records/CalculationRecords.h"
#include "records/WindSettingsRecord.h"
#include "routefiles/WaypointFile.h"
#include "wind/WindState.h"

#include <QApplication>
#include <QLabel>

using frmChartWindows = frmChartFixture;

namespace {

// Every window the menus hand over to, by the name its subsystem registers.
const QStringList kWindows = {
    QStringLiteral("frmLoadWay"),         QStringLiteral("frmWaySave"),          QStringLiteral("frmCOGToWayExport"),
    QStringLiteral("frmRouteLoad"),       QStringLiteral("frmCompoundExport"),   QStringLiteral("frmTrackDelete"),
    QStringLiteral("frmdeleteWay"),       QStringLiteral("frmDeleteRoute"),      QStringLiteral("frmGoogleRouteExport"),
    QStringLiteral("frmGoogleTrackSelect"), QStringLiteral("frmGoogleWayPtExport"), QStringLiteral("frmTrackSelect"),
    QStringLiteral("frmRouteOptDeparture"), QStringLiteral("frmCalcCOG"),        QStringLiteral("frmCalcMOB"),
    QStringLiteral("frmroutehistory"),    QStringLiteral("frmRouteFileUpload"),  QStringLiteral("frmVelmoraTides"),
    QStringLiteral("frmWind"),            QStringLiteral("frmGribImport"),       QStringLiteral("frmViewSmartMet"),
    QStringLiteral("frmTrueAppWind"),     QStringLiteral("frmWayPointCopy"),     QStringLiteral("frmNewWay"),
    QStringLiteral("frmWreckFilter"),     QStringLiteral("frmUserSites"),        QStringLiteral("frmConvertWayToGPX"),
    QStringLiteral("frmConvertRouteToGPX"), QStringLiteral("frmEditDiamond"),    QStringLiteral("frmcalcroute"),
    QStringLiteral("frmCOGexport"),       QStringLiteral("frmresults"),          QStringLiteral("frmWayPointEdit"),
    QStringLiteral("frmWayFileLocate"),   QStringLiteral("frmRouteSave"),        QStringLiteral("frmRouteWayPoints"),
    QStringLiteral("frmMouseInput"),
};

} // namespace

// Table-driven: one row per item and setup, so an item with guards appears once per guard, with
// the setup that trips it, and once with a setup that passes.
TEST_F(frmChartWindows, EachItemReachesItsWindowAfterItsChecksAndDoesItsOwnStepsAfter)
{
    // Registered before any trigger, so no real window is ever shown in this test.
    FakeWindows(kWindows);
    // Set up before the item is chosen.
    const auto noRoute = [] { ClearRoute(RouteLegs()); };
    // A route of one point, which the calculate command refuses with the "at least two points"
    // message.
    const auto onePoint = [this] { Lay({{50.5f, -1.5f}}); };
    const auto twoPoints = [this] { Lay({{50.5f, -1.5f}, {50.7f, -1.5f}}); };
    // Builds a setup that fills the results text with upper + 1 lines, so upper is the highest
    // index: results(0) leaves one line, which both exports treat as nothing to export, while
    // results(1) leaves two and opens the export window; the results viewer needs seven lines,
    // since results(5) is refused and results(6) opens it.
    const auto results = [](int upper) {
        return [upper] { RouteResultText() = QStringList(upper + 1, QStringLiteral("line")); };
    };
    struct Row {
        const char *item;
        // An empty function means no setup; the loop tests it by its bool before calling it.
        std::function<void()> before;
        const char *window; // nullptr: none opens
        const char *message; // nullptr: none shown
        // Compared against whether panel 3 still reads "stale" after the trigger.
        bool statusBar;      // the status bar is rewritten afterwards
    };
    // The loop clears only the recordings, so route and results state left by one row's setup is
    // still in place for the rows after it.
    const Row rows[] = {
        {"mnuFilWayLoad", {}, "frmLoadWay", nullptr, true},
        {"mnuwaychoose", {}, "frmLoadWay", nullptr, true},
        {"mnuFileWayPoints", {}, "frmWaySave", nullptr, false},
        {"mnuWaySave", {}, "frmWaySave", nullptr, false},
        {"mnuSaveCOG", {}, "frmCOGToWayExport", nullptr, false},
        {"mnuLoadExistRoute", {}, "frmRouteLoad", nullptr, false},
        {"mnuLoadExistingRoute", {}, "frmRouteLoad", nullptr, false},
        {"mnuExportRoutesCompound", {}, "frmCompoundExport", nullptr, false},
        {"mnuFileDelTrack", {}, "frmTrackDelete", nullptr, false},
        {"mnuFileWayDelete", {}, "frmdeleteWay", nullptr, false},
        {"mnuFileRouteDelete", {}, "frmDeleteRoute", nullptr, false},
        {"mnuRouteExportGoogle", {}, "frmGoogleRouteExport", nullptr, false},
        {"mnuGoogleTrackExport", {}, "frmGoogleTrackSelect", nullptr, false},
        {"mnuWayPtsToGoogle", {}, "frmGoogleWayPtExport", nullptr, false},
        {"mnuhistPlot", {}, "frmTrackSelect", nullptr, false},
        {"mnuRouteOptimise", {}, "frmRouteOptDeparture", nullptr, false},
        {"mnuCalcCOG", {}, "frmCalcCOG", nullptr, false},
        {"mnuCalcMOB", {}, "frmCalcMOB", nullptr, false},
        {"mnuRouteResultsReview", {}, "frmroutehistory", nullptr, false},
        {"mnurtegpsupload", {}, "frmRouteFileUpload", nullptr, false},
        {"mnuTidesCalculate", {}, "frmVelmoraTides", nullptr, false},
        {"mnuWindEnter", {}, "frmWind", nullptr, false},
        {"mnuWindGribImport", {}, "frmGribImport", nullptr, false},
        {"mnuViewSmartMet", {}, "frmViewSmartMet", nullptr, false},
        {"mnuWindTrueApp", {}, "frmTrueAppWind", nullptr, false},
        {"mnuwaycopy", {}, "frmWayPointCopy", nullptr, false},
        {"mnuWayCreateNew", {}, "frmNewWay", nullptr, true},
        {"mnuSearchWrecks", {}, "frmWreckFilter", nullptr, false},
        {"mnuUserWrecks", {}, "frmUserSites", nullptr, false},
        {"mnuConverttoGPX", {}, "frmConvertWayToGPX", nullptr, false},
        {"mnuConvertRouteToGPX", {}, "frmConvertRouteToGPX", nullptr, false},
        {"mnuDiamondsEdit", {}, "frmEditDiamond", nullptr, false},
        {"mnuwayedit", {}, "frmWayPointEdit", nullptr, true},
        {"mnuRouteWaypoints", {}, "frmRouteWayPoints", nullptr, false},
        {"mnucalcrte", noRoute, nullptr, "No route has been entered", false},
        {"mnucalcrte", onePoint, nullptr, "A route needs at least two points.", false},
        {"mnucalcrte", twoPoints, "frmcalcroute", nullptr, false},
        {"mnuSaveCurrentRoute", twoPoints, "frmRouteSave", nullptr, false},
        {"mnuFileCOGExport", results(0), nullptr, "Nothing to export, calculate a route before exporting results.", false},
        {"mnuFileCOGExport", results(1), "frmCOGexport", nullptr, false},
        {"mnuLastRouteResults", results(5), nullptr, "No Results to display", false},
        {"mnuLastRouteResults", results(6), "frmresults", nullptr, false},
        {"mnuCOGToGoogle", results(0), nullptr,
         "Nothing to export, calculate a route before exporting the Course Over Ground", false},
        // Items with no action of their own.
        {"mnuRouteExport", {}, nullptr, nullptr, false},
        {"mnuSaveTidalDiamonds", {}, nullptr, nullptr, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.item);
        // Cleared per row so each expectation sees only the windows and messages from this row's
        // trigger.
        m_opened.clear();
        m_messages.clear();
        if (row.before)
            row.before();
        // Marks panel 3 so that any rewrite by the command shows up as changed text.
        m_window->SetStatusPanelText(3, QStringLiteral("stale"));
        // As a choice in the menu: shown and enabled (some wait for a route or the settings).
        m_window->SetMenuVisible(QLatin1String(row.item), true);
        m_window->SetMenuEnabled(QLatin1String(row.item), true);
        Item(row.item)->trigger();
        // Exactly one window or none: a second opened window, or a window opened next to a guard
        // message, fails the row.
        EXPECT_EQ(m_opened, row.window ? QStringList{QLatin1String(row.window)} : QStringList());
        EXPECT_EQ(m_messages.texts(), row.message ? QStringList{QLatin1String(row.message)} : QStringList());
        EXPECT_EQ(m_window->StatusPanelText(3) != QStringLiteral("stale"), row.statusBar);
    }
}

// Checks the steps each command takes itself around the faked windows: mode changes, caption text,
// view movement, menu ticks and state resets.
TEST_F(frmChartWindows, OwnStepsAroundTheWindows)
{
    FakeWindows(kWindows);
    // Calculate: drag mode ends before the window opens.
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    // In these state fields -1 stands for on and 0 for off.
    State().RouteDragOn = -1;
    Item("mnucalcrte")->trigger();
    EXPECT_EQ(State().RouteDragOn, 0);

    // The route manager writes the distance into the caption when it closes, OK or not.
    Item("mnuRouteWaypoints")->trigger();
    // The two points share a longitude and lie 0.2 degrees of latitude apart, which is 12 minutes
    // of arc, so 12.0 nautical miles.
    EXPECT_TRUE(m_window->windowTitle().endsWith(QStringLiteral("Route distance = 12.0nm."))) << m_window->windowTitle().toStdString();

    // The waypoint manager: route creation, and the chart's waypoint file read again afterwards.
    ChartWindow().MouseMode = MouseModeRoutePointMarked;
    // A waypoint added only in memory; it must be gone after the command, which shows that the
    // waypoint file was read again.
    ChartGpxSet().waypoints.append(GpxWaypoint{50.1f, -1.1f, QStringLiteral("Not in the file"), {}, {}});
    Item("mnuwayedit")->trigger();
    EXPECT_EQ(ChartWindow().MouseMode, MouseModeRouteCreation);
    for (const GpxWaypoint &w : ChartGpxSet().waypoints)
        EXPECT_NE(w.name, QStringLiteral("Not in the file"));

    // Locate a waypoint: only a chosen one moves the view.
    ChartWindowServices().OpenWindow[QStringLiteral("frmWayFileLocate")] = [] { State().GoToPosition = {50.2f, -1.8f}; };
    // Zoomed and scrolled to the origin, so centring on the chosen point must move the scroll
    // position; the centre may miss the point by up to 3 image pixels.
    m_window->View()->SetZoom(2.0);
    m_window->View()->SetScrollPosition(0, 0);
    Item("mnuGoToWaypoint")->trigger();
    const QPoint centre = m_window->View()->viewport()->rect().center();
    EXPECT_NEAR(m_window->View()->ViewerToImage(centre).x(), LonToX(-1.8f), 3);
    EXPECT_NEAR(m_window->View()->ViewerToImage(centre).y(), LatToY(50.2f), 3);
    // An empty fake chooses nothing: the view must stay where it is.
    ChartWindowServices().OpenWindow[QStringLiteral("frmWayFileLocate")] = [] {};
    m_window->View()->SetScrollPosition(0, 0);
    Item("mnuGoToWaypoint")->trigger();
    EXPECT_EQ(m_window->View()->ScrollX(), 0);
    // The first call left 50.2 here, so the command resets the position around the window, and a
    // latitude of 90 marks that nothing was chosen.
    EXPECT_FLOAT_EQ(State().GoToPosition.Lat, 90.0f);

    // Mouse input of waypoints: twice back to route creation; while on, a Shift-click asks for
    // the waypoint window, and the status bar names the mode in force.
    const QString routeCreation = QStringLiteral("Mode = Route Creation (Use Route Menu or Shift + Click using mouse)");
    const QString waypointInput = QStringLiteral("Mode = Waypoint Input (Shift + Click adds a waypoint)");
    Item("mnuWayMouse")->trigger();
    EXPECT_EQ(ChartWindow().MouseMode, MouseModeWaypointEntry);
    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuWayMouse")));
    EXPECT_EQ(m_window->StatusPanelText(1), waypointInput);
    m_opened.clear();
    // The last argument makes this the Shift-click described above; with waypoint input on it must
    // ask for the mouse input window.
    Click(50.4f, -1.4f, 1);
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("frmMouseInput")});
    // A second trigger switches waypoint input off again, clears the tick and restores the route
    // creation text in panel 1.
    Item("mnuWayMouse")->trigger();
    EXPECT_EQ(ChartWindow().MouseMode, MouseModeRouteCreation);
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuWayMouse")));
    EXPECT_EQ(m_window->StatusPanelText(1), routeCreation);
    // The waypoint manager ends waypoint input: the tick and the panel follow.
    Item("mnuWayMouse")->trigger();
    // An empty fake, so the mode change below comes from the command's own step after the window
    // and not from the earlier fake.
    ChartWindowServices().OpenWindow[QStringLiteral("frmWayPointEdit")] = [] {};
    Item("mnuwayedit")->trigger();
    EXPECT_EQ(ChartWindow().MouseMode, MouseModeRouteCreation);
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuWayMouse")));
    EXPECT_EQ(m_window->StatusPanelText(1), routeCreation);

    // Turns route by click on (-1) and ticks the item.
    Item("mnuMouseWayPoint")->trigger();
    EXPECT_EQ(State().RouteByClickOn, -1);
    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuMouseWayPoint")));

    // Sets every field the removal must reset, so each one can be checked afterwards.
    State().HistoricalPlotMode = 1;
    State().TrackFilePath = QStringLiteral("/tmp/track.nmea");
    State().TrackPlotOn = -1;
    Item("mnuremovehistplot")->trigger();
    EXPECT_EQ(State().HistoricalPlotMode, 0);
    EXPECT_TRUE(State().TrackFilePath.isEmpty());
    EXPECT_EQ(State().TrackPlotOn, 0);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// Choosing entered wind as the source must tick it, untick the other source, copy the entered
// speed and direction into each leg and the leg wind table, and store the choice.
TEST_F(frmChartWindows, EnteredWindSourceStoresAndGivesEveryPointTheEnteredWind)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}, {50.7f, -1.2f}});
    // Starts from the source being off, so the stored -1 below can only come from this command.
    Configuration().UserEnteredWind = 0;
    WindSettings().TrueWindSpeedText.setText(QStringLiteral("18.0"));
    WindSettings().TrueWindDirectionText.setText(QStringLiteral("245"));
    // Speed 3 marks the legs, so any leg left unchanged by the command shows up.
    for (RouteLeg &leg : RouteLegs())
        leg.WindSpeed = 3;
    Item("mnuUserEntered")->trigger();
    EXPECT_TRUE(m_window->MenuChecked(QStringLiteral("mnuUserEntered")));
    EXPECT_FALSE(m_window->MenuChecked(QStringLiteral("mnuSmartMet")));
    // The three points give legs 1 to 3; row 1 of LegWinds holds the speed for each of them.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(RouteLegs()[i].WindSpeed, 18.0f) << i;
        EXPECT_FLOAT_EQ(RouteLegs()[i].WindDirection, 245.0f) << i;
        EXPECT_FLOAT_EQ(Wind().LegWinds[1][size_t(i)], 18.0f) << i;
    }
    // Read back from the file in the app data folder, so the choice is stored and not only kept in
    // memory.
    EXPECT_EQ(ReadConfigurationFile(m_folders.appDataFolder).record.UserEnteredWind, -1);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// Exports the course over ground track to a KML file named by the user inside the export folder,
// refusing any name that reaches outside it.
TEST_F(frmChartWindows, CourseOverGroundGoesToAKmlFileUnderABareName)
{
    Lay({{50.5f, -1.5f}, {50.7f, -1.5f}});
    // Three track points, so the export has content to write.
    CogTrack() = {CogPoint{50.5f, -1.5f, 10, 66, 2026}, CogPoint{50.6f, -1.5f, 11, 66, 2026},
                  CogPoint{50.7f, -1.5f, 12, 66, 2026}};
    // Two results lines: one line would be refused as nothing to export.
    RouteResultText() = QStringList{QString(), QStringLiteral("Leg 1")};
    const QString folder = Startup().DataFolder + QStringLiteral("/VelmoraFiles/Google Earth");
    // The folder is created here so that the export can write into it.
    QDir().mkpath(folder);

    // Scripts the answer to the input box; it matches the default the prompt offers, checked
    // below.
    m_messages.type(QStringLiteral("COG 07 Mar 2026"));
    Item("mnuCOGToGoogle")->trigger();
    ASSERT_EQ(m_messages.inputs().size(), 1);
    EXPECT_EQ(m_messages.inputs()[0].prompt, QStringLiteral("Enter a Destination File Name"));
    EXPECT_EQ(m_messages.inputs()[0].title, QStringLiteral("Export Current Route to a Google Earth File"));
    EXPECT_EQ(m_messages.inputs()[0].defaultText, QStringLiteral("COG 07 Mar 2026"));
    // The bare name gets .kml appended and is placed directly in the export folder.
    const QString file = folder + QStringLiteral("/COG 07 Mar 2026.kml");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("COG 07 Mar 2026.kml written to\r\n") + folder});
    // The written file must pass an external XML well-formedness check.
    EXPECT_TRUE(test::RunOracle(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}).has_value());

    // A name that would leave the folder, or none at all.
    for (const char *bad : {"../escape", "sub/dir", ".."}) {
        m_messages.clear();
        m_messages.type(QLatin1String(bad));
        Item("mnuCOGToGoogle")->trigger();
        EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("An error occurred, nothing written")}) << bad;
    }
    // The name "../escape" must not have produced a file one level up.
    EXPECT_FALSE(QFile::exists(Startup().DataFolder + QStringLiteral("/VelmoraFiles/escape.kml")));
    m_messages.clear();
    // An empty answer and a cancelled box (nullopt) must both do nothing and show no message.
    m_messages.type(QString());
    Item("mnuCOGToGoogle")->trigger();
    m_messages.type(std::nullopt);
    Item("mnuCOGToGoogle")->trigger();
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// About, quick help and printer setup open modally; the overview help opens the PDF reader as a
// separate top-level window and minimises the chart.
TEST_F(frmChartWindows, OwnWindowsOpenModallyAndHelpStandsBeside)
{
    for (const auto &[item, window] : {std::pair{"mnuAbout", "frmAbout"}, {"mnuQuickHelp", "frmQuickInstructions"},
                                       {"mnuSelectPrinter", "QPrintDialog"}}) {
        // ModalAnswer records the class of the modal dialog that appears; the handler here does
        // nothing with it.
        ModalAnswer answer([](QDialog *) {});
        Item(item)->trigger();
        EXPECT_EQ(answer.seen(), QLatin1String(window)) << item;
    }

    Item("mnuHelpOverView")->trigger();
    EXPECT_TRUE(m_window->isMinimized());
    // The help command names the document in program state for the reader to open.
    EXPECT_EQ(State().HelpDocumentName, QStringLiteral("Overview.pdf"));
    frmPDFReader *viewer = nullptr;
    // The reader is found among top-level windows because it has no parent.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *pdf = qobject_cast<frmPDFReader *>(top))
            viewer = pdf;
    ASSERT_NE(viewer, nullptr);
    viewer->close();
    QApplication::processEvents(); // the viewer deletes itself once closed
}

// "Change Chart" on the sample area: the settings are stored and the area read again in order,
// the chart drawn fitted to the height, and the serial poll paused around the catalogue window.
TEST(frmChartChangeChart, StoresReloadsInOrderAndRedraws)
{
    // A temporary home seeded with the sample chart area, so Form_Load has a chart to read.
    QTemporaryDir home;
    Folders folders;
    ASSERT_TRUE(test::SeedSampleHome(home, folders));
    // A fixed clock, so any time the window reads is the same on each run.
    SetClockSource([] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 40)); });
    test::ScriptedMessages messages;
    {
        // Scoped so the window is destroyed before the hooks and the clock are reset.
        frmChart window;
        window.Form_Load(folders);
        ASSERT_TRUE(window.View()->HasImage());
        // Reading order: when the reference ports are updated the diamonds are read again, the
        // wrecks not yet.
        Diamonds() = QList<Diamond>(1);
        ChartWrecks() = QList<WreckRecord>(1);
        QList<std::pair<int, int>> atUpdate;
        // Records both list sizes when the reference port update runs: diamonds above 1 and wrecks
        // still at 1 show that diamonds are read before that update and wrecks after.
        ChartWindowServices().UpdateRefPortStates = [&](bool, float) {
            atUpdate << std::pair{int(Diamonds().size()), int(ChartWrecks().size())};
        };
        // Port open and timer running, so pausing the poll around the catalogue window can be
        // seen.
        State().GPSPortOpen = -1;
        window.SetTimerEnabled(ChartTimer::CommsTimer, true);
        bool pollPaused = false;
        // Stored since this program read the file: the command stores the catalogue's fields
        // only, so the file keeps it, and the speed in memory stays out of the file.
        ConfigurationRecord other = Configuration();
        other.VesselSpeed = 7.5f;
        other.ChartFileName.setText(QStringLiteral("elsewhere"));
        ASSERT_TRUE(SaveConfiguration(folders.appDataFolder, other));
        Configuration().VesselSpeed = 6.0f;
        // Runs while the catalogue window is up and records whether the comms timer was stopped at
        // that moment.
        ModalAnswer cancel([&](QDialog *) { pollPaused = !window.TimerEnabled(ChartTimer::CommsTimer); });
        window.findChild<QAction *>(QStringLiteral("mnuSelectChartVisually"))->trigger();
        EXPECT_EQ(cancel.seen(), QStringLiteral("frmLoadChart"));
        EXPECT_TRUE(pollPaused);
        // The poll must be running again once the window has closed.
        EXPECT_TRUE(window.TimerEnabled(ChartTimer::CommsTimer));
        ASSERT_EQ(atUpdate.size(), 1);
        EXPECT_GT(atUpdate[0].first, 1);
        EXPECT_EQ(atUpdate[0].second, 1);
        EXPECT_GT(ChartWrecks().size(), 1);
        const ConfigurationRecord stored = ReadConfigurationFile(folders.appDataFolder).record;
        EXPECT_FLOAT_EQ(stored.VesselSpeed, 7.5f);
        EXPECT_FLOAT_EQ(Configuration().VesselSpeed, 6.0f);
        EXPECT_EQ(stored.ChartFileName, Configuration().ChartFileName);
        EXPECT_EQ(stored.ChartPath, Configuration().ChartPath);
        // Fitted to the height: zoom equals viewport height divided by image height, within 1e-3.
        EXPECT_NEAR(State().ChartZoom, double(window.View()->viewport()->height()) / window.View()->ImageHeight(), 1e-3);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
        // Stopped before the window is destroyed at the end of the scope.
        window.SetTimerEnabled(ChartTimer::CommsTimer, false);
    }
    // Restores the shared hooks and the clock for the tests that follow.
    ChartWindowServices() = ChartWindowHooks{};
    SetClockSource(nullptr);
}
