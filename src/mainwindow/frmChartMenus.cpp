// The menu tree, the commands connected to it, and the menu switches other windows set.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/ChartEngine.h"
#include "core/HelpDocuments.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>


namespace velmora {

namespace {

// One row of the menu tree: level 0 a bar item, 1 an item of its menu, 2 of a submenu.
struct MenuRow {
    // Depth of the row: 0 for the menu bar, 1 for an item of the last level-0 menu, 2 for an item
    // of the last level-1 submenu. A row of level n must follow a level n - 1 row that has
    // children, since BuildMenus adds it to the menu it keeps for that level and has none
    // otherwise.
    int level;
    // Object name given to the action, and to the QMenu as well when the row has children; the
    // command map and every menu switch helper look items up by this name.
    const char *name;
    // Shown text as Qt reads it: & marks the access key and && shows a single ampersand. A lone
    // "-" makes a separator.
    const char *caption;
};

// clang-format off
const MenuRow kMenuTree[] = {
    {0, "mnuFile", "&File"},
    {1, "mnuSelectChartVisually", "Change Chart"},
    {1, "mnuFileSep", "-"},
    {1, "mnuSelectPrinter", "Select Printer"},
    {1, "mnuFileSep1", "-"},
    {1, "mnuWaySaveCurrent", "Waypoints"},
    {2, "mnuFilWayLoad", "Load File"},
    {2, "mnuFileWayPoints", "Save Waypoints As.."},
    {1, "mnuSaveCOG", "Save Course Over Ground (as waypoints)"},
    {1, "mnuFileWaySep", "-"},
    {1, "mnuRootRoute", "&Route"},
    {2, "mnuLoadExistRoute", "&Load Existing Route"},
    {2, "mnuRouteSave", "&Save Current Route"},
    {2, "mnuExportRoutesCompound", "&Export Routes and Waypoints"},
    {1, "mnuFileDelete", "&Delete"},
    {2, "mnuFileDelTrack", "&Historical Track"},
    {2, "mnuFileWayDelete", "&Waypoint File"},
    {2, "mnuFileRouteDelete", "&Route File"},
    {1, "FileSep1", "-"},
    {1, "mnuExport", "Text &Export"},
    {2, "mnuFileCOGExport", "&Course Over Ground as Text"},
    {1, "mnuFileSep6", "-"},
    {1, "mnuGoogleEarth", "Google Earth Export"},
    {2, "mnuCOGToGoogle", "Course Over Ground (Current Calculation)"},
    {2, "mnuRouteExportGoogle", "Route (From File)"},
    {2, "mnuGoogleTrackExport", "Historical Tracks (From File)"},
    {2, "mnuWayPtsToGoogle", "Waypoints (From File)"},
    {1, "FilSep2", "-"},
    {1, "mnuHistoricalTrack", "&Historical Track"},
    {2, "mnuhistPlot", "&Plot or Table"},
    {2, "mnuremovehistplot", "&Remove Plot"},
    {1, "mnuoboardtable", "Overboard Table"},
    {1, "FileSep6", "-"},
    {1, "mnuExit", "E&xit"},

    {0, "mnuSelect", "&Select"},
    {1, "mnudate", "&Date and Time"},
    {1, "mnuselrealtime", "&Realtime Mode"},
    {1, "mnuselectSep", "-"},
    {1, "mnuDividersOn", "Di&viders On"},

    {0, "mnuRoute", "&Route"},
    {1, "mnuMouseWayPoint", "Create by Point && Click at Waypoint"},
    {1, "mnuRouteWaypoints", "&Route Manager"},
    {1, "mnuRouteReverse", "Re&verse Route"},
    {1, "mnuLoadExistingRoute", "&Load Existing Route"},
    {1, "mnuSaveCurrentRoute", "&Save Current Route"},
    {1, "mnuRouteExport", "&Export Route Points as Waypoints"},
    {1, "mnuRouteSep3", "-"},
    {1, "mnurouteclear", "Clear"},
    {1, "mnuRouteSep4", "-"},
    {1, "mnucalcrte", "&Calculate Course for Route"},
    {1, "mnuRouteOptimise", "&Calculate Optimum Route Time"},
    {1, "mnuRouteSep2", "-"},
    {1, "mnuCalcCOG", "Calculate Course Over &Ground (for Speed && Heading)"},
    {1, "mnuCalcMOB", "Course Over Ground (for Object Drifting)"},
    {1, "mnuRouteSep5", "-"},
    {1, "mnuRouteDrag", "Drag Route Point"},
    {1, "mnuRouteSep1", "-"},
    {1, "mnuRouteResults", "&Results"},
    {2, "mnuLastRouteResults", "&Show Last Results"},
    {2, "mnuRouteSep6", "-"},
    {2, "mnuRouteResultsReview", "&Review Calculation History"},
    {2, "mnurouteresultsclear", "&Clear"},

    {0, "mnuAnimate", "Animate"},
    {1, "mnuAnimateStart", "Forward"},
    {1, "AniSep1", "-"},
    {1, "mnuAnimatePause", "Pause"},
    {1, "AniSep2", "-"},
    {1, "mnuAnimateReverse", "Reverse"},
    {1, "AniSep3", "-"},
    {1, "mnuAnimateStop", "Exit Animation"},

    {0, "mnuGPS", "&GPS"},
    {1, "mnuGPSattach", "GPS &Enable"},
    {1, "mnuPosGpsDisconnect", "GPS &Disable"},
    {1, "mnuGPSCentre", "GPS &Find Position on Chart"},
    {1, "mnugpscomment", "Enter GPS &Comment"},
    {1, "mnuGPSUpload", "GPS &Upload"},
    {2, "mnurtegpsupload", "Waypoints from &Route File"},
    {2, "mnugpswaypointupload", "&Waypoint file"},
    {1, "mnugpsdisplay", "GPS &Monitor"},
    {1, "mnuGPSSep1", "-"},
    {1, "mnuLogGPS", "Start Data Recording"},
    {1, "mnuStopGPSDataLog", "Stop Data Recording"},
    {1, "mnuGPSSep2", "-"},
    {1, "mnuGPSReplay", "Replay Log File"},
    {1, "mnuGPSReplayPause", "Pause Log Replay"},
    {1, "mnuGPSReplayHalt", "Halt Log File Replay"},

    {0, "mnuAIS", "&AIS"},
    {1, "mnuDecode21", "Decode Type 21"},
    {1, "mnuAISEnable", "AIS Enable"},
    {1, "mnuAISDisable", "AIS Disable"},
    {1, "mnuAISSep1", "-"},
    {1, "mnuAISTargetList", "&Show AIS Target List"},
    {1, "mnuAISSep2", "-"},
    {1, "mnuShowAISDetails", "Display AIS Target Details (F3 Key toggles individual details)"},
    {1, "mnuShowHistorical", "Display Historical Tracks (F4 Key toggles individual details) "},
    {1, "mnuAISDisplayPredicted", "Display AIS Predicted Track (F5 Key toggles individual details)   "},
    {1, "mnuAISShowHeadVect", "Display AIS Heading Vector (F6 Key toggles individual details)"},
    {1, "mnuAISSep6", "-"},
    {1, "mnuLogAIS", "Start AIS Data Recording"},
    {1, "mnuStopAISDataLog", "Stop AIS Data Recording"},
    {1, "mnuAISSep5", "-"},
    {1, "mnuAISReplay", "Replay Log File"},
    {1, "mnuAISReplayPause", "Pause Log Replay"},
    {1, "mnuAISReplayHalt", "Halt Log File Replay"},

    {0, "mnuPosition", "&Position"},
    {1, "mnuposmanual", "&Manual Entry"},
    {1, "mnutrackoff", "Track Plot &Off"},
    {1, "mnuposmob", "Overboard"},
    {2, "mnuMobrealtime", "&Real Time Plot"},
    {2, "mnuMOBhistPlot", "&Predicted Plot"},
    {1, "mnuposmobcancel", "O'board &Cancel"},

    {0, "mnuTideHt", "&Tide Heights"},
    {1, "mnuTidesCalculate", "Calculate"},

    {0, "mnuWind", "W&ind"},
    {1, "mnuWindEnter", "Wind Conditions"},
    {1, "windsep1", "-"},
    {1, "mnuUserEntered", "&Use Manually Entered Wind Speed && Direction"},
    {1, "windSep3", "-"},
    {1, "mnuSmartMet", "&Use GRIB Wind Speed and Direction"},
    {1, "mnuSailDocs", "&Copy Saildocs Grib Request to Clipboard (This Chart)"},
    {1, "windsep4", "-"},
    {1, "mnuWindGribImport", "&Import from GRIB File"},
    {1, "mnuViewSmartMet", "&View Imported Data"},
    {1, "windSep2", "-"},
    {1, "mnuWindTrueApp", "&True and Apparent"},

    {0, "mnuWaypoints", "&Waypoints"},
    {1, "mnuwaychoose", "&Choose Current File"},
    {1, "mnuGoToWaypoint", "&Locate a Waypoint Mark"},
    {1, "mnuwayedit", "&Waypoint Manager"},
    {1, "mnuWaySeperator1", "-"},
    {1, "mnuwaycopy", "C&opy Between Files"},
    {1, "mnuWaySeperator2", "-"},
    {1, "mnuWayCreateNew", "Create &New File"},
    {1, "mnuWaySeperator3", "-"},
    {1, "mnuWayMouse", "&Mouse Input of Waypoints"},
    {1, "mnuWaySep3", "-"},
    {1, "mnuWaySave", "Save Waypoints As..."},
    {1, "mnuHazardEdit", "Select or Create a Hazard area"},

    {0, "mnuWrecksRoot", "W&recks"},
    {1, "mnuSearchWrecks", "Search Wrecks"},
    {1, "mnuUserWrecks", "User Wrecks"},

    {0, "mnuView", "&View"},
    {1, "mnuViewNormal", "Normal View"},
    {1, "mnuViewSep", "-"},
    {1, "mnuViewNight", "Decrease Brightness (Keyboard F9 Key)"},
    {1, "mnuIncreaseIntensity", "Increase Brightness (Keyboard F10 Key)"},
    {1, "ViewSep1", "-"},
    {1, "mnuShowTidalStreams", "Show/Hide Tidal &Streams (Keyboard S key)"},
    {1, "mnushowTideHeights", "Show/Hide Tidal Height Locations (Keyboard P key)"},
    {1, "mnuShowWaypoints", "&Show/Hide Waypoints (Keyboard W key)"},
    {1, "mnuWindDisplay", "Show/Hide Win&d Grid (Keyboard # key)"},
    {1, "mnuDisplayWindOverRoute", "Show/Hide Wind over Route Waypoints (N key)"},
    {1, "mnuViewVectors", "Show/Hide Course To Steer Construction Vectors"},
    {1, "mnuViewWrecksShow", "Show/Hide Wrecks"},
    {1, "ViewSep2", "-"},
    {1, "mnuViewChartBoundaries", "Show/Hide Chart Boundaries"},
    {1, "mnuSep4", "-"},
    {1, "mnuThumbShow", "Show/Hide Thumbnail"},
    {1, "mnuViewSep10", "-"},
    {1, "mnuShowToolBar", "Show/Hide Toolbar"},

    {0, "mnuConfig", "Configuration"},
    {1, "mnuConfigProgram", "General Settings"},
    {1, "mnuGPSAISConfig", "Instruments (GPS, AIS && Yeoman)"},
    {1, "mnuConfSep1", "-"},
    {1, "mnuConfigMouseAttached", "Mouse Attached (check for touchscreen)"},

    {0, "mnuHelpRoot", "&Help"},
    {1, "mnuHelp", "&Manual"},
    {2, "mnuHelpManual", "Full Manual"},
    {2, "mnuHelpSep4", "-"},
    {2, "mnuHelpOverView", "Overview"},
    {2, "mnuMouseandKeyboard", "Mouse, Keyboard and Touch Screen"},
    {2, "mnuHelpToolBar", "Toolbar"},
    {2, "mnuHelpWaypoints", "Waypoints"},
    {2, "mnuHelpPassagePlanning", "Passage Planning"},
    {2, "mnuHelpPassagePlanDoc", "Creating a Passage Plan Document"},
    {2, "mnuHelGPSAISUseage", "Operation with GPS and AIS"},
    {2, "mnuHelpGPAAISInstall", "GPS and AIS Installation"},
    {2, "mnuHelpWindGribsPolars", "Wind, Gribs and Polar Plots"},
    {1, "mnuHelpGap", "-"},
    {1, "mnuQuickHelp", "Quick Instructions"},
    {1, "mnuHelpSep1", "-"},
    {1, "mnuCommsMonitor", "Comms Ports Diagnostics"},
    {1, "mnuAbout", "About"},
    {1, "mnuUtils", "Utilities"},
    {2, "mnuConverttoGPX", "Convert Existing Waypoints to GPX"},
    {2, "mnuConvertRouteToGPX", "Convert Existing Routes to GPX"},

    {0, "mnuGap", "                       "},
    {0, "mnuTideRollPlus", "   Tides >> "},
    {0, "mnuTideRollMinus", "   << Tides   "},

    {0, "mnuTools", "       Tools"},
    {1, "mnuDiamondsEdit", "Edit Tidal Diamonds"},
    {1, "mnuSaveTidalDiamonds", "Save Tidal Diamonds"},
    {1, "mnuStreamstoCSV", "Streams to CSV"},

    {0, "mnuPopUp", "PopUp"},
    {1, "mnuPUSetCursorPos", "Set Cursor Position"},
    {1, "mnuPUSep10", "-"},
    {1, "mnuZoom", "Zoom"},
    {2, "mnuPUZoomToChart", "To Chart"},
    {2, "mnuPUZoomNextScale", "In a Chart"},
    {2, "mnuPUPrevChart", "Out a Chart"},
    {2, "mnuSep5", "-"},
    {2, "mnuPUZoomRect", "To Rectangle"},
    {2, "mnuPUZoomtoWidth", "To Width"},
    {2, "mnuPUZoomToHeight", "To Height"},
    {2, "mnuZoom10", "100% View (Full Scale)"},
    {2, "mnuPUSep4", "-"},
    {2, "mnuPUZoomIn", "Zoom In"},
    {2, "mnuPUZoomOut", "Zoom Out"},
    {1, "mnuPUSep12", "-"},
    {1, "mnuPURouteAdd", "Add Route Point"},
    {1, "mnupusp2", "-"},
    {1, "mnuPUDivHome", "Dividers Home"},
    {1, "mnuPuSepDiv", "-"},
    {1, "mnuPUDeleteRoutePoint", "Delete Route Point"},
    {1, "mnuPUInsert", "Insert Route Point"},
    {1, "mnuPUSep3", "-"},
    {1, "mnuPUTidalHeightDetails", "Tidal Height Details"},
    {1, "mnuPUTidalStreamDetails", "Tidal Stream Details"},
    {1, "mnuPUSepTides", "-"},
    {1, "mnuPUAISDetails", "AIS Target Details"},
    {1, "mnuWreckDetails", "Wreck/Obstruction Details"},
};
// clang-format on

// Items designed hidden and disabled.
const char *const kDesignedHidden[] = {"mnuoboardtable", "mnuDecode21", "mnuposmob", "mnuposmobcancel"};

// The 28 items HideMenuGroups hides; SetUpMenuStates shows all but the last again.
const char *const kMenuGroups[] = {
    "mnuGPS",          "mnuAIS",           "mnuAnimate",       "mnuWrecksRoot",        "mnuWaypoints",
    "mnuWind",         "mnuGPSAISConfig",  "mnuShowWaypoints", "mnuWindDisplay",       "mnuDisplayWindOverRoute",
    "mnuViewVectors",  "mnuViewWrecksShow", "mnuSelectPrinter", "mnuFileSep1",         "mnuWaySaveCurrent",
    "mnuFileWaySep",   "mnuSaveCOG",       "mnuRootRoute",     "mnuFileDelete",        "FileSep1",
    "mnuExport",       "mnuFileSep6",      "mnuGoogleEarth",   "FilSep2",              "mnuHistoricalTrack",
    "mnuoboardtable",  "FileSep6",         "mnuPosition"};

// The Enabled switch of a menu item, kept apart from its visibility.
const char *const kEnabledSwitch = "velmoraEnabled";

// The four Animate items, which are always enabled or disabled together with the showing or hiding
// of the Animate menu.
const char *const kAnimateItems[] = {"mnuAnimateStart", "mnuAnimatePause", "mnuAnimateReverse", "mnuAnimateStop"};

} // namespace

using namespace chartwindow;

void frmChart::BuildMenus()
{
    // The last menu opened at each level; a row of level n is added to levelMenu[n - 1].
    QMenu *levelMenu[3] = {nullptr, nullptr, nullptr};
    const int count = int(std::size(kMenuTree));
    for (int i = 0; i < count; ++i) {
        const MenuRow &row = kMenuTree[i];
        const QString name = QLatin1String(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        // A row has children when the next row is deeper. mnuFile (0), followed by
        // mnuSelectChartVisually (1), becomes a bar menu. mnuWaySaveCurrent (1), followed by
        // mnuFilWayLoad (2), becomes a submenu of File. mnuFilWayLoad itself becomes a plain item
        // of that submenu. The last row of the table never has children.
        const bool hasChildren = i + 1 < count && kMenuTree[i + 1].level > row.level;
        QAction *action = nullptr;
        if (hasChildren) {
            // The new menu replaces the one kept for its level, so the deeper rows that follow go
            // into it until another menu of the same level is opened.
            QMenu *menu = row.level == 0 ? menuBar()->addMenu(caption) : levelMenu[row.level - 1]->addMenu(caption);
            menu->setObjectName(name);
            levelMenu[row.level] = menu;
            // The menu's own action carries the name and the Enabled switch, so a whole menu can
            // be shown, hidden or disabled by name like a single item.
            action = menu->menuAction();
        } else if (row.level == 0) {
            // A level-0 row without children, such as mnuGap or mnuTideRollPlus, becomes an action
            // on the bar itself.
            action = menuBar()->addAction(caption);
        } else if (caption == QLatin1String("-")) {
            // A separator keeps its name but no text: some styles draw a separator's text as a
            // section title, which would put a "-" beside the line.
            action = levelMenu[row.level - 1]->addSeparator();
        } else {
            action = levelMenu[row.level - 1]->addAction(caption);
        }
        action->setObjectName(name);
        // Every item starts with its Enabled switch true, so MenuEnabled finds a stored value for
        // each one built here.
        action->setProperty(kEnabledSwitch, true);
    }
    // The popup is the QMenu built from the mnuPopUp rows, found by the object name set above.
    m_popup = findChild<QMenu *>(QStringLiteral("mnuPopUp"));
    // The designed-hidden items are both hidden and disabled, so showing one later still leaves it
    // unusable until it is enabled as well.
    for (const char *name : kDesignedHidden) {
        SetMenuVisible(QLatin1String(name), false);
        SetMenuEnabled(QLatin1String(name), false);
    }
}

void frmChart::ConnectCommands()
{
    // Each entry pairs an item name with a member function that takes no arguments. Several names
    // may share one function, as mnuRouteSave and mnuSaveCurrentRoute do.
    const std::pair<const char *, void (frmChart::*)()> commands[] = {
        // Chart time.
        {"mnuselrealtime", &frmChart::mnuselrealtime_Click},
        {"mnudate", &frmChart::mnudate_Click},
        {"mnuTideRollPlus", &frmChart::mnuTideRollPlus_Click},
        {"mnuTideRollMinus", &frmChart::mnuTideRollMinus_Click},
        {"mnuAnimateStart", &frmChart::mnuAnimateStart_Click},
        {"mnuAnimatePause", &frmChart::mnuAnimatePause_Click},
        {"mnuAnimateReverse", &frmChart::mnuAnimateReverse_Click},
        {"mnuAnimateStop", &frmChart::mnuAnimateStop_Click},
        // Mouse, popup and dividers.
        {"mnuPURouteAdd", &frmChart::mnuPURouteAdd_Click},
        {"mnuConfigMouseAttached", &frmChart::mnuConfigMouseAttached_Click},
        {"mnuPUSetCursorPos", &frmChart::mnuPUSetCursorPos_Click},
        {"mnuDividersOn", &frmChart::mnuDividersOn_Click},
        {"mnuPUDivHome", &frmChart::mnuPUDivHome_Click},
        {"mnuPUTidalHeightDetails", &frmChart::ShowTidalHeightAtCursor},
        {"mnuPUTidalStreamDetails", &frmChart::ShowTidalStreamAtCursor},
        {"mnuWreckDetails", &frmChart::ShowWreckAtCursor},
        // Route.
        {"mnurouteclear", &frmChart::mnurouteclear_Click},
        {"mnuRouteDrag", &frmChart::mnuRouteDrag_Click},
        {"mnurouteresultsclear", &frmChart::mnurouteresultsclear_Click},
        {"mnuRouteReverse", &frmChart::mnuRouteReverse_Click},
        {"mnuRouteSave", &frmChart::mnuRouteSave_Click},
        {"mnuSaveCurrentRoute", &frmChart::mnuRouteSave_Click},
        {"mnuRouteWaypoints", &frmChart::mnuRouteWaypoints_Click},
        {"mnuMouseWayPoint", &frmChart::mnuMouseWayPoint_Click},
        {"mnucalcrte", &frmChart::mnucalcrte_Click},
        {"mnuLastRouteResults", &frmChart::mnuLastRouteResults_Click},
        // File, waypoints, wind and help.
        {"mnuSelectChartVisually", &frmChart::mnuSelectChartVisually_Click},
        {"mnuSelectPrinter", &frmChart::mnuSelectPrinter_Click},
        {"mnuFileCOGExport", &frmChart::mnuFileCOGExport_Click},
        {"mnuCOGToGoogle", &frmChart::mnuCOGToGoogle_Click},
        {"mnuremovehistplot", &frmChart::mnuremovehistplot_Click},
        {"mnuGoToWaypoint", &frmChart::mnuGoToWaypoint_Click},
        {"mnuwayedit", &frmChart::mnuwayedit_Click},
        {"mnuWayMouse", &frmChart::mnuWayMouse_Click},
        {"mnuUserEntered", &frmChart::mnuUserEntered_Click},
        {"mnuSmartMet", &frmChart::mnuSmartMet_Click},
        {"mnuSailDocs", &frmChart::mnuSailDocs_Click},
        {"mnuQuickHelp", &frmChart::mnuQuickHelp_Click},
        {"mnuAbout", &frmChart::mnuAbout_Click},
        {"mnuStreamstoCSV", &frmChart::mnuStreamstoCSV_Click},
        // Zoom.
        {"mnuPUZoomIn", &frmChart::mnuPUZoomIn_Click},
        {"mnuPUZoomOut", &frmChart::mnuPUZoomOut_Click},
        {"mnuPUZoomRect", &frmChart::mnuPUZoomRect_Click},
        {"mnuPUZoomtoWidth", &frmChart::mnuPUZoomtoWidth_Click},
        {"mnuPUZoomToHeight", &frmChart::mnuPUZoomToHeight_Click},
        {"mnuPUZoomToChart", &frmChart::mnuPUZoomToChart_Click},
        {"mnuPUZoomNextScale", &frmChart::mnuPUZoomNextScale_Click},
        {"mnuPUPrevChart", &frmChart::mnuPUPrevChart_Click},
        {"mnuZoom10", &frmChart::mnuZoom10_Click},
        // View.
        {"mnuShowTidalStreams", &frmChart::mnuShowTidalStreams_Click},
        {"mnushowTideHeights", &frmChart::mnushowTideHeights_Click},
        {"mnuShowWaypoints", &frmChart::mnuShowWaypoints_Click},
        {"mnuViewChartBoundaries", &frmChart::mnuViewChartBoundaries_Click},
        {"mnuWindDisplay", &frmChart::mnuWindDisplay_Click},
        {"mnuDisplayWindOverRoute", &frmChart::mnuDisplayWindOverRoute_Click},
        {"mnuViewVectors", &frmChart::mnuViewVectors_Click},
        {"mnuViewWrecksShow", &frmChart::ToggleWrecksShown},
        {"mnuThumbShow", &frmChart::mnuThumbShow_Click},
        {"mnuShowToolBar", &frmChart::mnuShowToolBar_Click},
        {"mnuViewNight", &frmChart::mnuViewNight_Click},
        {"mnuIncreaseIntensity", &frmChart::mnuIncreaseIntensity_Click},
        {"mnuViewNormal", &frmChart::mnuViewNormal_Click},
        {"mnuExit", &frmChart::mnuExit_Click},
    };
    // Each handler becomes a closure over this. The init-capture handler = handler copies the
    // structured binding, which a plain lambda capture cannot name before C++20.
    for (const auto &[name, handler] : commands)
        m_commands.insert(QLatin1String(name), [this, handler = handler] { (this->*handler)(); });

    // Items that only open another subsystem's window, and what follows its closing.
    const std::tuple<const char *, const char *, int> windows[] = {
        {"mnuFilWayLoad", "frmLoadWay", AfterRefresh | AfterStatusBar},
        {"mnuwaychoose", "frmLoadWay", AfterRefresh | AfterStatusBar},
        {"mnuFileWayPoints", "frmWaySave", 0},
        {"mnuWaySave", "frmWaySave", 0},
        {"mnuSaveCOG", "frmCOGToWayExport", 0},
        {"mnuLoadExistRoute", "frmRouteLoad", AfterRefresh},
        {"mnuLoadExistingRoute", "frmRouteLoad", AfterRefresh},
        {"mnuExportRoutesCompound", "frmCompoundExport", 0},
        {"mnuFileDelTrack", "frmTrackDelete", 0},
        {"mnuFileWayDelete", "frmdeleteWay", 0},
        {"mnuFileRouteDelete", "frmDeleteRoute", 0},
        {"mnuRouteExportGoogle", "frmGoogleRouteExport", 0},
        {"mnuGoogleTrackExport", "frmGoogleTrackSelect", 0},
        {"mnuWayPtsToGoogle", "frmGoogleWayPtExport", 0},
        {"mnuhistPlot", "frmTrackSelect", 0},
        {"mnuRouteOptimise", "frmRouteOptDeparture", 0},
        {"mnuCalcCOG", "frmCalcCOG", AfterRefresh},
        {"mnuCalcMOB", "frmCalcMOB", AfterRefresh},
        {"mnuRouteResultsReview", "frmroutehistory", 0},
        {"mnurtegpsupload", "frmRouteFileUpload", 0},
        {"mnuTidesCalculate", "frmVelmoraTides", 0},
        {"mnuWindEnter", "frmWind", AfterRefresh},
        {"mnuWindGribImport", "frmGribImport", AfterWindSource | AfterRefresh},
        {"mnuViewSmartMet", "frmViewSmartMet", 0},
        {"mnuWindTrueApp", "frmTrueAppWind", 0},
        {"mnuwaycopy", "frmWayPointCopy", 0},
        {"mnuWayCreateNew", "frmNewWay", AfterStatusBar},
        {"mnuSearchWrecks", "frmWreckFilter", 0},
        {"mnuUserWrecks", "frmUserSites", 0},
        {"mnuConverttoGPX", "frmConvertWayToGPX", 0},
        {"mnuConvertRouteToGPX", "frmConvertRouteToGPX", 0},
        {"mnuDiamondsEdit", "frmEditDiamond", 0},
    };
    for (const auto &[item, window, after] : windows)
        m_commands.insert(QLatin1String(item), [this, window = QLatin1String(window), after = after] {
            OpenAndFollow(window, after);
        });

    // Help items map to document strings kept in HelpDocuments. Each closure copies its document
    // when the command is stored, so later calls do not read through the table's pointers.
    const std::pair<const char *, const QString *> help[] = {
        {"mnuHelpManual", &HelpDocuments::kFullManual},       {"mnuHelpOverView", &HelpDocuments::kOverview},
        {"mnuMouseandKeyboard", &HelpDocuments::kMouseAndKeyboard}, {"mnuHelpToolBar", &HelpDocuments::kToolbar},
        {"mnuHelpWaypoints", &HelpDocuments::kWaypoints},     {"mnuHelGPSAISUseage", &HelpDocuments::kOperationWithGps},
    };
    for (const auto &[item, document] : help)
        m_commands.insert(QLatin1String(item), [this, document = *document] { ShowHelpDocument(document); });

    // The popup's route-point items are the Insert and Delete keys.
    m_commands.insert(QStringLiteral("mnuPUInsert"), [this] {
        // The mouse button state is cleared before the key handler runs, and the handler clears it
        // again itself.
        m_engine->MouseButtonDown = 0;
        oGdViewer_KeyDown(45, 0);
    });
    m_commands.insert(QStringLiteral("mnuPUDeleteRoutePoint"), [this] {
        m_engine->MouseButtonDown = 0;
        oGdViewer_KeyDown(46, 0);
    });

    // Every stored command is tied to its menu item by name. Names with no item are skipped
    // without an error, so a command can exist with no menu entry.
    for (auto command = m_commands.cbegin(); command != m_commands.cend(); ++command) {
        QAction *action = Menu(command.key());
        if (!action)
            continue;
        // For mnuRouteDrag while it is unticked: Qt ticks it, the closure unticks it, the handler
        // reads false, decides to turn dragging on and ticks the item itself.
        connect(action, &QAction::triggered, this, [action, run = command.value()] {
            // A checkable item has ticked or unticked itself before it says so; the commands
            // decide by the tick they found and set it themselves.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            run();
        });
    }
}

void frmChart::HideMenuGroups()
{
    // The 28 groups are hidden together; SetUpMenuStates brings them back once the configuration
    // is applied.
    for (const char *name : kMenuGroups)
        SetMenuVisible(QLatin1String(name), false);
}

void frmChart::SetUpMenuStates()
{
    const ConfigurationRecord &config = Configuration();
    ProgramState &state = State();
    // Every group except mnuPosition is shown again; the position menu stays hidden.
    for (const char *name : kMenuGroups) {
        if (QLatin1String(name) != QLatin1String("mnuPosition"))
            SetMenuVisible(QLatin1String(name), true);
    }
    // The wrecks item is ticked when either wrecks or obstructions are shown, read with On rather
    // than compared with -1.
    SetMenuChecked(QStringLiteral("mnuViewWrecksShow"), On(config.ShowWrecks) || On(config.ShowObstructions));
    SetMenuChecked(QStringLiteral("mnuViewChartBoundaries"), config.ShowChartBoundaries == -1);
    SetMenuChecked(QStringLiteral("mnuShowTidalStreams"), config.ShowTidalStreams == 1.0f);
    // The construction vector flag follows the configuration, but is forced off below when tidal
    // streams are not in use.
    state.ConstructionVectorsShown = config.ShowConstructionVectors;
    SetMenuChecked(QStringLiteral("mnuViewVectors"), config.ShowConstructionVectors == -1);

    const bool streams = config.UseTidalStreams == -1;
    if (!streams)
        state.ConstructionVectorsShown = 0;
    // The tide roll buttons, route optimising and the stream switch are shown only with tidal
    // streams in use.
    for (const char *name : {"mnuTideRollPlus", "mnuTideRollMinus", "mnuRouteOptimise", "mnuShowTidalStreams"})
        SetMenuVisible(QLatin1String(name), streams);

    // In the popup the divider separator stays hidden while Dividers Home is shown.
    SetMenuVisible(QStringLiteral("mnuPuSepDiv"), false);
    SetMenuVisible(QStringLiteral("mnuPUDivHome"), true);

    // AIS starts with Enable usable and Disable greyed out; both GPS data logging items start
    // disabled.
    SetMenuEnabled(QStringLiteral("mnuAISDisable"), false);
    SetMenuEnabled(QStringLiteral("mnuAISEnable"), true);
    SetMenuEnabled(QStringLiteral("mnuStopGPSDataLog"), false);
    SetMenuEnabled(QStringLiteral("mnuLogGPS"), false);
    SetMenuChecked(QStringLiteral("mnushowTideHeights"), config.ShowTidePorts == -1);
    SetMenuChecked(QStringLiteral("mnuConfigMouseAttached"), config.MouseAttached == -1);
    if (config.ShowAISDetails == -1)
        SetMenuChecked(QStringLiteral("mnuShowAISDetails"), true);

    // One wind source item is ticked: manual entry when UserEnteredWind is -1, GRIB for any other
    // value.
    if (config.UserEnteredWind == -1)
        SetMenuChecked(QStringLiteral("mnuUserEntered"), true);
    else
        SetMenuChecked(QStringLiteral("mnuSmartMet"), true);
    // A ShowWindGrid of -1 ticks the grid item and 0 unticks it; any other value leaves the tick
    // as it was.
    if (config.ShowWindGrid == -1)
        SetMenuChecked(QStringLiteral("mnuWindDisplay"), true);
    else if (config.ShowWindGrid == 0)
        SetMenuChecked(QStringLiteral("mnuWindDisplay"), false);
    SetMenuChecked(QStringLiteral("mnuDisplayWindOverRoute"), config.ShowWindOnRoute == -1);
    // ShowWaypoints is compared as a float with 1.0, like the stream switch.
    SetMenuChecked(QStringLiteral("mnuShowWaypoints"), config.ShowWaypoints == 1.0f);

    // These items need a GPS or AIS connection, a replay or a running log, and all of them start
    // disabled; only AIS replay is enabled after them.
    for (const char *name : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre",
                             "mnutrackoff", "mnuShowAISDetails", "mnuAISDisable", "mnuAISTargetList",
                             "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect", "mnuStopAISDataLog",
                             "mnuLogAIS", "mnuAISReplayHalt", "mnuAISReplayPause", "mnuGPSReplayPause",
                             "mnuGPSReplayHalt"})
        SetMenuEnabled(QLatin1String(name), false);
    SetMenuEnabled(QStringLiteral("mnuAISReplay"), true);

    // NMEA logging and log replay start off, and the log path is cleared, which matches the
    // disabled logging and replay items above.
    state.NMEALoggingOn = 0;
    state.NMEALogFilePath.clear();
    state.LogReplayOn = 0;
    // DisableRouteMenus enables mnuCalcCOG, and the two calls below then disable and hide it, so
    // their order matters: moving them before DisableRouteMenus would leave course over ground
    // enabled.
    DisableRouteMenus();
    // AnimateMenusEnable shows the Animate menu with all four of its items enabled.
    AnimateMenusEnable();

    SetMenuEnabled(QStringLiteral("mnuCalcCOG"), false);
    SetMenuVisible(QStringLiteral("mnuCalcCOG"), false);
    SetMenuVisible(QStringLiteral("mnuUserWrecks"), true);

    // The route list and the wrecks opener are placed after all the menu states are set.
    PlaceRouteListOnStrip();
    SetWrecksOpenerVisible();
}

void frmChart::FinishMenuSetUp()
{
    // These hide the AIS menus and several help items, including mnuRouteOptimise, which
    // SetUpMenuStates shows when streams are in use; whichever of the two methods runs later
    // decides.
    for (const char *name : {"mnuPUAISDetails", "mnuAIS", "mnuHelpGPAAISInstall", "mnuHelpWindGribsPolars",
                             "mnuRouteOptimise", "mnuHelpPassagePlanning", "mnuCommsMonitor", "mnuHelpPassagePlanDoc"})
        SetMenuVisible(QLatin1String(name), false);
    // The instrument and help captions drop AIS, to match the hidden AIS menu.
    SetMenuCaption(QStringLiteral("mnuGPSAISConfig"), QStringLiteral("Instruments (GPS)"));
    SetMenuCaption(QStringLiteral("mnuHelGPSAISUseage"), QStringLiteral("Operation with GPS"));
    // The mouse item is ticked and captioned from MouseAttached, read with On. With touch input,
    // the popup's Set Cursor Position item and its separator are shown.
    const bool mouse = On(Configuration().MouseAttached);
    SetMenuChecked(QStringLiteral("mnuConfigMouseAttached"), mouse);
    SetMenuCaption(QStringLiteral("mnuConfigMouseAttached"), mouse ? QStringLiteral("Mouse in Use (Click for Touch Input)")
                                                                   : QStringLiteral("Touch Input (Click for Mouse Input)"));
    SetMenuVisible(QStringLiteral("mnuPUSetCursorPos"), !mouse);
    SetMenuVisible(QStringLiteral("mnuPUSep10"), !mouse);
}

// ---------------------------------------------------------------- menus

void frmChart::EnableRouteMenus()
{
    // These are the items that a laid route makes usable: save, calculation, optimising, route
    // upload and results.
    for (const char *name :
         {"mnuRouteSave", "mnucalcrte", "mnuCalcCOG", "mnuRouteOptimise", "mnurtegpsupload", "mnuRouteResults"})
        SetMenuEnabled(QLatin1String(name), true);
}

void frmChart::DisableRouteMenus()
{
    // mnuCalcCOG stays enabled without a route, which ResetRoute also relies on.
    for (const char *name : {"mnuRouteSave", "mnucalcrte", "mnuRouteOptimise", "mnuRouteResults"})
        SetMenuEnabled(QLatin1String(name), false);
    SetMenuEnabled(QStringLiteral("mnuCalcCOG"), true);
}

void frmChart::AnimateMenusEnable()
{
    SetMenuVisible(QStringLiteral("mnuAnimate"), true);
    for (const char *name : kAnimateItems)
        SetMenuEnabled(QLatin1String(name), true);
}

void frmChart::AnimateMenusDisable()
{
    SetMenuVisible(QStringLiteral("mnuAnimate"), false);
    for (const char *name : kAnimateItems)
        SetMenuEnabled(QLatin1String(name), false);
    // Hiding the menu also clears the pause, stops the animation timer and resets the direction
    // and the step, so a later start begins from step 0.
    ProgramState &state = State();
    state.AnimationPaused = 0;
    SetTimerEnabled(ChartTimer::TimerAnimate, false);
    state.AnimationDirection = 0;
    state.AnimationStep = 0;
}

void frmChart::SetMenuVisible(const QString &name, bool visible)
{
    // The setters ignore unknown names, because the lookup then gives no item.
    if (auto *item = Menu(name))
        item->setVisible(visible);
}

void frmChart::SetMenuEnabled(const QString &name, bool enabled)
{
    // The switch is stored beside Qt's own enabled state, so MenuEnabled can report it while the
    // item is hidden.
    if (auto *item = Menu(name)) {
        item->setProperty(kEnabledSwitch, enabled);
        item->setEnabled(enabled);
    }
}

void frmChart::SetMenuChecked(const QString &name, bool checked)
{
    if (auto *item = Menu(name)) {
        // Qt applies setChecked only to a checkable action, so any item ticked or unticked through
        // here becomes checkable.
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

void frmChart::SetMenuCaption(const QString &name, const QString &caption)
{
    if (auto *item = Menu(name))
        item->setText(caption);
}

bool frmChart::MenuVisible(const QString &name) const
{
    const auto *item = Menu(name);
    // An unknown name reports false.
    return item && item->isVisible();
}

bool frmChart::MenuEnabled(const QString &name) const
{
    // A hidden QAction reports itself disabled; a menu item keeps its Enabled switch apart from
    // its visibility, so the switch is kept beside the action.
    const auto *item = Menu(name);
    if (!item)
        return false;
    const QVariant enabled = item->property(kEnabledSwitch);
    // An item with no stored switch falls back to Qt's enabled state; every item BuildMenus makes
    // has one.
    return enabled.isValid() ? enabled.toBool() : item->isEnabled();
}

bool frmChart::MenuChecked(const QString &name) const
{
    const auto *item = Menu(name);
    // An unknown name reads as unticked, which the toggle commands then take as a request to
    // switch on.
    return item && item->isChecked();
}

QString frmChart::MenuCaption(const QString &name) const
{
    const auto *item = Menu(name);
    // An unknown name gives an empty caption.
    return item ? item->text() : QString();
}

} // namespace velmora
