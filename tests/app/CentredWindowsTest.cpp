// Every window that centres itself, on a 1600 x 1000 screen as a user's laptop has: shown, it
// lies wholly within the screen's free area, in its middle, at the size its layout gave it. The
// main window is loaded on the sample area first, as the windows meet it in the program.

#include "ProgramStart.h"
#include "TestSupport.h"
#include "app/Frmdisclaimer.h"
#include "ais/AisTargetTable.h"
#include "ais/frmAISSummary.h"
#include "ais/frmAisDetails.h"
#include "instruments/frmCommsInfo.h"
#include "instruments/frmGPSComment.h"
#include "instruments/frmGPSConfig.h"
#include "instruments/frmNMEAReplay.h"
#include "instruments/frmPortLog.h"
#include "instruments/frmRouteFileUpload.h"
#include "instruments/frmSingwayup.h"
#include "instruments/frmTrackFiles.h"
#include "instruments/frmTrackSelect.h"
#include "instruments/frmWayFileUpload.h"
#include "instruments/frmgpsdetail.h"
#include "instruments/frmmanualpos.h"
#include "mainwindow/frmChart.h"
#include "overlays/frmHazardEdit.h"
#include "passage/frmCOGexport.h"
#include "passage/frmCalcCOG.h"
#include "passage/frmCalcRouteModification.h"
#include "passage/frmDiverRoute.h"
#include "passage/frmOptResults.h"
#include "passage/frmRouteLists.h"
#include "passage/frmRouteOptDeparture.h"
#include "passage/frmSetLeg.h"
#include "passage/frmcalcroute.h"
#include "passage/frmresults.h"
#include "passage/frmroutehistory.h"
#include "platform/FileDialogs.h"
#include "platform/Folders.h"
#include "platform/WindowSupport.h"
#include "polareditor/frmEditPlot.h"
#include "routefiles/GoogleEarthWindows.h"
#include "routefiles/frmCompoundExport.h"
#include "routefiles/frmConvertToGPX.h"
#include "routefiles/frmRouteLoad.h"
#include "routefiles/frmRouteSave.h"
#include "routefiles/frmWaySave.h"
#include "streams/frmCalcMOB.h"
#include "streams/frmDiaInfo.h"
#include "streams/frmDiaRate.h"
#include "streams/frmEditDiamond.h"
#include "streams/frmSelectL25.h"
#include "tidewindow/TidePortDialogs.h"
#include "tidewindow/TideSettingsDialogs.h"
#include "tidewindow/frmVelmoraTides.h"
#include "waypointwindows/ChartWaypointWindows.h"
#include "waypointwindows/WaypointDialogs.h"
#include "waypointwindows/WaypointFileWindows.h"
#include "waypointwindows/frmCOGToWayExport.h"
#include "waypointwindows/frmDeleteFiles.h"
#include "waypointwindows/frmRouteWayPoints.h"
#include "waypointwindows/frmTxtFileImport.h"
#include "waypointwindows/frmWayPointCopy.h"
#include "waypointwindows/frmWayPointEdit.h"
#include "wind/PolarDatabase.h"
#include "wind/frmGribImport.h"
#include "wind/frmPolarPlot.h"
#include "wind/frmTrueAppWind.h"
#include "wind/frmViewSmartMet.h"
#include "wind/frmWind.h"
#include "wrecks/frmUserSites.h"
#include "wrecks/frmWreckFilter.h"
#include "wrecks/frmWreckInfo.h"
#include "platform/Database.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace velmora {
namespace {

using Factory = std::function<std::unique_ptr<QWidget>(QWidget *chart, const Folders &folders)>;

// Returns a factory for any window whose constructor takes only a parent: the window is made a
// child of the chart, and the folders go unused.
template <typename Window>
Factory Made()
{
    // The lambda captures nothing, so every row built with Made carries no state of its own;
    // windows that need more arguments get a hand-written factory in the table instead.
    return [](QWidget *chart, const Folders &) { return std::make_unique<Window>(chart); };
}

// Each test gets a fresh temporary home, a started program with its disclaimer accepted, and file
// dialogs that never open.
class CentredWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All three file dialog handlers are replaced with one that answers every request with no
        // path, so no window under test can block on a dialog nobody answers.
        for (const auto set : {&FileDialogs::SetOpenHandler, &FileDialogs::SetSaveHandler, &FileDialogs::SetFolderHandler})
            set([](QWidget *, const FileRequest &) { return std::optional<QString>(); });
        // The three paths fill Folders in the order of its fields: program folder, then app data
        // folder, then pictures folder. All three lie under the temporary home, which removes them
        // when the fixture ends.
        m_folders = Folders{m_home.filePath(QStringLiteral("program")), m_home.filePath(QStringLiteral("config")),
                            m_home.filePath(QStringLiteral("pictures"))};
        // The folders must exist before the sample area is seeded into the program folder and
        // before the program starts.
        for (const QString &f : {m_folders.programFolder, m_folders.appDataFolder, m_folders.picturesFolder})
            QDir().mkpath(f);
        // The sample area is copied from the build tree, so the main window loads the same area
        // the windows meet in the program; the test stops here if the copy fails.
        ASSERT_TRUE(SeedProgramFolder(m_folders.programFolder, BundledSampleFolder(QStringLiteral(VELMORA_PROGRAM_DIR))));
        m_start = std::make_unique<ProgramStart>(m_folders);
        ASSERT_TRUE(m_start->Start(QStringLiteral("DD/MM/YYYY")));
        // The chart is checked only after OK is clicked on the disclaimer; the windows below are
        // all parented on that chart.
        m_start->disclaimer().findChild<QPushButton *>(QStringLiteral("cmdCCok"))->click();
        ASSERT_NE(m_start->chart(), nullptr);
    }
    void TearDown() override
    {
        // The program start is ended first, while the stub handlers are still in place for
        // anything that closes with it; only then are the handlers cleared, so later tests see no
        // leftover stubs.
        m_start.reset();
        for (const auto set : {&FileDialogs::SetOpenHandler, &FileDialogs::SetSaveHandler, &FileDialogs::SetFolderHandler})
            set({});
    }

    QTemporaryDir m_home;
    Folders m_folders;
    // Held for the fixture's whole life, from before the program starts until after it ends.
    test::ScriptedMessages m_messages;
    std::unique_ptr<ProgramStart> m_start;
};

TEST_F(CentredWindows, EveryOneLiesWithinTheFreeAreaOfA1600By1000Screen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The screen size comes from the configuration file that main sets up; if it did not take
    // effect, every placement check below would be meaningless.
    ASSERT_EQ(screen->geometry().size(), QSize(1600, 1000)) << "the test's screen is not in place";
    // Windows are measured against the free area, not the whole screen geometry.
    const QRect area = screen->availableGeometry();

    // These objects are declared before the table because its factories capture them by reference;
    // each must outlive every window built from it.
    PolarSetUpRecordset polar;
    // Holds the tide window that frmTidesTimeDate is built on; it is reset after each row, once
    // the window made from it is gone.
    std::unique_ptr<frmVelmoraTides> tides;
    QListWidget legList;
    struct Row {
        const char *name;
        Factory make;
        // What the user does on the shown window that has it centre itself again.
        std::function<void(QWidget &)> then = {};
        // False for a window that the chart window, not the screen, centres at first.
        bool centredOnScreen = true;
    };
    // Ticks the waypoint box only when it is unticked, so the click always ends with it shown. The
    // events are then processed so the window's relayout and fresh centring happen before it is
    // measured. A failed ASSERT here leaves only this lambda, not the test.
    const auto clickShowWaypoints = [](QWidget &window) {
        auto *box = window.findChild<QCheckBox *>(QStringLiteral("chkShowWaypoints"));
        ASSERT_NE(box, nullptr);
        if (!box->isChecked())
            box->click();
        QApplication::processEvents();
    };
    const Row windows[] = {
        {"frmTidesSeaArea", [](QWidget *chart, const Folders &f) {
             return std::make_unique<frmTidesSeaArea>(f.programFolder, f.appDataFolder, chart);
         }},
        {"frmTidesTimeDate", [&tides](QWidget *chart, const Folders &f) {
             // The tide window is made a child of the chart and kept in `tides`, because
             // frmTidesTimeDate is given it by reference.
             tides = std::make_unique<frmVelmoraTides>(f.programFolder, chart);
             return std::make_unique<frmTidesTimeDate>(*tides);
         }},
        {"frmHazardEdit", Made<frmHazardEdit>()},
        {"frmRouteLoad", Made<frmRouteLoad>()},
        {"frmGoogleRouteExport", Made<frmGoogleRouteExport>()},
        {"frmGoogleTrackSelect", Made<frmGoogleTrackSelect>()},
        {"frmGoogleWayPtExport", Made<frmGoogleWayPtExport>()},
        {"frmConvertWayToGPX", Made<frmConvertWayToGPX>()},
        {"frmConvertRouteToGPX", Made<frmConvertRouteToGPX>()},
        {"frmRouteSave", Made<frmRouteSave>()},
        {"frmWaySave", Made<frmWaySave>(), {}, false},
        {"frmCompoundExport", Made<frmCompoundExport>()},
        {"frmWreckInfo", Made<frmWreckInfo>()},
        {"frmUserSites", Made<frmUserSites>()},
        {"frmWreckFilter", Made<frmWreckFilter>()},
        {"frmWayPointEdit", Made<frmWayPointEdit>()},
        {"frmRouteWayPoints", Made<frmRouteWayPoints>()},
        {"frmdeleteWay", Made<frmdeleteWay>()},
        {"frmDeleteRoute", Made<frmDeleteRoute>()},
        {"frmLoadWay", Made<frmLoadWay>()},
        {"frmNewWay", Made<frmNewWay>()},
        {"frmCOGToWayExport", Made<frmCOGToWayExport>()},
        {"frmWaypointAdd", Made<frmWaypointAdd>()},
        {"frmWayEdit", Made<frmWayEdit>()},
        {"frmWayFileLocate", Made<frmWayFileLocate>()},
        {"frmWayPointCopy", Made<frmWayPointCopy>()},
        {"frmTxtFileImport", Made<frmTxtFileImport>()},
        {"frmmanualpos", Made<frmmanualpos>()},
        {"frmGPSComment", Made<frmGPSComment>()},
        {"frmWayFileUpload", Made<frmWayFileUpload>()},
        {"frmSingwayup", [](QWidget *chart, const Folders &) {
             // The position source is a fixed pair of latitude and longitude texts, so the window
             // has a position to show without a GPS.
             return std::make_unique<frmSingwayup>(
                 [] { return std::make_pair(QStringLiteral("50 30.000N"), QStringLiteral("001 30.000W")); }, chart);
         }},
        {"frmNMEAReplay", Made<frmNMEAReplay>()},
        {"frmGPSConfig", Made<frmGPSConfig>()},
        {"frmGPSLog", [](QWidget *chart, const Folders &) {
             // The GPS log and the AIS log below are one class told apart by its Kind, and each is
             // checked separately.
             return std::make_unique<frmPortLog>(frmPortLog::Kind::Gps, chart);
         }},
        {"frmAISLog", [](QWidget *chart, const Folders &) {
             return std::make_unique<frmPortLog>(frmPortLog::Kind::Ais, chart);
         }},
        {"frmNewTrackName", Made<frmNewTrackName>()},
        {"frmTrackDelete", Made<frmTrackDelete>()},
        {"frmTrackSelect", Made<frmTrackSelect>()},
        {"frmhisttrack", Made<frmhisttrack>()},
        {"frmgpsdetail", Made<frmgpsdetail>()},
        {"frmCommsInfo", Made<frmCommsInfo>()},
        {"frmRouteFileUpload", Made<frmRouteFileUpload>()},
        {"frmroutehistory", Made<frmroutehistory>()},
        {"frmCalcCOG", Made<frmCalcCOG>(), clickShowWaypoints},
        {"frmSetLeg", Made<frmSetLeg>(), clickShowWaypoints},
        {"frmcalcroute", Made<frmcalcroute>()},
        {"frmDiverRoute", Made<frmDiverRoute>()},
        {"frmCalcRouteModification", [&legList](QWidget *chart, const Folders &) {
             // The window is given the empty leg list declared above, which lives for the whole
             // test.
             return std::make_unique<frmCalcRouteModification>(1, &legList, chart);
         }},
        {"frmOptResults", Made<frmOptResults>()},
        {"frmrouteinfo", [](QWidget *chart, const Folders &) {
             return std::make_unique<frmrouteinfo>(QStringList{QStringLiteral("Leg 1")}, chart);
         }},
        {"frmRouteOptimiseResults", [](QWidget *chart, const Folders &) {
             return std::make_unique<frmRouteOptimiseResults>(QStringList{QStringLiteral("Leg 1")}, chart);
         }},
        {"frmresults", Made<frmresults>()},
        {"frmRouteOptDeparture", Made<frmRouteOptDeparture>()},
        {"frmCOGexport", [](QWidget *chart, const Folders &) {
             // Its opener centres it.
             auto window = std::make_unique<frmCOGexport>(chart);
             // Centred in the factory, before it is shown, so the check measures where
             // CentreOnScreen put it.
             CentreOnScreen(window.get());
             return window;
         }},
        {"frmPolarPlot", [&polar](QWidget *chart, const Folders &) {
             // The polar record is shared by reference; the callback does nothing, so nothing the
             // plot reports reaches the test.
             return std::make_unique<frmPolarPlot>(polar, 10.0f, [](const QString &) {}, chart);
         }},
        {"frmWind", Made<frmWind>()},
        {"frmViewSmartMet", [](QWidget *chart, const Folders &f) {
             return std::make_unique<frmViewSmartMet>(f.appDataFolder, chart);
         }},
        {"frmViewWind", [](QWidget *chart, const Folders &f) {
             return std::make_unique<frmViewWind>(f.appDataFolder, chart);
         }},
        {"frmTrueAppWind", Made<frmTrueAppWind>()},
        {"frmGribImport", Made<frmGribImport>()},
        {"frmEditPlot", [](QWidget *chart, const Folders &) { return std::make_unique<frmEditPlot>(Polars(), chart); }},
        {"frmDiaRate", [](QWidget *chart, const Folders &) {
             return std::make_unique<frmDiaRate>(true, QStringLiteral("1.2"), chart);
         }},
        {"frmDiaInfo", Made<frmDiaInfo>()},
        {"frmCalcMOB", Made<frmCalcMOB>()},
        {"frmSelectL25", Made<frmSelectL25>()},
        {"frmEditDiamond", Made<frmEditDiamond>()},
        {"frmAisDetails", [](QWidget *chart, const Folders &) {
             return std::make_unique<frmAisDetails>(AISTargetRecord{}, chart);
         }},
        {"frmAISSummary", Made<frmAISSummary>()},
    };
    for (const Row &row : windows) {
        // Every failure inside this iteration is reported with the row's name.
        SCOPED_TRACE(row.name);
        std::unique_ptr<QWidget> window = row.make(m_start->chart(), m_folders);
        window->show();
        // Processing events lets the placement done at show time take effect before the frame is
        // read.
        QApplication::processEvents();
        if (row.then)
            row.then(*window);
        const QRect placed = window->frameGeometry();
        // contains demands the whole frame, border included, inside the free area; touching the
        // edge passes, one pixel over fails.
        EXPECT_TRUE(area.contains(placed)) << "at " << placed.x() << "," << placed.y() << " size " << placed.width()
                                           << "x" << placed.height();
        // frmWaySave has no follow-up step, so only containment is checked for it. A tolerance of
        // one pixel absorbs rounding in QRect::center: for an area at 0,0 of 1600 by 1000, the
        // centre is (799,499), and a window 401 wide at x=600 has centre 800, which still passes.
        if (row.centredOnScreen || row.then) {
            EXPECT_LE(std::abs(placed.center().x() - area.center().x()), 1) << placed.center().x();
            EXPECT_LE(std::abs(placed.center().y() - area.center().y()), 1) << placed.center().y();
        }
        window->close();
        window.reset();
        // Reset after the window itself, since frmTidesTimeDate refers to the tide window until it
        // is destroyed.
        tides.reset();
    }
}

} // namespace
} // namespace velmora

int main(int argc, char **argv)
{
    // A screen of 1600 x 1000, on which a window sized after it was placed runs off the bottom.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELMORA_SCREEN_CONFIG);
    // The platform variable must be set before QApplication is built, because the platform and its
    // screen are chosen when the application is made.
    QApplication app(argc, argv);
    // Set once, before any test starts the program, so every test sees the same setting.
    velmora::SetJetReaderFallback(QStringLiteral(VELMORA_BUILT_JET_READER));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
