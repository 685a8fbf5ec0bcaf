// The program's commands as the user reaches them: the main window with every subsystem's
// commands installed on it, each menu item and toolbar button opening exactly its own window,
// once.

#include "WholeProgramFixture.h"

#include <QAction>
#include <QPointer>
#include <gtest/gtest.h>
#include <functional>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << "[\"" << list.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}
QT_END_NAMESPACE

namespace velmora::test {
namespace {

// One menu item or toolbar button: what is set up before it is chosen, the windows it opens in
// order, and, for a switch, the check of what it switched.
struct Command {
    const char *what; // "mnuWindEnter", or a toolbar button "cmdFile(5)"
    std::function<void()> before;
    QStringList windows;
    std::function<bool()> switched;
};

TEST_F(WholeProgram, EachMenuItemAndToolbarButtonOpensItsOwnWindowOnce)
{
    const auto route = [] { LayRoute(); };
    const auto results = [] { SetResults(6); };
    const auto one = [](const char *window) { return QStringList{QLatin1String(window)}; };
    const auto pdf = one("frmPDFReader");
    const Command commands[] = {
        // The menu commands that open windows, in the order of their table.
        {"mnuSelectChartVisually", {}, one("frmLoadChart"), {}},
        {"mnuSelectPrinter", {}, one("printer dialog"), {}},
        {"mnuFilWayLoad", {}, one("frmLoadWay"), {}},
        {"mnuwaychoose", {}, one("frmLoadWay"), {}},
        {"mnuFileWayPoints", {}, one("frmWaySave"), {}},
        {"mnuWaySave", {}, one("frmWaySave"), {}},
        {"mnuSaveCOG", {}, one("frmCOGToWayExport"), {}},
        {"mnuLoadExistRoute", {}, one("frmRouteLoad"), {}},
        {"mnuLoadExistingRoute", {}, one("frmRouteLoad"), {}},
        {"mnuExportRoutesCompound", {}, one("frmCompoundExport"), {}},
        {"mnuFileDelTrack", {}, one("frmTrackDelete"), {}},
        {"mnuFileWayDelete", {}, one("frmdeleteWay"), {}},
        {"mnuFileRouteDelete", {}, one("frmDeleteRoute"), {}},
        {"mnuFileCOGExport", results, one("frmCOGexport"), {}},
        {"mnuCOGToGoogle", results, {}, [this] { return m_messages.inputs().size() == 1; }},
        {"mnuRouteExportGoogle", {}, one("frmGoogleRouteExport"), {}},
        {"mnuGoogleTrackExport", {}, one("frmGoogleTrackSelect"), {}},
        {"mnuWayPtsToGoogle", {}, one("frmGoogleWayPtExport"), {}},
        {"mnuhistPlot", {}, one("frmTrackSelect"), {}},
        {"mnuremovehistplot", [] { State().TrackPlotOn = -1; }, {}, [] { return State().TrackPlotOn == 0; }},
        {"mnuMouseWayPoint", {}, {}, [] { return State().RouteByClickOn == -1; }},
        {"mnucalcrte", route, one("frmcalcroute"), {}},
        {"mnuRouteOptimise", route, one("frmRouteOptDeparture"), {}},
        {"mnuCalcCOG", {}, one("frmCalcCOG"), {}},
        {"mnuCalcMOB", {}, one("frmCalcMOB"), {}},
        {"mnuLastRouteResults", results, one("frmresults"), {}},
        {"mnuRouteResultsReview", {}, one("frmroutehistory"), {}},
        {"mnurtegpsupload", {}, one("frmRouteFileUpload"), {}},
        {"mnuTidesCalculate", {}, one("frmVelmoraTides"), {}},
        {"mnuWindEnter", {}, one("frmWind"), {}},
        {"mnuUserEntered", [] { Configuration().UserEnteredWind = 0; }, {},
         [] { return Configuration().UserEnteredWind == -1; }},
        {"mnuWindGribImport", {}, one("frmGribImport"), {}},
        {"mnuViewSmartMet", {}, one("frmViewSmartMet"), {}},
        {"mnuWindTrueApp", {}, one("frmTrueAppWind"), {}},
        {"mnuGoToWaypoint", {}, one("frmWayFileLocate"), {}},
        {"mnuwayedit", {}, one("frmWayPointEdit"), {}},
        {"mnuwaycopy", {}, one("frmWayPointCopy"), {}},
        {"mnuWayCreateNew", {}, one("frmNewWay"), {}},
        {"mnuWayMouse", {}, {}, [] { return ChartWindow().MouseMode == MouseModeWaypointEntry; }},
        {"mnuSearchWrecks", {}, one("frmWreckFilter"), {}},
        {"mnuUserWrecks", {}, one("frmUserSites"), {}},
        {"mnuConfigProgram", {}, one("frmConfigureWrecks"), {}},
        {"mnuHelpManual", {}, pdf, {}},
        {"mnuHelpOverView", {}, pdf, {}},
        {"mnuMouseandKeyboard", {}, pdf, {}},
        {"mnuHelpToolBar", {}, pdf, {}},
        {"mnuHelpWaypoints", {}, pdf, {}},
        {"mnuHelGPSAISUseage", {}, pdf, {}},
        {"mnuQuickHelp", {}, one("frmQuickInstructions"), {}},
        {"mnuAbout", {}, one("frmAbout"), {}},
        {"mnuConverttoGPX", {}, one("frmConvertWayToGPX"), {}},
        {"mnuConvertRouteToGPX", {}, one("frmConvertRouteToGPX"), {}},
        {"mnuDiamondsEdit", {}, one("frmEditDiamond"), {}},
        // Other items of the main window that open a window.
        {"mnudate", {}, one("frmtimdat"), {}},
        {"mnuRouteSave", route, one("frmRouteSave"), {}},
        {"mnuSaveCurrentRoute", route, one("frmRouteSave"), {}},
        {"mnuRouteWaypoints", {}, one("frmRouteWayPoints"), {}},
        // The subsystems' own items.
        {"mnuDiverRoute", route, one("frmDiverRoute"), {}},
        {"mnutrackoff", [] { State().TrackPlotOn = -1; }, {}, [] { return State().TrackPlotOn == 0; }},
        {"mnuGPSReplay", {}, one("frmNMEAReplay"), {}},
        {"mnuAISReplay", {}, one("frmNMEAReplay"), {}},
        {"mnuAISTargetList", {}, one("frmAISSummary"), {}},
        {"mnugpswaypointupload", {}, one("frmWayFileUpload"), {}},
        {"mnugpscomment", {}, one("frmGPSComment"), {}},
        {"mnugpsdisplay", {}, one("frmgpsdetail"), {}},
        {"mnuGPSAISConfig", {}, one("frmGPSConfig"), {}},
        // The toolbar buttons that run those commands.
        {"cmdFile(1)", {}, one("frmLoadChart"), {}},
        {"cmdFile(2)", {}, one("frmRouteLoad"), {}},
        {"cmdFile(3)", route, one("frmRouteSave"), {}},
        {"cmdFile(4)", {}, one("frmLoadWay"), {}},
        {"cmdFile(5)", {}, one("frmGribImport"), {}},
        {"cmdFile(6)", {}, one("frmCompoundExport"), {}},
        {"cmdFile(8)", {}, one("frmUserSites"), {}},
        {"cmdRoute(1)", route, one("frmcalcroute"), {}},
        {"cmdRoute(7)", {}, one("frmRouteWayPoints"), {}},
        {"cmdRoute(8)", {}, {}, [] { return State().RouteByClickOn == -1; }},
        {"cmdRoute(10)", {}, one("frmCalcMOB"), {}},
        {"cmdRoute(13)", {}, one("frmWayPointEdit"), {}},
        {"cmdTimeDate(1)", {}, one("frmtimdat"), {}},
        {"cmdSettings(1)", {}, one("frmConfigureWrecks"), {}},
        {"cmdSettings(2)", {}, one("frmGPSConfig"), {}},
        {"cmdWrecks(2)", {}, one("frmWreckFilter"), {}},
    };
    for (const Command &command : commands) {
        const QString what = QLatin1String(command.what);
        SCOPED_TRACE(command.what);
        // Each starts from the same chart: no route, no results, no track drawn, the mouse
        // laying route points, no route by clicking at waypoints.
        ClearRoute(RouteLegs());
        RouteResultText().clear();
        State().RouteByClickOn = 0;
        ChartWindow().MouseMode = MouseModeRouteCreation;
        m_chart->SetMenuChecked(QStringLiteral("mnuMouseWayPoint"), false);
        m_chart->SetMenuChecked(QStringLiteral("mnuWayMouse"), false);
        if (command.before)
            command.before();
        Settle();
        m_opened.clear();
        m_messages.clear();

        if (what.startsWith(QLatin1String("cmd"))) {
            Click(what);
        } else {
            QAction *item = Item(what);
            ASSERT_NE(item, nullptr);
            Choose(item);
        }
        EXPECT_EQ(m_opened, command.windows);
        if (command.switched) {
            EXPECT_TRUE(command.switched());
        }
    }
}

// Whatever the item, choosing it once opens one window at most: no item has two owners.
TEST_F(WholeProgram, NoItemOfTheMainWindowOpensMoreThanOneWindow)
{
    QList<QPointer<QAction>> items;
    for (QAction *item : m_chart->findChildren<QAction *>())
        items << item;
    ASSERT_GT(items.size(), 200);
    QPointer<QAction> exit;
    for (const QPointer<QAction> &item : items) {
        if (!item || item->menu())
            continue;
        // Exit closes the window that holds the rest: it comes last.
        if (item->objectName() == QLatin1String("mnuExit")) {
            exit = item;
            continue;
        }
        SCOPED_TRACE(item->objectName().toStdString());
        m_opened.clear();
        Choose(item);
        EXPECT_LE(m_opened.size(), 1) << m_opened.join(u' ').toStdString();
    }
    ASSERT_TRUE(exit);
    m_opened.clear();
    Choose(exit);
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_FALSE(m_chart->isVisible());
}

} // namespace
} // namespace velmora::test
