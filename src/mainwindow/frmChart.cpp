// The window itself: its controls, the load step, layout and closing.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/ChartEngine.h"
#include "chart/ChartThumbnail.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "core/RegApi.h"
#include "mainwindow/ChartWindowModel.h"
#include "overlays/OverlayPainters.h"
#include "platform/Numeric.h"
#include "records/CalculationRecords.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "routefiles/WaypointFile.h"
#include "settings/FirstRunSetup.h"
#include "tides/HarmonicConstants.h"
#include "tides/RefPortCurves.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>


namespace velmora {

using namespace chartwindow;

namespace {

// The desktop's fixed-pitch font; where the desktop names none (a bare session gives its
// proportional one), the generic monospaced face, or else the first fixed-pitch family installed.
QFont FixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch())
        return font;
    font.setFamily(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (QFontInfo(font).fixedPitch())
        return font;
    for (const QString &family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family)) {
            font.setFamily(family);
            break;
        }
    }
    return font;
}

} // namespace

frmChart::frmChart(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(kTitle);
    BuildControls();
    BuildMenus();
    ConnectCommands();
    FollowMenusOnToolbar();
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
    // Editable only so that it can show the route's start, which is not one of its lines; the
    // user reads it and never types into it. It never takes the keyboard, which belongs to the
    // chart, and its columns line up in a fixed-pitch font.
    route->setEditable(true);
    route->setInsertPolicy(QComboBox::NoInsert);
    route->lineEdit()->setReadOnly(true);
    route->setFocusPolicy(Qt::NoFocus);
    route->lineEdit()->setFocusPolicy(Qt::NoFocus);
    const QFont fixedPitch = FixedPitchFont();
    route->setFont(fixedPitch);
    route->view()->setFont(fixedPitch);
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

    // The panels take 3/10, 2.5/10, 1.5/10, 1/10 and 1/10 of the bar at every width, and the rest
    // stays free. Their texts never widen them, so they never hold the window wider than it is.
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    const int shares[5] = {30, 25, 15, 10, 10};
    for (int i = 0; i < 5; ++i) {
        m_panels[size_t(i)] = new QLabel(bar);
        m_panels[size_t(i)]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        m_panels[size_t(i)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[size_t(i)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        bar->addWidget(m_panels[size_t(i)], shares[i]);
    }
    auto *rest = new QWidget(bar);
    rest->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(rest, 10);

    // The window never gets so small that the chart disappears under the thumbnail or the
    // strip: the strip, 320 x 240 pixels of chart beside it and (by the window's own layout) the
    // menus and the status bar always fit.
    surface->setMinimumSize(Px(4410) + Px(100) + kMinimumChartWidthPx, kMinimumChartHeightPx);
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
    connect(Timer(ChartTimer::TimerAnimate), &QTimer::timeout, this, &frmChart::TimerAnimate_Timer);
    BuildToolbar();

    connect(m_view, &ChartView::MouseDown, this, &frmChart::oGdViewer_MouseDown);
    connect(m_view, &ChartView::MouseMove, this, &frmChart::oGdViewer_MouseMove);
    connect(m_view, &ChartView::MouseUp, this, &frmChart::oGdViewer_MouseUp);
    connect(m_view, &ChartView::DblClick, this, &frmChart::oGdViewer_DblClick);
    // The brightness belongs to the window: every chart shown takes the level in force, so a
    // later Normal View never brightens a chart that was never darkened.
    connect(m_view, &ChartView::ImageChanged, this, [this] {
        if (m_brightnessLevel > 0 && m_brightnessLevel < 100)
            m_view->AdjustBrightness(m_brightnessLevel - 100 - m_view->Brightness());
    });
    connect(m_view, &ChartView::KeyDown, this, [this](int key, int shift) {
        if (const int code = VirtualKeyOf(key, shift))
            oGdViewer_KeyDown(code, shift);
    });
}

QAction *frmChart::Menu(const QString &name) const
{
    return findChild<QAction *>(name);
}

void frmChart::TriggerMenu(const QString &name)
{
    if (const auto own = m_commands.constFind(name); own != m_commands.cend())
        own.value()();
    else if (QAction *item = Menu(name))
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

void frmChart::LoadHarmonicStreamGrid()
{
    if (ChartWindow().HarmonicGridOn != -1)
        return;
    if (const auto &load = ChartWindowServices().LoadStreamGrid)
        load(m_folders.programFolder);
}

bool frmChart::Form_Load(const Folders &folders, QString *failure)
{
    m_folders = folders;
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();

    // 1. The shared lists with one empty element each.
    ClearRoute(RouteLegs());
    ResetWaypointList(ChartGpxSet().waypoints);
    PortList() = QList<PortListEntry>{PortListEntry{}};
    ClearRouteResultText(RouteResultText());
    RouteHistoryText() = QStringList{QString()};
    state.RepaintEnabled = -1;
    window.HarmonicGridOn = 0;

    // 2-4. Frame, toolbar strip, first menu set-up.
    Step([&] {
        SetGpsDetailsVisible(false);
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

    // 5. Settings; a start that cannot write them ends here, before the window shows.
    bool settingsInPlace = true;
    Step([&] {
        settingsInPlace = FirstRunSetup({folders.appDataFolder, folders.programFolder, Startup().DataFolder}, failure);
    });
    if (!settingsInPlace)
        return false;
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

    // 13. The sea area's data; each loader reports its own failures, and an area database that
    // cannot be used is said once, not by each of its readers.
    {
        const AreaDatabaseVisit areaVisit;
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
    }
    Step([&] {
        if (const auto &load = ChartWindowServices().LoadUserSites)
            load();
    });
    Step([&] { LoadHarmonicStreamGrid(); });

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
    ClearStreamSteps(StreamSteps());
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

    // 17. Status bar; its panels keep their shares of the width at every size (BuildControls).
    Step([&] { UpdateStatusBar(); });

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
    SetWrecksOpenerVisible();
    return true;
}

void frmChart::LayoutControls()
{
    Form_Resize();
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
    emit Closed();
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
