#include "mainwindow/frmChart.h"

#include "chart/ChartEngine.h"
#include "chart/ChartThumbnail.h"
#include "chart/ChartView.h"
#include "chart/Diamond.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "core/Calendar.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "core/ProgramState.h"
#include "core/RegApi.h"
#include "core/StartupValues.h"
#include "mainwindow/ChartWindowModel.h"
#include "overlays/OverlayPainters.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "routefiles/GpxModel.h"
#include "routefiles/RouteModel.h"
#include "routefiles/WaypointFile.h"
#include "routefiles/frmRouteSave.h"
#include "settings/ConfigurationRecord.h"
#include "settings/FirstRunSetup.h"
#include "tides/HarmonicConstants.h"
#include "tides/RefPortCurves.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <cmath>
#include <exception>

namespace velmora {

namespace {

const QString kTitle = QStringLiteral("Velmora");

// Twips at the 96-dpi scale the window was designed in.
constexpr int kTwipsPerPixel = 15;
int Px(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

// A step of the load or of a handler that fails is passed over; the next one runs.
template <typename F>
void Step(F &&step)
{
    try {
        step();
    } catch (const std::exception &) {
    }
}

bool On(int16_t flag)
{
    return flag != 0;
}

// One row of the menu tree: level 0 a bar item, 1 an item of its menu, 2 of a submenu.
struct MenuRow {
    int level;
    const char *name;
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

const char *const kAnimateItems[] = {"mnuAnimateStart", "mnuAnimatePause", "mnuAnimateReverse", "mnuAnimateStop"};

} // namespace

frmChart::frmChart(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(kTitle);
    BuildControls();
    BuildMenus();
    ConnectCommands();
    SetChart(this);
}

frmChart::~frmChart()
{
    // Never leave Chart() pointing at a destroyed window.
    if (&Chart() == this)
        SetChart(nullptr);
}

// ---------------------------------------------------------------- controls and menus

void frmChart::BuildControls()
{
    auto *surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("ChartSurface"));
    setCentralWidget(surface);

    m_view = new ChartView(surface);
    m_view->setObjectName(QStringLiteral("oGdViewer"));
    m_thumbnail = new ChartThumbnail(surface);
    m_thumbnail->setObjectName(QStringLiteral("GdViewer2"));
    m_engine = new ChartEngine(m_view, m_thumbnail, this);
    InstallOverlayPainters(*m_engine);

    m_strip = new QWidget(surface);
    m_strip->setObjectName(QStringLiteral("Picture1"));
    m_strip->setAutoFillBackground(true);
    m_strip->installEventFilter(this);
    m_strip->resize(Px(4410), 400);
    m_cursorPanel = new QLabel(m_strip);
    m_cursorPanel->setObjectName(QStringLiteral("lblCursorInfo"));
    m_cursorPanel->setGeometry(2, 2, m_strip->width() - 4, 52);
    m_cursorPanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cursorPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *route = new QComboBox(m_strip);
    route->setObjectName(QStringLiteral("cmbRoute"));
    route->setEditable(true);
    route->setGeometry(2, 60, m_strip->width() - 4, route->sizeHint().height());
    route->setEditText(QStringLiteral("RouteDetails"));
    auto *frame = new QFrame(m_strip);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(2, 100, m_strip->width() - 4, 120);
    auto *gps = new QLabel(frame);
    gps->setObjectName(QStringLiteral("lblGPS"));
    gps->setGeometry(2, 2, frame->width() - 4, 116);
    auto *mob = new QLabel(m_strip);
    mob->setObjectName(QStringLiteral("lblMOB"));
    mob->setGeometry(2, 224, m_strip->width() - 4, 20);

    m_showToolbar = new QPushButton(QStringLiteral(">"), surface);
    m_showToolbar->setObjectName(QStringLiteral("cmdShowToolBar"));
    m_showToolbar->resize(24, 24);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    for (int i = 0; i < 5; ++i) {
        m_panels[size_t(i)] = new QLabel(bar);
        m_panels[size_t(i)]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        m_panels[size_t(i)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(m_panels[size_t(i)]);
    }
    auto *progress = new QProgressBar(surface);
    progress->setObjectName(QStringLiteral("ProgressBar1"));
    progress->hide();

    // The designed intervals; all off until their commands start them.
    const std::pair<ChartTimer, int> timers[] = {{ChartTimer::Timer1, 100},
                                                 {ChartTimer::CommsTimer, 750},
                                                 {ChartTimer::ReplayTimer, 200},
                                                 {ChartTimer::TimerAnimate, 500}};
    for (const auto &[kind, interval] : timers) {
        auto *timer = new QTimer(this);
        timer->setObjectName(TimerName(kind));
        timer->setInterval(interval);
    }
    connect(Timer(ChartTimer::Timer1), &QTimer::timeout, this, &frmChart::Timer1_Timer);

    connect(m_view, &ChartView::MouseDown, this, &frmChart::oGdViewer_MouseDown);
    connect(m_view, &ChartView::MouseMove, this, &frmChart::oGdViewer_MouseMove);
    connect(m_view, &ChartView::MouseUp, this, &frmChart::oGdViewer_MouseUp);
    connect(m_view, &ChartView::KeyDown, this, [this](int key, int shift) {
        if (const int code = VirtualKeyOf(key, shift))
            oGdViewer_KeyDown(code, shift);
    });
}

void frmChart::BuildMenus()
{
    QMenu *levelMenu[3] = {nullptr, nullptr, nullptr};
    const int count = int(std::size(kMenuTree));
    for (int i = 0; i < count; ++i) {
        const MenuRow &row = kMenuTree[i];
        const QString name = QLatin1String(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        const bool hasChildren = i + 1 < count && kMenuTree[i + 1].level > row.level;
        QAction *action = nullptr;
        if (hasChildren) {
            QMenu *menu = row.level == 0 ? menuBar()->addMenu(caption) : levelMenu[row.level - 1]->addMenu(caption);
            menu->setObjectName(name);
            levelMenu[row.level] = menu;
            action = menu->menuAction();
        } else if (row.level == 0) {
            action = menuBar()->addAction(caption);
        } else {
            action = levelMenu[row.level - 1]->addAction(caption);
            action->setSeparator(caption == QLatin1String("-"));
        }
        action->setObjectName(name);
        action->setProperty(kEnabledSwitch, true);
    }
    m_popup = findChild<QMenu *>(QStringLiteral("mnuPopUp"));
    for (const char *name : kDesignedHidden) {
        SetMenuVisible(QLatin1String(name), false);
        SetMenuEnabled(QLatin1String(name), false);
    }
}

void frmChart::ConnectCommands()
{
    const std::pair<const char *, void (frmChart::*)()> commands[] = {
        {"mnuselrealtime", &frmChart::mnuselrealtime_Click},
        {"mnudate", &frmChart::mnudate_Click},
        {"mnuPURouteAdd", &frmChart::mnuPURouteAdd_Click},
        {"mnuConfigMouseAttached", &frmChart::mnuConfigMouseAttached_Click},
        {"mnuPUSetCursorPos", &frmChart::mnuPUSetCursorPos_Click},
        {"mnuDividersOn", &frmChart::mnuDividersOn_Click},
        {"mnuPUDivHome", &frmChart::mnuPUDivHome_Click},
        {"mnurouteclear", &frmChart::mnurouteclear_Click},
        {"mnuRouteDrag", &frmChart::mnuRouteDrag_Click},
        {"mnurouteresultsclear", &frmChart::mnurouteresultsclear_Click},
        {"mnuRouteReverse", &frmChart::mnuRouteReverse_Click},
        {"mnuRouteSave", &frmChart::mnuRouteSave_Click},
        {"mnuSaveCurrentRoute", &frmChart::mnuRouteSave_Click},
        {"mnuRouteWaypoints", &frmChart::mnuRouteWaypoints_Click},
        {"mnuExit", &frmChart::mnuExit_Click},
    };
    for (const auto &[name, handler] : commands) {
        if (QAction *action = Menu(QLatin1String(name)))
            connect(action, &QAction::triggered, this, handler);
    }
    // The popup's route-point items are the Insert and Delete keys.
    if (QAction *insert = Menu(QStringLiteral("mnuPUInsert")))
        connect(insert, &QAction::triggered, this, [this] {
            m_engine->MouseButtonDown = 0;
            oGdViewer_KeyDown(45, 0);
        });
    if (QAction *remove = Menu(QStringLiteral("mnuPUDeleteRoutePoint")))
        connect(remove, &QAction::triggered, this, [this] {
            m_engine->MouseButtonDown = 0;
            oGdViewer_KeyDown(46, 0);
        });
}

QAction *frmChart::Menu(const QString &name) const
{
    return findChild<QAction *>(name);
}

void frmChart::TriggerMenu(const QString &name)
{
    if (QAction *item = Menu(name))
        item->trigger();
}

QTimer *frmChart::Timer(ChartTimer timer) const
{
    return findChild<QTimer *>(TimerName(timer));
}

QComboBox *frmChart::RouteList() const
{
    return findChild<QComboBox *>(QStringLiteral("cmbRoute"));
}

// ---------------------------------------------------------------- start-up

void frmChart::Form_Load(const Folders &folders)
{
    m_folders = folders;
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();

    // 1. The shared lists with one empty element each.
    ClearRoute(RouteLegs());
    ResetWaypointList(ChartGpxSet().waypoints);
    PortList() = QList<PortListEntry>{PortListEntry{}};
    state.RepaintEnabled = -1;

    // 2-4. Frame, toolbar strip, first menu set-up.
    Step([&] {
        SetGpsDetailsVisible(false);
        m_windowsMajorAbove4 = -1;
        m_strip->resize(Px(4410), m_strip->height());
    });
    Step([&] {
        HideMenuGroups();
        SetMenuVisible(QStringLiteral("mnuHazardEdit"), false);
        SetMenuVisible(QStringLiteral("mnuTools"), false);
        QPalette grey = m_strip->palette();
        grey.setColor(QPalette::Window, QColor(224, 224, 224));
        for (const char *name : {"Picture1", "cmbRoute", "lblGPS", "lblMOB", "Frame1"}) {
            if (auto *control = findChild<QWidget *>(QLatin1String(name))) {
                control->setAutoFillBackground(true);
                control->setPalette(grey);
            }
        }
        SetMenuVisible(QStringLiteral("mnuPopUp"), false);
    });

    // 5. Settings.
    Step([&] { FirstRunSetup({folders.appDataFolder, folders.programFolder, Startup().DataFolder}); });
    const ConfigurationRecord &config = Configuration();

    // 6. Window size, progress bar and the toolbar item.
    Step([&] {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            resize(available.width(), int(0.9 * available.height()));
        }
        if (auto *progress = findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))) {
            progress->hide();
            progress->move((width() - progress->width()) / 2, height() / 2);
        }
        SetMenuChecked(QStringLiteral("mnuShowToolBar"), On(config.ShowToolbar));
        SetMenuCaption(QStringLiteral("mnuShowToolBar"), QStringLiteral("Show Toolbar"));
    });

    // 7. Shown from here on, then laid out.
    show();
    m_brightnessLevel = 100;
    Step([&] { LayoutControls(); });

    // 8. The folder that holds the program folder.
    Step([&] {
        RegWriteString(RegistryRoot::LocalMachine, QStringLiteral("Software\\Velmora"), QStringLiteral("InstallPath"),
                       InstallPathFor(folders.programFolder));
    });

    // 10. Chart time := the present.
    Step([&] {
        const QDateTime now = PresentTime();
        ClockTimeCapture(state, now);
        state.TodayDayOfYear = state.SelectedDayOfYear;
        state.TodayYear = state.SelectedYear;
        state.SelectedJulianDay = state.NowJulianDay;
    });

    // 11. Menus.
    Step([&] {
        SetMenuChecked(QStringLiteral("mnuViewChartBoundaries"), On(config.ShowChartBoundaries));
        SetUpMenuStates();
        FinishMenuSetUp();
        AnimateMenusDisable();
        SetMenuChecked(QStringLiteral("mnuThumbShow"), true);
    });

    // 12. Waypoints.
    Step([&] { LoadWaypointFile(); });
    SetMenuEnabled(QStringLiteral("mnuGap"), false);

    // 13. The sea area's data; each loader reports its own failures.
    Step([&] { ReadChartsTable(); });
    Step([&] { ReadChartSettings(); });
    Step([&] { ReadDiamondsTable(); });
    Step([&] { ListDiamondRefPorts(); });
    Step([&] { InitialiseTides(folders.programFolder, RefPortList()); });
    Step([&] {
        if (const auto &update = ChartWindowServices().UpdateRefPortStates)
            update(On(state.TimeSetByUser), state.SelectedTimeOfDay);
    });
    Step([&] { LoadPortsFile(folders.programFolder); });
    Step([&] { LoadWrecksForDisplay(); });
    Step([&] { ReadVesselTypes(); });
    Step([&] {
        if (const auto &load = ChartWindowServices().LoadUserSites)
            load();
    });

    // 14. Window state and the clock.
    Step([&] {
        const QDateTime now = PresentTime();
        state.TodayDayOfYear = int16_t(now.date().dayOfYear());
        state.TodayYear = int16_t(now.date().year());
        window.MouseMode = MouseModeStarting;
        state.DividersOn = 0;
        state.LastCalculationKind = 0;
        SingleLeg().LegSpeed = config.VesselSpeed;
        state.SelectedTimeOfDay = Single(now.time().hour() + now.time().minute() / 60.0);
        window.SavedTime = {state.SelectedDayOfYear, state.SelectedYear, state.SelectedMonth,
                            state.SelectedDay, state.SelectedTimeOfDay, 0, 0};
        Timer1Routine();
        SetTimerInterval(ChartTimer::Timer1, 1000);
        SetTimerEnabled(ChartTimer::Timer1, true);
        UpdateCaption();
    });

    // 15. Route state.
    window.MouseMode = MouseModeRouteCreation;
    window.SavedTime = {state.SelectedDayOfYear, state.SelectedYear, state.SelectedMonth,
                        state.SelectedDay, state.SelectedTimeOfDay, state.TimeSetByUser, 0};
    m_engine->ViewAreaRestored = 0;
    ClearCogTrack(CogTrack());
    state.ShowCogTrack = -1;

    // 16. The chart image; the engine restores the stored view (or 50 %) when it loads.
    Step([&] {
        if (m_engine->DrawChart()) {
            m_showToolbar->move(m_view->width() - int(1.25 * m_showToolbar->width()), Px(50));
            m_showToolbar->setVisible(!On(config.ShowToolbar));
            m_strip->setVisible(On(config.ShowToolbar));
            state.ChartZoom = Single(m_view->Zoom());
        }
    });

    // 17. Status bar.
    Step([&] {
        const double fractions[5] = {0.3, 0.25, 0.15, 0.1, 0.1};
        for (int i = 0; i < 5; ++i)
            m_panels[size_t(i)]->setFixedWidth(int(width() * fractions[i]));
        UpdateStatusBar();
    });

    // 18. The centre of the view is the marked point.
    Step([&] {
        ConfigurationRecord &record = Configuration();
        record.CursorX = m_view->viewport()->width() / 2;
        record.CursorY = m_view->viewport()->height() / 2;
        if (m_view->HasImage()) {
            const QPoint image = m_view->ViewerToImage(QPoint(record.CursorX, record.CursorY));
            state.MarkedPoint = {YToLat(image.y()), XToLon(image.x())};
        }
        RefreshChart();
    });

    // 19.
    m_showToolbar->raise();
}

void frmChart::HideMenuGroups()
{
    for (const char *name : kMenuGroups)
        SetMenuVisible(QLatin1String(name), false);
}

void frmChart::SetUpMenuStates()
{
    const ConfigurationRecord &config = Configuration();
    ProgramState &state = State();
    for (const char *name : kMenuGroups) {
        if (QLatin1String(name) != QLatin1String("mnuPosition"))
            SetMenuVisible(QLatin1String(name), true);
    }
    SetMenuChecked(QStringLiteral("mnuViewWrecksShow"), On(config.ShowWrecks) || On(config.ShowObstructions));
    SetMenuChecked(QStringLiteral("mnuViewChartBoundaries"), config.ShowChartBoundaries == -1);
    SetMenuChecked(QStringLiteral("mnuShowTidalStreams"), config.ShowTidalStreams == 1.0f);
    state.ConstructionVectorsShown = config.ShowConstructionVectors;
    SetMenuChecked(QStringLiteral("mnuViewVectors"), config.ShowConstructionVectors == -1);

    const bool streams = config.UseTidalStreams == -1;
    if (!streams)
        state.ConstructionVectorsShown = 0;
    for (const char *name : {"mnuTideRollPlus", "mnuTideRollMinus", "mnuRouteOptimise", "mnuShowTidalStreams"})
        SetMenuVisible(QLatin1String(name), streams);

    SetMenuVisible(QStringLiteral("mnuPuSepDiv"), false);
    SetMenuVisible(QStringLiteral("mnuPUDivHome"), true);

    SetMenuEnabled(QStringLiteral("mnuAISDisable"), false);
    SetMenuEnabled(QStringLiteral("mnuAISEnable"), true);
    SetMenuEnabled(QStringLiteral("mnuStopGPSDataLog"), false);
    SetMenuEnabled(QStringLiteral("mnuLogGPS"), false);
    SetMenuChecked(QStringLiteral("mnushowTideHeights"), config.ShowTidePorts == -1);
    SetMenuChecked(QStringLiteral("mnuConfigMouseAttached"), config.MouseAttached == -1);
    if (config.ShowAISDetails == -1)
        SetMenuChecked(QStringLiteral("mnuShowAISDetails"), true);

    if (config.UserEnteredWind == -1)
        SetMenuChecked(QStringLiteral("mnuUserEntered"), true);
    else
        SetMenuChecked(QStringLiteral("mnuSmartMet"), true);
    if (config.ShowWindGrid == -1)
        SetMenuChecked(QStringLiteral("mnuWindDisplay"), true);
    else if (config.ShowWindGrid == 0)
        SetMenuChecked(QStringLiteral("mnuWindDisplay"), false);
    SetMenuChecked(QStringLiteral("mnuDisplayWindOverRoute"), config.ShowWindOnRoute == -1);
    SetMenuChecked(QStringLiteral("mnuShowWaypoints"), config.ShowWaypoints == 1.0f);

    for (const char *name : {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre",
                             "mnutrackoff", "mnuShowAISDetails", "mnuAISDisable", "mnuAISTargetList",
                             "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect", "mnuStopAISDataLog",
                             "mnuLogAIS", "mnuAISReplayHalt", "mnuAISReplayPause", "mnuGPSReplayPause",
                             "mnuGPSReplayHalt"})
        SetMenuEnabled(QLatin1String(name), false);
    SetMenuEnabled(QStringLiteral("mnuAISReplay"), true);

    state.NMEALoggingOn = 0;
    state.NMEALogFilePath.clear();
    state.LogReplayOn = 0;
    DisableRouteMenus();
    AnimateMenusEnable();

    SetMenuEnabled(QStringLiteral("mnuCalcCOG"), false);
    SetMenuVisible(QStringLiteral("mnuCalcCOG"), false);
    SetMenuVisible(QStringLiteral("mnuUserWrecks"), true);
}

void frmChart::FinishMenuSetUp()
{
    for (const char *name : {"mnuPUAISDetails", "mnuAIS", "mnuHelpGPAAISInstall", "mnuHelpWindGribsPolars",
                             "mnuRouteOptimise", "mnuHelpPassagePlanning", "mnuCommsMonitor", "mnuHelpPassagePlanDoc"})
        SetMenuVisible(QLatin1String(name), false);
    SetMenuCaption(QStringLiteral("mnuGPSAISConfig"), QStringLiteral("Instruments (GPS)"));
    SetMenuCaption(QStringLiteral("mnuHelGPSAISUseage"), QStringLiteral("Operation with GPS"));
    const bool mouse = On(Configuration().MouseAttached);
    SetMenuChecked(QStringLiteral("mnuConfigMouseAttached"), mouse);
    SetMenuCaption(QStringLiteral("mnuConfigMouseAttached"), mouse ? QStringLiteral("Mouse in Use (Click for Touch Input)")
                                                                   : QStringLiteral("Touch Input (Click for Mouse Input)"));
    SetMenuVisible(QStringLiteral("mnuPUSetCursorPos"), !mouse);
    SetMenuVisible(QStringLiteral("mnuPUSep10"), !mouse);
}

void frmChart::LayoutControls()
{
    Form_Resize();
    if (auto *list = RouteList())
        list->move(list->x(), Px(600));
}

void frmChart::Form_Resize()
{
    // Laid out in the central area: the menu bar and the status bar are the window's own.
    const bool toolbar = On(Configuration().ShowToolbar);
    const QWidget *surface = centralWidget();
    const int w = surface->width();
    const int h = surface->height();
    m_strip->move(m_strip->x(), 0);
    m_strip->setVisible(toolbar);
    const int viewWidth = std::max(0, toolbar ? w - m_strip->width() - Px(100) : w - Px(100));
    m_view->setGeometry(0, 0, viewWidth, std::max(0, h));
    m_thumbnail->move(0, 0);
    m_thumbnail->raise();
    m_strip->setGeometry(w - m_strip->width(), 0, m_strip->width(), m_view->height());
    RefreshChart();
    m_showToolbar->move(m_view->width() - int(1.25 * m_showToolbar->width()), Px(50));
    m_showToolbar->setVisible(!toolbar);
    m_showToolbar->raise();
}

void frmChart::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Step([&] { Form_Resize(); });
}

// ---------------------------------------------------------------- status bar, caption, route list

void frmChart::SetStatusPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= 5)
        m_panels[size_t(panel - 1)]->setText(text);
}

QString frmChart::StatusPanelText(int panel) const
{
    return panel >= 1 && panel <= 5 ? m_panels[size_t(panel - 1)]->text() : QString();
}

void frmChart::UpdateStatusBar()
{
    const ProgramState &state = State();
    const ChartWindowState &window = ChartWindow();
    const ConfigurationRecord &config = Configuration();
    const QString waypoints = WaypointFileText(config.WaypointFileName.text());
    if (const auto mode = StatusModeText(state, window.MouseMode))
        SetStatusPanelText(1, *mode);

    const QList<ChartRecord> &catalogue = ChartCatalogue();
    if (catalogue.isEmpty()) {
        // Nothing to name the chart by: the remaining panels keep their texts.
        return;
    }
    const ChartRecord &entry = catalogue[CatalogueIndexOfPath(catalogue, config.ChartPath.text())];
    SetStatusPanelText(2, ChartInUseText(entry));
    SetStatusPanelText(3, waypoints);
    if (window.RouteDistance > 0)
        SetStatusPanelText(4, RouteLengthText(window.RouteDistance));
    SetStatusPanelText(5, QString());
    SetStatusPanelText(5, ChartIssuedText(CurrentChart().issueDate));
}

void frmChart::UpdateCaption()
{
    if (State().LogReplayOn)
        return;
    setWindowTitle(CaptionText(State()));
}

void frmChart::UpdateRouteCombo()
{
    QComboBox *list = RouteList();
    if (!list)
        return;
    list->clear();
    const QList<RouteLeg> &legs = RouteLegs();
    if (legs.size() < 2) {
        list->setEditText(QString());
        return;
    }
    list->addItems(RouteComboLines(legs));
    list->setEditText(RouteComboText(legs));
}

void frmChart::RouteReplaced()
{
    ChartWindowState &window = ChartWindow();
    window.RoutePointCount = int16_t(RoutePointCount(RouteLegs()));
    window.RouteSize = window.RoutePointCount;
    window.RouteDistance = RouteDistance(RouteLegs());
    SetRouteListVisible(true);
}

void frmChart::SetRouteListVisible(bool visible)
{
    if (auto *list = RouteList())
        list->setVisible(visible);
}

void frmChart::SetRouteListEnabled(bool enabled)
{
    if (auto *list = RouteList())
        list->setEnabled(enabled);
}

void frmChart::ClearRouteList()
{
    if (auto *list = RouteList()) {
        list->clear();
        list->clearEditText();
    }
}

void frmChart::AddRouteListItem(const QString &text)
{
    if (auto *list = RouteList())
        list->addItem(text);
}

void frmChart::InsertRouteListItem(int index, const QString &text)
{
    if (auto *list = RouteList())
        list->insertItem(index, text);
}

void frmChart::RemoveRouteListItem(int index)
{
    if (auto *list = RouteList())
        list->removeItem(index);
}

void frmChart::SetRouteListIndex(int index)
{
    if (auto *list = RouteList())
        list->setCurrentIndex(index);
}

QString frmChart::RouteListText() const
{
    const auto *list = RouteList();
    return list ? list->currentText() : QString();
}

void frmChart::SetRouteListText(const QString &text)
{
    if (auto *list = RouteList())
        list->setEditText(text);
}

// ---------------------------------------------------------------- menus

void frmChart::EnableRouteMenus()
{
    for (const char *name :
         {"mnuRouteSave", "mnucalcrte", "mnuCalcCOG", "mnuRouteOptimise", "mnurtegpsupload", "mnuRouteResults"})
        SetMenuEnabled(QLatin1String(name), true);
}

void frmChart::DisableRouteMenus()
{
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
    ProgramState &state = State();
    state.AnimationPaused = 0;
    SetTimerEnabled(ChartTimer::TimerAnimate, false);
    state.AnimationDirection = 0;
    state.AnimationStep = 0;
}

void frmChart::SetMenuVisible(const QString &name, bool visible)
{
    if (auto *item = Menu(name))
        item->setVisible(visible);
}

void frmChart::SetMenuEnabled(const QString &name, bool enabled)
{
    if (auto *item = Menu(name)) {
        item->setProperty(kEnabledSwitch, enabled);
        item->setEnabled(enabled);
    }
}

void frmChart::SetMenuChecked(const QString &name, bool checked)
{
    if (auto *item = Menu(name)) {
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
    return enabled.isValid() ? enabled.toBool() : item->isEnabled();
}

bool frmChart::MenuChecked(const QString &name) const
{
    const auto *item = Menu(name);
    return item && item->isChecked();
}

QString frmChart::MenuCaption(const QString &name) const
{
    const auto *item = Menu(name);
    return item ? item->text() : QString();
}

// ---------------------------------------------------------------- chart view

void frmChart::RefreshChart()
{
    m_view->Refresh();
}

void frmChart::DrawChart()
{
    if (m_engine->DrawChart())
        State().ChartZoom = Single(m_view->Zoom());
}

void frmChart::RefreshThumbnail()
{
    m_engine->RefreshThumbnail();
}

void frmChart::LocatePoint(float lat, float lon)
{
    m_engine->LocatePoint(lat, lon);
}

void frmChart::LocateGPS(float lat, float lon)
{
    m_engine->LocateGPS(lat, lon);
}

void frmChart::coordsFromPixels(int32_t x, int32_t y, float &lon, float &lat) const
{
    m_engine->coordsFromPixels(x, y, lon, lat);
}

void frmChart::oGdViewer_Event15()
{
    m_engine->RedisplayChartImage();
}

QStringList frmChart::CursorPanelLines() const
{
    return m_cursorPanel->text().split(QLatin1Char('\n'));
}

void frmChart::CursorInfoText(const QString &latText, const QString &lonText)
{
    const ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    const RouteLeg &work = SingleLeg();
    const QString position = latText + QStringLiteral("  ") + lonText;
    auto draw = [&](const QString &rangeLine) {
        QString text = QStringLiteral("Cursor\n") + position;
        if (!rangeLine.isEmpty())
            text += QLatin1Char('\n') + rangeLine;
        m_cursorPanel->setText(text);
    };

    if (state.DividerRefLat != 0 && On(state.DividersOn)) {
        const RangeAndBearing rb =
            RangeBearing(state.DividerRefLat, state.DividerRefLon, state.MarkedPoint.Lat, state.MarkedPoint.Lon);
        draw(QStringLiteral("Range ") + FormatFixed(rb.distance, 1, 1) + QStringLiteral("  @")
             + FormatWhole(ToInt32(rb.bearing), 3));
        return;
    }
    draw(QString());
    const ProgramState::Position origin = state.CalculationStartPoint;
    if (On(work.StartSet) && !On(state.HighlightOn)) {
        const RangeAndBearing rb = RangeBearing(origin.Lat, origin.Lon, state.CursorLat, state.CursorLon);
        if (origin.Lat != 0 && origin.Lon != 0)
            draw(QStringLiteral("Range ") + FormatFixed(rb.distance, 1, 1) + QStringLiteral("nm @")
                 + FormatWhole(ToInt32(rb.bearing), 3) + QStringLiteral("°T"));
    }
    if (On(work.StartSet) && On(state.HighlightOn) && On(state.RouteDragOn))
        draw(QString());

    const bool live = (On(config.GPSViaAISPort) && On(state.AISInputOn)) || On(state.LogReplayOn) || On(state.GPSInputOn);
    const auto &lines = state.GPSInfoLines;
    if (live && !On(state.HighlightOn)) {
        const QString head = On(config.CentreOnGPS) ? QStringLiteral("GPS(Located on Screen)") : QStringLiteral("GPS");
        SetGpsLabelText(head + QStringLiteral("\r\n") + lines[0] + QStringLiteral("\r\n") + lines[1]
                        + QStringLiteral("\r\n") + lines[2] + QStringLiteral("\r\n") + lines[3]);
    }
    if (On(state.HighlightOn) && !On(state.RouteDragOn) && On(state.GPSInputOn)) {
        const RangeAndBearing boat = RangeBearing(state.GPSLat, state.GPSLon, state.HighlightLat, state.HighlightLon);
        const RangeAndBearing mark =
            RangeBearing(state.MarkedPoint.Lat, state.MarkedPoint.Lon, state.HighlightLat, state.HighlightLon);
        QString arrival = QStringLiteral("Not calculated");
        if (state.GPSSpeed > 0) {
            const QTime now = PresentTime().time();
            arrival = AddHoursToDate(state.TodayDayOfYear, state.TodayYear,
                                     Single(now.hour() + now.minute() / 60.0), boat.distance / state.GPSSpeed)
                          .text;
        }
        draw(QStringLiteral("From Mark ") + FormatFixed(mark.distance, 1, 1) + QStringLiteral("nm @")
             + FormatWhole(ToInt32(mark.bearing), 3) + QStringLiteral("°T"));
        SetGpsLabelText(QStringLiteral("From Boat To Marked Point ") + FormatFixed(boat.distance, 1, 1)
                        + QStringLiteral("nm @") + FormatWhole(ToInt32(boat.bearing), 3) + QStringLiteral("°T\r\n")
                        + lines[0] + QStringLiteral("\r\n") + lines[1] + QStringLiteral("\r\nETA at Marked Point ")
                        + arrival);
    }
}

// ---------------------------------------------------------------- clock

void frmChart::Timer1Routine()
{
    ProgramState &state = State();
    const QDateTime now = PresentTime();
    if (TakeNewDay(state, now))
        Step([&] { ReinitialiseTodaysTides(state.TodayDayOfYear, state.TodayYear); });
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(On(state.TimeSetByUser), state.SelectedTimeOfDay);
    UpdateCaption();
}

void frmChart::Timer1_Timer()
{
    if (!ClockTick(State(), TimerEnabled(ChartTimer::CommsTimer), PresentTime()))
        return;
    Timer1Routine();
    if (!WindowMinimized())
        RefreshChart();
}

void frmChart::PresentTimeReset()
{
    ProgramState &state = State();
    ResetPredictionToPresent(state, ChartWindow().SavedTime, PresentTime(), true);
    Step([&] { InitialiseTides(m_folders.programFolder, RefPortList()); });
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(false, 0);
    UpdateCaption();
}

void frmChart::mnuselrealtime_Click()
{
    PresentTimeReset();
    ProgramState &state = State();
    state.SelectedJulianDay = state.NowJulianDay;
    DiscardCourseOverGround();
    state.TimeSetByUser = 0;
    state.CogAnimationStep = 0;
    RefreshChart();
}

void frmChart::mnudate_Click()
{
    // The date-entry window is not part of this window; what follows its closing is.
    RefreshChart();
    UpdateCaption();
}

bool frmChart::TimerEnabled(ChartTimer timer) const
{
    const auto *t = Timer(timer);
    return t && t->isActive();
}

void frmChart::SetTimerEnabled(ChartTimer timer, bool enabled)
{
    auto *t = Timer(timer);
    if (!t)
        return;
    // Enabling a running timer leaves its count-down alone.
    if (!enabled)
        t->stop();
    else if (!t->isActive())
        t->start();
}

int frmChart::TimerInterval(ChartTimer timer) const
{
    const auto *t = Timer(timer);
    return t ? t->interval() : 0;
}

void frmChart::SetTimerInterval(ChartTimer timer, int ms)
{
    if (auto *t = Timer(timer))
        t->setInterval(ms);
}

// ---------------------------------------------------------------- mouse

bool frmChart::CheckChartImage()
{
    if (m_view->HasImage() && m_view->ImageHeight() >= 1)
        return true;
    // A damaged or missing chart is reported once; the user's settings stay as they are.
    if (!m_chartErrorShown) {
        m_chartErrorShown = true;
        const ConfigurationRecord &config = Configuration();
        Messages::Show(QStringLiteral("Error in Chart File\r\n") + config.ChartFolder.text() + QStringLiteral("\r\n")
                           + config.ChartPath.text(),
                       kTitle);
    }
    return false;
}

QPointF frmChart::TouchCursorPosition() const
{
    const ConfigurationRecord &config = Configuration();
    const QPoint image = m_view->ViewerToImage(QPoint(config.CursorX, config.CursorY));
    return {YToLat(image.y()), XToLon(image.x())};
}

void frmChart::oGdViewer_MouseDown(int button, int shift, int x, int y)
{
    ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    const bool instruments = On(state.GPSInputOn) || On(state.AISInputOn);
    if (button == 1) {
        if (instruments)
            SetTimerEnabled(ChartTimer::CommsTimer, false);
        SetTimerEnabled(ChartTimer::Timer1, false);
    } else if (button == 2 && !(On(state.RouteDragOn) && !On(state.DividersOn))) {
        state.CalculationStartPoint = state.MarkedPoint;
        const int points = RoutePointCount(RouteLegs());
        SetMenuEnabled(QStringLiteral("mnuPUInsert"), points >= 2);
        SetMenuEnabled(QStringLiteral("mnuPUDeleteRoutePoint"), points >= 1);
        m_engine->MouseButtonDown = 0;
        ShowPopup();
        return;
    }
    m_engine->MouseButtonDown = -1;
    if (On(state.ZoomRectMode)) {
        SetTimerEnabled(ChartTimer::CommsTimer, false);
        if (On(state.LogReplayOn))
            SetTimerEnabled(ChartTimer::TimerAnimate, false);
        return;
    }
    m_view->setCursor(Qt::SizeAllCursor);
    const int column = m_view->ViewerToImage(QPoint(x, y)).x();
    if (config.MouseAttached == 0)
        return;
    if (On(state.DividersOn)) {
        if (shift == 1) {
            state.DividerRefLat = state.MarkedPoint.Lat;
            state.DividerRefLon = XToLon(column);
            state.DividerEndLat = 0;
            RefreshChart();
            return;
        }
        if (shift == 0) {
            state.DividerEndLat = state.MarkedPoint.Lat;
            state.DividerEndLon = XToLon(column);
            RefreshChart();
            return;
        }
    }
    if (shift != 1)
        return;
    m_view->setCursor(Qt::CrossCursor);
    const int16_t mode = ChartWindow().MouseMode;
    if (mode == MouseModeWaypointEntry) {
        // The waypoint mouse-entry window belongs to the waypoint windows; the chart is redrawn
        // when it closes.
        RefreshChart();
    } else if (mode == MouseModeRouteCreation) {
        AddRoutePoint(state.MarkedPoint.Lat, XToLon(column), false);
    }
}

void frmChart::ShowPopup()
{
    if (m_popup && isVisible())
        m_popup->popup(QCursor::pos());
}

void frmChart::AddRoutePoint(float lat, float lon, bool fromPopup)
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    const ConfigurationRecord &config = Configuration();
    CursorInfoText(LatitudeToText(lat), LongitudeToText(lon));

    const AppendResult result = AppendRoutePoint(lat, lon, state, window, config);
    if (result == AppendResult::Refused) {
        Messages::Show(QStringLiteral("A route can hold at most %1 points - nothing added")
                           .arg(ChartWindowState::kMaxLaidPoints),
                       kTitle);
        return;
    }
    if (config.UserEnteredWind != -1 && !LookUpPointWind(int(RouteLegs().size()) - 1, state, window, true))
        ReportGribGap();
    SetRouteListVisible(true);
    if (result == AppendResult::FirstPoint) {
        UpdateCaption();
        if (fromPopup)
            RefreshChart();
        return;
    }
    if (window.MouseMode == MouseModeRouteCreation)
        UpdateStatusBar();
    UpdateCaption();
    EnableRouteMenus();
    SetMenuEnabled(QStringLiteral("mnuCalcCOG"), true);
    ClearRouteList();
    UpdateRouteCombo();
    if (fromPopup)
        RefreshChart();
}

void frmChart::ReportGribGap()
{
    ChartWindowState &window = ChartWindow();
    if (On(window.GribGapWarned))
        return;
    Messages::Show(QStringLiteral("GRIB Wind file data coverage incorrect - using last good wind values"), kTitle);
    window.GribGapWarned = -1;
    RefreshChart();
}

void frmChart::mnuPURouteAdd_Click()
{
    ProgramState &state = State();
    m_engine->MouseButtonDown = 0;
    if (Configuration().MouseAttached == 0) {
        const QPointF touch = TouchCursorPosition();
        state.MarkedPoint = {float(touch.x()), float(touch.y())};
    }
    AddRoutePoint(state.MarkedPoint.Lat, XToLon(LonToX(state.MarkedPoint.Lon)), true);
}

void frmChart::mnuConfigMouseAttached_Click()
{
    ConfigurationRecord &config = Configuration();
    config.MouseAttached = On(config.MouseAttached) ? 0 : -1;
    const bool mouse = On(config.MouseAttached);
    SetMenuChecked(QStringLiteral("mnuConfigMouseAttached"), mouse);
    SetMenuCaption(QStringLiteral("mnuConfigMouseAttached"), mouse ? QStringLiteral("Mouse in Use (Click for Touch Input)")
                                                                   : QStringLiteral("Touch Input (Click for Mouse Input)"));
    for (const char *name : {"mnuPUSetCursorPos", "mnuPUSep10"})
        SetMenuVisible(QLatin1String(name), !mouse);
    for (const char *name : {"mnuPUTidalHeightDetails", "mnuPUTidalStreamDetails", "mnuPUSep3"})
        SetMenuVisible(QLatin1String(name), mouse);
    SaveConfiguration(m_folders.appDataFolder, config);
    RefreshChart();
}

void frmChart::mnuPUSetCursorPos_Click()
{
    ConfigurationRecord &config = Configuration();
    const QPoint client = m_view->ImageToViewer(m_view->MouseImagePosition());
    config.CursorX = client.x();
    config.CursorY = client.y();
    RefreshChart();
}

void frmChart::Picture1_DblClick()
{
    ProgramState &state = State();
    state.DebugStatusOn = On(state.DebugStatusOn) ? 0 : -1;
    SetStatusPanelText(1, QStringLiteral("Debug ") + (On(state.DebugStatusOn) ? QStringLiteral("True")
                                                                                  : QStringLiteral("False")));
}

void frmChart::Picture1_MouseDown()
{
    const ProgramState &state = State();
    CursorInfoText(LatitudeToText(state.MarkedPoint.Lat), LongitudeToText(state.MarkedPoint.Lon));
}

bool frmChart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_strip) {
        if (event->type() == QEvent::MouseButtonDblClick)
            Picture1_DblClick();
        else if (event->type() == QEvent::MouseButtonPress)
            Picture1_MouseDown();
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmChart::SnapToChartWaypoint()
{
    ProgramState &state = State();
    if (!On(state.RouteByClickOn))
        return;
    const QList<GpxWaypoint> &waypoints = ChartGpxSet().waypoints;
    float best = 25000.0f;
    int nearest = -1;
    for (int i = 0; i < waypoints.size(); ++i) {
        const float d =
            RangeBearing(waypoints[i].lat, waypoints[i].lon, state.MarkedPoint.Lat, state.MarkedPoint.Lon).distance;
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    if (nearest >= 0 && best < Configuration().SearchCircleRadius) {
        state.HoverPointLat = waypoints[nearest].lat;
        state.HoverPointLon = waypoints[nearest].lon;
        state.HoverPointName = waypoints[nearest].name;
        state.HoverPointOn = -1;
        m_view->setCursor(Qt::SizeAllCursor);
    } else {
        m_view->setCursor(Qt::CrossCursor);
        state.HoverPointOn = 0;
    }
}

void frmChart::oGdViewer_MouseMove(int button, int shift, int x, int y)
{
    ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    if (!CheckChartImage())
        return;

    if (button == 0 && config.MouseAttached == 0) {
        Step([&] {
            const QPointF touch = TouchCursorPosition();
            state.MarkedPoint = {float(touch.x()), float(touch.y())};
            state.DividerEndLat = state.MarkedPoint.Lat;
            state.DividerEndLon = state.MarkedPoint.Lon;
            if (On(state.DividersOn) && !On(state.RouteDragOn)) {
                const RangeAndBearing rb = RangeBearing(state.DividerRefLat, state.DividerRefLon, state.DividerEndLat,
                                                        state.DividerEndLon);
                state.DividerRange = rb.distance;
                state.DividerBearing = rb.bearing;
                const QString latText = LatitudeToText(state.MarkedPoint.Lat);
                const QString lonText = LongitudeToText(state.MarkedPoint.Lon);
                CursorInfoText(latText, lonText);
                if (!On(config.ShowToolbar))
                    SetStatusPanelText(5, latText + QStringLiteral(", ") + lonText);
            }
        });
        Step([&] { SnapToChartWaypoint(); });
        return;
    }

    state.CursorClientY = float(y);
    state.CursorClientX = float(x);
    const QPoint image = m_view->ViewerToImage(QPoint(x, y));
    state.CursorLat = YToLat(image.y());
    state.CursorLon = XToLon(image.x());
    state.MarkedPoint = {state.CursorLat, state.CursorLon};
    const QString latText = LatitudeToText(state.MarkedPoint.Lat);
    const QString lonText = LongitudeToText(state.MarkedPoint.Lon);
    if (button == 0 && shift != 2 && !On(state.DividersOn)) {
        CursorInfoText(latText, lonText);
        if (!On(config.ShowToolbar))
            SetStatusPanelText(5, latText + QStringLiteral(", ") + lonText);
    }
    Step([&] { SnapToChartWaypoint(); });

    QList<RouteLeg> &legs = RouteLegs();
    if (On(state.RouteDragOn) && !m_draggingRoutePoint) {
        const int index = NearestRoutePoint(legs, state.MarkedPoint.Lat, state.MarkedPoint.Lon, 25000.0f);
        const bool near = index > 0
                          && RangeBearing(state.MarkedPoint.Lat, state.MarkedPoint.Lon, legs[index].StartLat,
                                          legs[index].StartLon)
                                     .distance
                                 < 1.0f;
        if (near) {
            m_view->setCursor(Qt::SizeAllCursor);
            state.DragPointIndex = int16_t(index);
            state.HighlightState = -1;
        } else {
            m_view->setCursor(Qt::CrossCursor);
            state.HighlightState = 0;
        }
    }
    if (On(state.RouteDragOn) && button == 2 && On(state.HighlightState) && state.DragPointIndex >= 1
        && state.DragPointIndex < legs.size()) {
        m_draggingRoutePoint = true;
        RouteLeg &point = legs[state.DragPointIndex];
        point.StartLat = state.MarkedPoint.Lat;
        point.StartLon = state.MarkedPoint.Lon;
        point.StartName.clear();
        if (state.DragPointIndex > 1) {
            legs[state.DragPointIndex - 1].DestLat = state.MarkedPoint.Lat;
            legs[state.DragPointIndex - 1].DestLon = state.MarkedPoint.Lon;
        }
        CursorInfoText(latText, lonText);
        DiscardCourseOverGround();
        AnimateMenusDisable();
        RefreshChart();
        ChartWindow().RouteDistance = RouteDistance(legs);
        UpdateStatusBar();
        state.RouteSummaryText = RouteCaptionText(ChartWindow().RouteDistance);
        UpdateCaption();
    }
    if (button == 2 && !On(state.RouteDragOn) && On(state.HighlightOn) && state.HighlightKind == 1
        && !On(state.DividersOn)) {
        QList<GpxWaypoint> &waypoints = ChartGpxSet().waypoints;
        if (state.HighlightIndex >= 0 && state.HighlightIndex < waypoints.size()) {
            waypoints[state.HighlightIndex].lat = state.MarkedPoint.Lat;
            waypoints[state.HighlightIndex].lon = state.MarkedPoint.Lon;
        }
        CursorInfoText(latText, lonText);
        state.HighlightLat = state.MarkedPoint.Lat;
        state.HighlightLon = state.MarkedPoint.Lon;
        RefreshChart();
        UpdateStatusBar();
        state.RouteSummaryText = RouteCaptionText(ChartWindow().RouteDistance);
    }
    if (On(state.DividersOn) && !On(state.RouteDragOn)) {
        const RangeAndBearing rb =
            RangeBearing(state.DividerRefLat, state.DividerRefLon, state.MarkedPoint.Lat, state.MarkedPoint.Lon);
        state.DividerRange = rb.distance;
        state.DividerBearing = rb.bearing;
        CursorInfoText(latText, lonText);
    }
    if (button == 1)
        m_view->setCursor(Qt::SizeAllCursor);
}

void frmChart::RestartGestureTimers(int button)
{
    const ProgramState &state = State();
    if (button == 1) {
        if (On(state.GPSInputOn) || On(state.AISInputOn))
            SetTimerEnabled(ChartTimer::CommsTimer, true);
        SetTimerEnabled(ChartTimer::Timer1, true);
    }
}

void frmChart::oGdViewer_MouseUp(int button, int, int, int)
{
    ProgramState &state = State();
    m_engine->MouseButtonDown = 0;
    RestartGestureTimers(button);
    if (On(state.ZoomRectMode)) {
        state.ZoomRectMode = 0;
        m_view->ZoomToSelection();
        SetMenuChecked(QStringLiteral("mnuPUZoomRect"), false);
        m_view->SetMouseMode(ChartView::MouseMode::Pan);
        m_view->setCursor(Qt::CrossCursor);
        RefreshChart();
        if (On(state.GPSInputOn) || On(state.AISInputOn))
            SetTimerEnabled(ChartTimer::CommsTimer, true);
        if (On(state.LogReplayOn))
            SetTimerEnabled(ChartTimer::TimerAnimate, true);
        return;
    }
    if (On(state.HighlightState)) {
        state.HighlightState = 0;
        state.HighlightKind = 0;
        if (Configuration().UserEnteredWind != -1)
            RefreshRouteWinds(state, ChartWindow());
        UpdateRouteCombo();
        m_draggingRoutePoint = false;
    }
    m_view->setCursor(Qt::CrossCursor);
    QList<RouteLeg> &legs = RouteLegs();
    for (int i = 1; i + 1 < legs.size(); ++i) {
        legs[i].DestLat = legs[i + 1].StartLat;
        legs[i].DestLon = legs[i + 1].StartLon;
    }
    if (button == 2 && On(state.RouteDragOn) && On(state.HighlightOn) && state.HighlightKind == 2
        && !On(state.DividersOn))
        UpdateRouteCombo();
    if (!TimerEnabled(ChartTimer::Timer1))
        SetTimerEnabled(ChartTimer::Timer1, true);
    RefreshChart();
}

// ---------------------------------------------------------------- dividers

void frmChart::mnuDividersOn_Click()
{
    ProgramState &state = State();
    QAction *item = Menu(QStringLiteral("mnuDividersOn"));
    // The check mark decides; a checkable item has already toggled itself when it triggers.
    const bool wasChecked = item && (item->isCheckable() ? !item->isChecked() : false);
    if (wasChecked) {
        SetMenuChecked(QStringLiteral("mnuDividersOn"), false);
        state.DividersOn = 0;
        state.RouteDragOn = 0;
        UpdateStatusBar();
        state.DividerEndLat = 0;
        SetSettingsButtonPicture(12, QStringLiteral("dividers.bmp"));
        SetMenuVisible(QStringLiteral("mnuPuSepDiv"), false);
        SetMenuVisible(QStringLiteral("mnuPUDivHome"), false);
    } else {
        SetMenuChecked(QStringLiteral("mnuDividersOn"), true);
        state.DividersOn = -1;
        SetMenuVisible(QStringLiteral("mnuPuSepDiv"), true);
        SetMenuVisible(QStringLiteral("mnuPUDivHome"), true);
        state.RouteDragOn = 0;
        UpdateStatusBar();
        state.DividerRefLat = 0;
        state.DividerEndLat = 0;
        if (Configuration().MouseAttached == 0) {
            const QPointF touch = TouchCursorPosition();
            state.DividerRefLat = state.DividerEndLat = float(touch.x());
            state.DividerRefLon = state.DividerEndLon = float(touch.y());
        }
    }
    RefreshChart();
}

void frmChart::mnuPUDivHome_Click()
{
    ProgramState &state = State();
    state.DividerRefLat = state.MarkedPoint.Lat;
    state.DividerRefLon = state.MarkedPoint.Lon;
    state.DividerEndLat = 0;
    RefreshChart();
}

// ---------------------------------------------------------------- keyboard

int frmChart::VirtualKeyOf(int qtKey, int shift)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Equal: return 187;
    // Shift+"=" arrives as "+"; the keypad's "+" comes without Shift and is not the "=" key.
    case Qt::Key_Plus: return (shift & 1) ? 187 : 107;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

void frmChart::ScrollChartLeft(int shift)
{
    if (shift != 0) {
        m_view->SetScrollPosition(0, m_view->ScrollY());
        return;
    }
    State().ChartZoom = Single(m_view->Zoom());
    const QRect area = m_view->DisplayedArea();
    const int step = ToInt32(area.width() - area.width() / 5.0);
    const int left = area.left() - step;
    if (left <= 0) {
        m_view->SetSelection(QRect(0, area.top(), area.width(), area.height()));
    } else {
        m_view->SetSelection(QRect(left, area.top(), area.width(), area.height()));
    }
    m_view->ZoomToSelection();
    m_view->SetZoom(State().ChartZoom);
    m_view->EndSelection();
}

void frmChart::ScrollChartRight(int shift)
{
    if (shift != 0) {
        m_view->SetScrollPosition(m_view->MaxScrollX(), m_view->ScrollY());
        return;
    }
    State().ChartZoom = Single(m_view->Zoom());
    const QRect area = m_view->DisplayedArea();
    const int step = ToInt32(area.width() - area.width() / 5.0);
    const int imageWidth = m_view->ImageWidth();
    const int left = area.left() + area.width() < imageWidth ? area.left() + step : imageWidth - area.width();
    m_view->SetSelection(QRect(left, area.top(), area.width(), area.height()));
    m_view->ZoomToSelection();
    m_view->SetZoom(State().ChartZoom);
    m_view->EndSelection();
}

void frmChart::ScrollChartUp(int shift)
{
    if (shift != 0) {
        m_view->SetScrollPosition(m_view->ScrollX(), 0);
        return;
    }
    State().ChartZoom = Single(m_view->Zoom());
    const QRect area = m_view->DisplayedArea();
    const int step = ToInt32(area.height() - area.height() / 5.0);
    const int top = std::max(0, area.top() - step);
    m_view->SetSelection(QRect(area.left(), top, area.width(), area.height()));
    m_view->ZoomToSelection();
    m_view->EndSelection();
}

void frmChart::ScrollChartDown(int shift)
{
    if (shift != 0) {
        m_view->SetScrollPosition(m_view->ScrollX(), m_view->MaxScrollY());
        return;
    }
    State().ChartZoom = Single(m_view->Zoom());
    const QRect area = m_view->DisplayedArea();
    const int step = ToInt32(area.height() - area.height() / 5.0);
    const int imageHeight = m_view->ImageHeight();
    const int top = area.top() + step < imageHeight ? area.top() + step : imageHeight - area.height();
    m_view->SetSelection(QRect(area.left(), top, area.width(), area.height()));
    m_view->ZoomToSelection();
    m_view->EndSelection();
}

void frmChart::ZoomAtMarkedPoint(bool zoomIn)
{
    ProgramState &state = State();
    LocatePoint(state.MarkedPoint.Lat, state.MarkedPoint.Lon);
    const float z = Single(m_view->Zoom());
    state.ChartZoom = zoomIn ? ZoomInStep(z) : ZoomOutStep(z);
    m_view->SetZoomPercent(state.ChartZoom * 100.0f);
    RefreshChart();
}

void frmChart::MarkNearestItem()
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    const float circle = Configuration().SearchCircleRadius;
    const ProgramState::Position mark = state.MarkedPoint;
    const QList<GpxWaypoint> &waypoints = ChartGpxSet().waypoints;
    // The last item within the circle wins, not the nearest.
    for (int i = 0; i < waypoints.size(); ++i) {
        if (RangeBearing(mark.Lat, mark.Lon, waypoints[i].lat, waypoints[i].lon).distance < circle) {
            state.HighlightLat = waypoints[i].lat;
            state.HighlightLon = waypoints[i].lon;
            state.HighlightOn = -1;
            state.HighlightKind = 1;
            state.HighlightIndex = int16_t(i);
        }
    }
    const QList<RouteLeg> &legs = RouteLegs();
    if (legs.size() >= 2) {
        window.MouseMode = MouseModeRouteCreation;
        state.HighlightOn = 0;
        UpdateStatusBar();
        for (int i = 1; i < legs.size(); ++i) {
            if (RangeBearing(mark.Lat, mark.Lon, legs[i].StartLat, legs[i].StartLon).distance < circle) {
                state.HighlightLat = legs[i].StartLat;
                state.HighlightLon = legs[i].StartLon;
                state.HighlightOn = -1;
                state.HighlightKind = 2;
                state.DragPointIndex = int16_t(i);
                window.MouseMode = MouseModeRoutePointMarked;
                UpdateStatusBar();
            }
        }
    }
    RefreshChart();
}

void frmChart::TimeAtNearestTrackPoint()
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    if (!On(state.ShowCogTrack))
        return;
    const QList<CogPoint> &track = CogTrack();
    const int upper = int(track.size()) - 1;
    int index = 0;
    if (upper >= 2) {
        float best = 9999.0f;
        for (int i = 0; i <= upper; ++i) {
            const float d = RangeBearing(state.MarkedPoint.Lat, state.MarkedPoint.Lon, track[i].Lat, track[i].Lon).distance;
            if (d < best) {
                best = d;
                index = i;
            }
        }
    }
    // With no calculated track there is no time to go to.
    if (index >= track.size() || track[index].Year == 0)
        return;
    state.CogAnimationStep = state.AnimationStep = int16_t(index);
    SavedPredictionTime &saved = window.SavedTime;
    if (!On(saved.TimeSaved)) {
        saved.TimeSaved = -1;
        saved.UserSetTime = state.TimeSetByUser;
        saved.DayOfYear = state.SelectedDayOfYear;
        saved.Year = state.SelectedYear;
        saved.TimeOfDay = state.SelectedTimeOfDay;
        saved.Day = state.SelectedDay;
    }
    window.TideWindowYear = state.SelectedYear;
    const CogPoint &point = track[index];
    QString month;
    DayOfYearToDate(point.DayOfYear, point.Year, state.SelectedDay, month, state.SelectedMonth);
    state.TimeSetByUser = -1;
    state.SelectedTimeOfDay = point.TimeOfDay;
    state.SelectedYear = point.Year;
    state.SelectedDayOfYear = point.DayOfYear;
    const QString time = HoursToHHMM(point.TimeOfDay);

    float error = 0;
    QList<RouteLeg> &legs = RouteLegs();
    if (legs.size() >= 2 && upper >= 2 && legs[1].StartLat != 0 && legs[1].DestLat != 0) {
        float best = 9999.0f;
        int measured = 0;
        for (int i = 1; i + 1 < legs.size(); ++i) {
            legs[i].LegBearing = RangeBearing(legs[i].StartLat, legs[i].StartLon, legs[i].DestLat, legs[i].DestLon).bearing;
            const RangeAndBearing to = RangeBearing(legs[i].StartLat, legs[i].StartLon, point.Lat, point.Lon);
            const float off = std::fabs(to.distance * std::sin(std::fabs(legs[i].LegBearing - to.bearing) * 0.017453293f));
            ++measured;
            if (off < best)
                best = off;
        }
        if (measured >= 2)
            error = best;
    }
    const QString base = QStringLiteral("ETA : ") + time + QStringLiteral("  ") + QString::number(state.SelectedDay)
                         + QLatin1Char(' ') + month;
    if (error > 0) {
        state.CogLabelText = base + QStringLiteral(" Cross Track Error : ") + FormatFixed(error, 1, 2) + QStringLiteral(" nm");
        SetStatusPanelText(3, QStringLiteral("ETA : ") + time + QStringLiteral(" Off Line : ") + FormatFixed(error, 1, 2)
                                  + QStringLiteral(" nm"));
    } else {
        state.CogLabelText = base;
    }
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(true, state.SelectedTimeOfDay);
    RefreshChart();
}

void frmChart::InsertKey()
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    const ConfigurationRecord &config = Configuration();
    if (Messages::Ask(QStringLiteral("Insert a route point?"), MessageButtons::YesNo, QStringLiteral("Insert Point"))
        == MessageAnswer::Yes) {
        if (RoutePointCount(RouteLegs()) < 2) {
            Messages::Show(QStringLiteral("You need to have entered at least 2 points - nothing done"), kTitle);
            return;
        }
        bool anomalous = false;
        InsertRoutePointAt(RouteLegs(), state.MarkedPoint.Lat, state.MarkedPoint.Lon, config.VesselSpeed, anomalous);
        if (anomalous)
            Messages::Show(QStringLiteral("Points are anomalous - best guess inserted"), kTitle);
        if (config.UserEnteredWind == 0 && !RefreshRouteWinds(state, window))
            ReportGribGap();
        UpdateRouteCombo();
    }
    state.HighlightKind = 0;
    window.RouteDistance = RouteDistance(RouteLegs());
    UpdateStatusBar();
    window.MouseMode = MouseModeRouteCreation;
    UpdateStatusBar();
    state.RouteSummaryText = RouteCaptionText(window.RouteDistance);
    UpdateCaption();
    state.HighlightLat = 0;
    state.HighlightLon = 0;
    state.HighlightOn = 0;
    ClearRouteList();
    UpdateRouteCombo();
    RefreshChart();
    UpdateCaption();
}

void frmChart::DeleteKey()
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    const ConfigurationRecord &config = Configuration();
    if (Messages::Ask(QStringLiteral("Delete a route point?"), MessageButtons::YesNo,
                      QStringLiteral("Delete Route Point"))
        == MessageAnswer::Yes) {
        DeleteRoutePointAt(RouteLegs(), state.MarkedPoint.Lat, state.MarkedPoint.Lon);
        UpdateRouteCombo();
        window.RouteDistance = RouteDistance(RouteLegs());
        UpdateStatusBar();
        state.RouteSummaryText = RouteCaptionText(window.RouteDistance);
        UpdateCaption();
        window.MouseMode = MouseModeRouteCreation;
        state.HighlightOn = 0;
        state.HighlightKind = 0;
    }
    if (config.UserEnteredWind == 0 && !RefreshRouteWinds(state, window))
        ReportGribGap();
    if (state.HighlightKind == 1
        && Messages::Ask(QStringLiteral("Delete the waypoint?"), MessageButtons::YesNo, QStringLiteral("Delete Waypoint"))
               == MessageAnswer::Yes) {
        DeleteWaypointAt(state.MarkedPoint.Lat, state.MarkedPoint.Lon);
        window.MouseMode = MouseModeRouteCreation;
        state.HighlightOn = 0;
        state.HighlightKind = 0;
        LoadWaypointFile();
    }
    RefreshChart();
    UpdateCaption();
}

void frmChart::oGdViewer_KeyDown(int keyCode, int shift)
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    m_engine->MouseButtonDown = 0;
    if (keyCode == 187)
        keyCode = 73;
    else if (keyCode == 189)
        keyCode = 79;

    switch (keyCode) {
    case 8: // Backspace: the last route point goes.
        RemoveLastRoutePoint(window);
        AnimateMenusDisable();
        UpdateRouteCombo();
        RefreshChart();
        break;
    case 13:
        RefreshChart();
        break;
    case 27: // Escape: first the results, then the route.
        if (state.RouteCalculatedFlag == 1) {
            ClearRouteResults(state);
            RefreshChart();
        } else {
            ResetRoute(false, true, true);
            RefreshChart();
        }
        break;
    case 33:
    case 38:
    case 85:
        ScrollChartUp(shift);
        break;
    case 34:
    case 40:
    case 68:
        ScrollChartDown(shift);
        break;
    case 37:
    case 76:
        ScrollChartLeft(shift);
        break;
    case 39:
    case 82:
        ScrollChartRight(shift);
        break;
    case 36:
        m_view->SetScrollPosition(m_view->ScrollX(), ToInt32(m_view->MaxScrollY() / 2.0));
        m_view->SetScrollPosition(ToInt32(m_view->MaxScrollX() / 2.0), m_view->ScrollY());
        break;
    case 45:
        InsertKey();
        return;
    case 46:
        DeleteKey();
        return;
    case 48:
        m_view->SetZoomPercent(100);
        state.ChartZoom = Single(m_view->Zoom());
        break;
    case 73:
        ZoomAtMarkedPoint(true);
        break;
    case 77:
        MarkNearestItem();
        break;
    case 79:
        ZoomAtMarkedPoint(false);
        break;
    case 84:
        TimeAtNearestTrackPoint();
        break;
    case 120: // F9: darker
        if (m_brightnessLevel > 10) {
            m_brightnessLevel -= 10;
            m_view->AdjustBrightness(-10);
        }
        RefreshChart();
        break;
    case 121: // F10: brighter, back to normal at the top
        if (m_brightnessLevel < 100) {
            m_brightnessLevel += 10;
            m_view->AdjustBrightness(10);
        }
        if (m_brightnessLevel >= 96) {
            m_view->AdjustBrightness(100 - m_brightnessLevel);
            m_brightnessLevel = 100;
        }
        RefreshChart();
        break;
    // The layer keys are the View menu's switches.
    case 71:
        TriggerMenu(QStringLiteral("mnuGPSCentre"));
        break;
    case 78:
        TriggerMenu(QStringLiteral("mnuDisplayWindOverRoute"));
        RefreshChart();
        break;
    case 80:
        TriggerMenu(QStringLiteral("mnushowTideHeights"));
        RefreshChart();
        break;
    case 83:
        if (Configuration().UseTidalStreams == -1)
            TriggerMenu(QStringLiteral("mnuShowTidalStreams"));
        break;
    case 87:
        TriggerMenu(QStringLiteral("mnuShowWaypoints"));
        break;
    case 222:
        TriggerMenu(QStringLiteral("mnuWindDisplay"));
        RefreshChart();
        break;
    default:
        if (keyCode >= 49 && keyCode <= 57) {
            m_view->SetZoomPercent(float((keyCode - 48) * 10));
            state.ChartZoom = Single(m_view->Zoom());
        }
        break;
    }
    UpdateCaption();
}

// ---------------------------------------------------------------- route commands

void frmChart::ResetRoute(bool clearResults, bool setNowJulianDay, bool clearResultText)
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    if (clearResults) {
        ClearCogTrack(CogTrack());
        QList<RouteLeg> &legs = RouteLegs();
        for (int i = 1; i + 1 < legs.size(); ++i)
            legs[i].CogPointCount = 0;
        state.RouteCalculatedFlag = 0;
    }
    state.DividersOn = 0;
    ClearRouteList();
    SetRouteListText(QStringLiteral("RouteDetails"));
    SetRouteListVisible(false);
    ClearRoute(RouteLegs());
    if (clearResultText && ChartWindowServices().ClearRouteResultText)
        ChartWindowServices().ClearRouteResultText();
    for (size_t i = 1; i < window.RoutePointName.size(); ++i)
        window.RoutePointName[i].clear();
    ClearCogTrack(CogTrack());
    state.RouteSummaryText.clear();
    window.RoutePointCount = 0;
    DisableRouteMenus();
    SetMenuEnabled(QStringLiteral("mnuCalcCOG"), true);
    window.RouteSize = 0;
    RouteLeg &work = SingleLeg();
    work.StartLat = 0;
    work.StartLon = 0;
    work.StartSet = 0;
    work.DestSet = 0;
    window.MouseMode = MouseModeRouteCreation;
    SetMenuChecked(QStringLiteral("mnuDividersOn"), false);
    state.DividerRefLat = 0;
    state.DividerRefLon = 0;
    state.RouteDragOn = 0;
    SetMenuChecked(QStringLiteral("mnuWayMouse"), false);
    ResetPredictionToPresent(state, window.SavedTime, PresentTime(), setNowJulianDay);
    state.HighlightOn = 0;
    state.CogAnimationStep = 0;
    window.GribGapWarned = 0;
    const EnteredWind wind = CurrentEnteredWind();
    window.LastWindSpeed = wind.speed;
    window.LastWindDirection = wind.direction;
    Step([&] { InitialiseTides(m_folders.programFolder, RefPortList()); });
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(false, 0);
    UpdateCaption();
    SetStatusPanelText(3, QString());
    SetStatusPanelText(4, QString());
    window.RouteDistance = 0;
    AnimateMenusDisable();
    UpdateStatusBar();
    RefreshChart();
}

void frmChart::mnurouteclear_Click()
{
    ProgramState &state = State();
    if (state.RouteCalculatedFlag == 1) {
        if (Messages::Ask(QStringLiteral("Clear existing route results?"), MessageButtons::YesNo, kTitle)
            != MessageAnswer::Yes)
            return;
        // The result lines stay: only the Escape key empties them.
        const auto keep = ChartWindowServices().ClearRouteResultText;
        ChartWindowServices().ClearRouteResultText = nullptr;
        ClearRouteResults(state);
        ChartWindowServices().ClearRouteResultText = keep;
        RefreshChart();
        return;
    }
    if (Messages::Ask(QStringLiteral("Clear route?"), MessageButtons::YesNo, kTitle) == MessageAnswer::Yes)
        ResetRoute(false, true, false);
}

void frmChart::mnuRouteDrag_Click()
{
    QAction *item = Menu(QStringLiteral("mnuRouteDrag"));
    const bool wasChecked = item && item->isCheckable() && !item->isChecked();
    SetMenuChecked(QStringLiteral("mnuRouteDrag"), !wasChecked);
    State().RouteDragOn = wasChecked ? 0 : -1;
    UpdateStatusBar();
}

void frmChart::mnurouteresultsclear_Click()
{
    if (Messages::Ask(QStringLiteral("    Clear Results?"), MessageButtons::YesNo, kTitle) == MessageAnswer::Yes)
        SetMenuEnabled(QStringLiteral("mnuRouteResults"), false);
}

void frmChart::mnuRouteReverse_Click()
{
    ProgramState &state = State();
    ReverseRoute(RouteLegs(), state);
    if (Configuration().UserEnteredWind == 0)
        RefreshRouteWinds(state, ChartWindow());
    AnimateMenusDisable();
    RefreshChart();
}

void frmChart::mnuRouteSave_Click()
{
    if (RoutePointCount(RouteLegs()) < 2) {
        Messages::Show(QStringLiteral("Nothing to save.\r\nCreate a route before saving."), kTitle);
        return;
    }
    frmRouteSave window(this);
    window.exec();
}

void frmChart::mnuRouteWaypoints_Click()
{
    // The route manager belongs to the route windows; the caption follows its closing.
    State().RouteSummaryText =
        QStringLiteral("Route distance = ") + FormatFixed(ChartWindow().RouteDistance, 1, 1) + QStringLiteral("nm.");
    UpdateCaption();
}

// ---------------------------------------------------------------- shut-down

void frmChart::mnuExit_Click()
{
    close();
}

void frmChart::ReleaseSerialPorts()
{
    if (const auto &close = ChartWindowServices().CloseSerialPorts)
        close();
}

void frmChart::closeEvent(QCloseEvent *event)
{
    ReleaseSerialPorts();
    SetTimerEnabled(ChartTimer::Timer1, false);
    SetTimerEnabled(ChartTimer::CommsTimer, false);
    SetTimerEnabled(ChartTimer::ReplayTimer, false);
    SetTimerEnabled(ChartTimer::TimerAnimate, false);
    event->accept();
}

// ---------------------------------------------------------------- the rest of the services

void frmChart::SetGpsDetailsVisible(bool visible)
{
    if (auto *frame = findChild<QWidget *>(QStringLiteral("Frame1")))
        frame->setVisible(visible);
}

void frmChart::SetGpsLabelText(const QString &text)
{
    if (auto *label = findChild<QLabel *>(QStringLiteral("lblGPS")))
        label->setText(text);
}

void frmChart::SetSettingsButtonPicture(int, const QString &) {}

bool frmChart::WindowMinimized() const
{
    return isMinimized();
}

QRect frmChart::WindowGeometry() const
{
    return frameGeometry();
}

QRect frmChart::ToolbarStripGeometry() const
{
    return m_strip->geometry();
}

void frmChart::SetCrossPointer()
{
    setCursor(Qt::CrossCursor);
}

} // namespace velmora
