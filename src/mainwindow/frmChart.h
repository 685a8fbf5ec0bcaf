#pragma once
// The main window. It installs itself as the process's ChartServices while it exists, so the
// windows below it reach it through Chart() without including this header.
//
// Controls carry their design names ("oGdViewer", "StatusBar1", "cmbRoute", "mnuRouteReverse",
// "Timer1"); the handlers keep the names of the events they answer, so a test drives the window
// through the same entry points the controls use.
//
// One class over several files, by concern: frmChart.cpp (controls, load, layout, closing),
// frmChartMenus.cpp, frmChartStatus.cpp, frmChartTime.cpp (clock, date entry, tide steps,
// animation), frmChartMouse.cpp, frmChartKeys.cpp, frmChartCommands.cpp (route commands),
// frmChartToolbar.cpp, frmChartView.cpp (zoom and view switches), frmChartWindows.cpp (items
// that open other windows) and frmChartDetails.cpp (point details, GRIB wind, stream export).
// Other subsystems' windows are asked for by name (ChartWindowServices().OpenWindow).

#include "core/ChartServices.h"
#include "platform/Folders.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <cstdint>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace velmora {

class ChartEngine;
class ChartThumbnail;
class ChartView;
struct ConfigurationRecord;

class frmChart : public QMainWindow, public ChartServices {
    Q_OBJECT

public:
    explicit frmChart(QWidget *parent = nullptr);
    ~frmChart() override;

    // The load step: settings, layout, the sea area's data, the clock and the chart image. False
    // when the start must end because the settings cannot be written: the window is not shown,
    // nothing else is loaded, and `failure` holds the message for the user.
    bool Form_Load(const Folders &folders, QString *failure = nullptr);
    // The load step's harmonic stream grid, read and computed while HarmonicGridOn is set. The
    // load clears the switch first, so through the load itself the grid is never read.
    void LoadHarmonicStreamGrid();

    void UpdateStatusBar() override;
    void UpdateCaption() override;
    void UpdateRouteCombo() override;
    void RouteReplaced() override;
    void SetStatusPanelText(int panel, const QString &text) override;
    QString StatusPanelText(int panel) const; // 1 to 5

    void SetRouteListVisible(bool visible) override;
    void SetRouteListEnabled(bool enabled) override;
    void ClearRouteList() override;
    void AddRouteListItem(const QString &text) override;
    void InsertRouteListItem(int index, const QString &text) override;
    void RemoveRouteListItem(int index) override;
    void SetRouteListIndex(int index) override;
    QString RouteListText() const override;
    void SetRouteListText(const QString &text) override;

    void EnableRouteMenus() override;
    void DisableRouteMenus() override;
    void AnimateMenusEnable() override;
    void AnimateMenusDisable() override;
    void SetMenuVisible(const QString &name, bool visible) override;
    void SetMenuEnabled(const QString &name, bool enabled) override;
    void SetMenuChecked(const QString &name, bool checked) override;
    void SetMenuCaption(const QString &name, const QString &caption) override;
    bool MenuVisible(const QString &name) const override;
    bool MenuEnabled(const QString &name) const override;
    bool MenuChecked(const QString &name) const override;
    QString MenuCaption(const QString &name) const override;

    void RefreshChart() override;
    void DrawChart() override;
    void RefreshThumbnail() override;
    void LocatePoint(float lat, float lon) override;
    void LocateGPS(float lat, float lon) override;
    void CursorInfoText(const QString &latText, const QString &lonText) override;
    void coordsFromPixels(int32_t x, int32_t y, float &lon, float &lat) const;

    void Timer1Routine() override;
    bool TimerEnabled(ChartTimer timer) const override;
    void SetTimerEnabled(ChartTimer timer, bool enabled) override;
    int TimerInterval(ChartTimer timer) const override;
    void SetTimerInterval(ChartTimer timer, int ms) override;

    void SetGpsDetailsVisible(bool visible) override;
    void SetGpsLabelText(const QString &text) override;
    void SetSettingsButtonPicture(int index, const QString &file) override;

    bool WindowMinimized() const override;
    QRect WindowGeometry() const override;
    QRect ToolbarStripGeometry() const override;
    void SetCrossPointer() override;

    ChartView *View() const { return m_view; }
    ChartEngine *Engine() const { return m_engine; }
    // The cursor information panel on the toolbar strip, one line per entry.
    QStringList CursorPanelLines() const;
    int32_t BrightnessLevel() const { return m_brightnessLevel; }
    // The resource a toolbar button shows now (":/res/ptdrag.bmp"); empty for a button that
    // does not exist.
    QString ButtonPicture(const QString &group, int index) const;

    // Chart viewer notifications (button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl,
    // 4 Alt; x and y in the viewer's client pixels).
    void oGdViewer_MouseDown(int button, int shift, int x, int y);
    void oGdViewer_MouseMove(int button, int shift, int x, int y);
    void oGdViewer_MouseUp(int button, int shift, int x, int y);
    void oGdViewer_Event15();
    // The chart keyboard, by Windows virtual-key code.
    void oGdViewer_KeyDown(int keyCode, int shift);
    // The clock timer's tick and the passage animation's.
    void Timer1_Timer();
    void TimerAnimate_Timer();
    // The chart's double-click: the details of what lies at the marked point.
    void oGdViewer_DblClick();
    void Picture1_DblClick();
    void Picture1_MouseDown();
    void Form_Resize();

    // The Qt key of a key event as the virtual-key code the chart keyboard works with; 0 for a
    // key it does not know.
    static int VirtualKeyOf(int qtKey, int shift);

Q_SIGNALS:
    // The window has closed, by its close box, Exit or the session's end: the program ends with
    // it, whatever other windows are open.
    void Closed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BuildMenus();
    void ConnectCommands();
    QAction *Menu(const QString &name) const;
    // Runs a menu item's command as choosing it would; the window's own commands also run while
    // their item is hidden or disabled, as the keys and buttons that share them need.
    void TriggerMenu(const QString &name);
    QTimer *Timer(ChartTimer timer) const;
    QComboBox *RouteList() const;

    // Menu set-up at load.
    void HideMenuGroups();
    void SetUpMenuStates();
    void FinishMenuSetUp();
    void LayoutControls();
    void PlaceRouteListOnStrip();

    // Clock and prediction time.
    void PresentTimeReset();
    void mnuselrealtime_Click();
    void mnudate_Click();
    void StepTide(bool forward);
    void mnuTideRollPlus_Click();
    void mnuTideRollMinus_Click();
    void mnuAnimateStart_Click();
    void mnuAnimatePause_Click();
    void mnuAnimateReverse_Click();
    void mnuAnimateStop_Click();

    // Mouse, route laying and the popup.
    void AddRoutePoint(float lat, float lon, bool fromPopup);
    void mnuPURouteAdd_Click();
    void mnuConfigMouseAttached_Click();
    void mnuPUSetCursorPos_Click();
    void ShowPopup();
    void SnapToChartWaypoint();
    void RestartGestureTimers(int button);
    // The chart on show has an image; the chart in use has a calibration, which every command
    // that places or reads a position on the chart needs. Either lack is reported once a run,
    // by the first check that meets one of them, with its reason: a chart without calibration
    // is said to lack it whichever check meets it (it has no image either), an image that could
    // not be read is named with the picture reader's reason.
    bool CheckChartImage();
    bool CheckChartCalibration();
    void ReportChartError(const QString &why);
    // "Error in Chart File", the chart folder and the chart path of the settings in force, and
    // the reason when there is one.
    static QString ChartErrorText(const QString &why);
    QPointF TouchCursorPosition() const; // latitude in x, longitude in y

    // Dividers.
    void mnuDividersOn_Click();
    void mnuPUDivHome_Click();

    // Keyboard.
    void ScrollChartLeft(int shift);
    void ScrollChartRight(int shift);
    void ScrollChartUp(int shift);
    void ScrollChartDown(int shift);
    void ZoomAtMarkedPoint(bool zoomIn);
    void MarkNearestItem();
    void TimeAtNearestTrackPoint();
    void InsertKey();
    void DeleteKey();
    void ReportGribGap();

    // Route commands.
    void ResetRoute(bool clearResults, bool setNowJulianDay, bool clearResultText);
    void mnurouteclear_Click();
    void mnuRouteDrag_Click();
    void mnurouteresultsclear_Click();
    void mnuRouteReverse_Click();
    void mnuRouteSave_Click();
    void mnuRouteWaypoints_Click();
    // After an edit on the chart: length, caption text, panel 4 and the route menus follow.
    void RouteChangedByEdit();

    void mnuExit_Click();
    void ReleaseSerialPorts();

    // Toolbar groups.
    void BuildToolbar();
    // Buttons that stand for a menu item the menus enable and disable are enabled with it.
    void FollowMenusOnToolbar();
    QPushButton *GroupButton(const QString &group, int index) const;
    void GroupButton_Click(const QString &group, int index);
    void CloseOtherGroups(const QString &group);
    void ShowGroupButtons(const QString &group);
    void SetButtonPicture(const QString &group, int index, const QString &file);
    void SetStatePictures(const QString &group);
    void cmdFile_Click(int index);
    void cmdRoute_Click(int index);
    void cmdTimeDate_Click(int index);
    void cmdSettings_Click(int index);
    void cmdWrecks_Click(int index);
    void cmdView_Click(int index);
    void cmdZoom_Click(int index);
    void cmdShowToolBar_Click();
    void CaptureScreen();
    void setViewLayers();
    void SetWrecksOpenerVisible();

    // Zoom commands.
    void mnuPUZoomIn_Click();
    void mnuPUZoomOut_Click();
    void mnuPUZoomRect_Click();
    void mnuPUZoomtoWidth_Click();
    void mnuPUZoomToHeight_Click();
    void mnuPUZoomToChart_Click();
    void mnuPUZoomNextScale_Click();
    void mnuPUPrevChart_Click();
    void mnuZoom10_Click();
    void PreviousChartKeepingCursor();

    // View switches.
    bool StoreSwitch(const std::function<void(ConfigurationRecord &)> &change, bool windSettingsFirst = false);
    void MenuSwitch(const QString &item, const std::function<void(ConfigurationRecord &, bool on)> &store,
                    bool windSettingsFirst);
    void mnuShowTidalStreams_Click();
    void mnushowTideHeights_Click();
    void mnuShowWaypoints_Click();
    void mnuViewChartBoundaries_Click();
    void mnuWindDisplay_Click();
    void mnuDisplayWindOverRoute_Click();
    void mnuViewVectors_Click();
    void ToggleStoredLayer(int16_t ConfigurationRecord::*layer, const QString &tickItem);
    void ToggleWrecksShown();
    void ToggleObstructionsShown();
    void ToggleDiveSitesShown();
    void mnuThumbShow_Click();
    void mnuShowToolBar_Click();
    void SetViewColours(bool night);
    void mnuViewNight_Click();
    void mnuIncreaseIntensity_Click();
    void mnuViewNormal_Click();

    // Menu commands that open windows.
    void OpenAndFollow(const QString &window, int after);
    // The Wind menu ticks the wind source and wind grid in force; when the source is no longer
    // `before`, the route's winds are taken again from the new one, as the menu's switch does.
    void FollowWindSource(int16_t before);
    void mnuSelectChartVisually_Click();
    void mnuSelectPrinter_Click();
    void mnucalcrte_Click();
    void mnuFileCOGExport_Click();
    void mnuCOGToGoogle_Click();
    void mnuLastRouteResults_Click();
    void mnuUserEntered_Click();
    void mnuGoToWaypoint_Click();
    void mnuwayedit_Click();
    void mnuWayMouse_Click();
    void mnuMouseWayPoint_Click();
    void mnuremovehistplot_Click();
    void ShowHelpDocument(const QString &document);
    void mnuQuickHelp_Click();
    void mnuAbout_Click();

    // Point details, GRIB wind and the stream export.
    // In touch input the touch cursor's position becomes the marked point; false when the chart
    // cannot give it (reported).
    bool UseTouchCursorPoint();
    void ShowTidalHeightAtCursor();
    void ShowTidalStreamAtCursor();
    void ShowWreckAtCursor();
    bool OpenPortDetails(float radius);
    void mnuSailDocs_Click();
    void mnuSmartMet_Click();
    void mnuStreamstoCSV_Click();

    Folders m_folders;
    ChartView *m_view = nullptr;
    ChartThumbnail *m_thumbnail = nullptr;
    ChartEngine *m_engine = nullptr;
    QWidget *m_strip = nullptr; // Picture1
    QLabel *m_cursorPanel = nullptr;
    QPushButton *m_showToolbar = nullptr;
    std::array<QLabel *, 5> m_panels{};
    QMenu *m_popup = nullptr;
    // The window's own menu commands by item name, for the keys and buttons that share them.
    QHash<QString, std::function<void()>> m_commands;

    int32_t m_brightnessLevel = 0;
    bool m_exportRunning = false;
    bool m_draggingRoutePoint = false;
    bool m_chartErrorShown = false;
};

} // namespace velmora
