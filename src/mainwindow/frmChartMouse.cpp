// The chart under the mouse: route laying, dragging, dividers and the popup.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Messages.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMenu>


namespace velmora {

using namespace chartwindow;

// ---------------------------------------------------------------- mouse

bool frmChart::CheckChartImage()
{
    // The image counts as loaded only when the viewer holds one at least one row tall, so a
    // zero-height image is handled the same as no image.
    if (m_view->HasImage() && m_view->ImageHeight() >= 1)
        return true;
    // A chart without calibration has no image loaded at all: the calibration is what to name.
    // Otherwise the image was tried and failed, and the picture reader said why.
    if (CheckChartCalibration())
        ReportChartError(m_view->LoadFailure());
    // Both failure branches return false, whether the calibration was reported or the load failure
    // was.
    return false;
}

// Every path that turns pixels into latitude and longitude passes through this gate first;
// failures go through ReportChartError, so the message shows at most once.
bool frmChart::CheckChartCalibration()
{
    if (HasCalibration(CurrentChart()))
        return true;
    ReportChartError(kNoCalibration);
    return false;
}

void frmChart::ReportChartError(const QString &why)
{
    // A damaged or missing chart is reported once, whichever command meets it first; the user's
    // settings stay as they are.
    if (m_chartErrorShown)
        return;
    // The flag is set before the message is shown, so any call that arrives while it is up also
    // returns early.
    m_chartErrorShown = true;
    Messages::Show(ChartErrorText(why), kTitle);
}

// With an empty reason the text ends at the path line; a non-empty reason is added after a blank
// line.
QString frmChart::ChartErrorText(const QString &why)
{
    const ConfigurationRecord &config = Configuration();
    QString text = QStringLiteral("Error in Chart File\r\n") + config.ChartFolder.text() + QStringLiteral("\r\n")
                   + config.ChartPath.text();
    if (!why.isEmpty())
        text += QStringLiteral("\r\n\r\n") + why;
    return text;
}

// The stored touch cursor is in viewer coordinates and is mapped into the image before conversion.
// The returned point carries latitude in x and longitude in y, and every caller reads it that way.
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
    // A left press pauses Timer1, and the comms timer when GPS or AIS input is on;
    // RestartGestureTimers turns them back on at release.
    if (button == 1) {
        if (instruments)
            SetTimerEnabled(ChartTimer::CommsTimer, false);
        SetTimerEnabled(ChartTimer::Timer1, false);
    } else if (button == 2 && !(On(state.RouteDragOn) && !On(state.DividersOn))) {
        // The popup's calculations start from the point marked when it opened.
        state.CalculationStartPoint = state.MarkedPoint;
        const int points = RoutePointCount(RouteLegs());
        // Insert needs a leg between two points, so it takes at least two; delete needs at least
        // one.
        SetMenuEnabled(QStringLiteral("mnuPUInsert"), points >= 2);
        SetMenuEnabled(QStringLiteral("mnuPUDeleteRoutePoint"), points >= 1);
        // The popup takes over this press, so no button is recorded as held.
        m_engine->MouseButtonDown = 0;
        ShowPopup();
        return;
    }
    m_engine->MouseButtonDown = -1;
    // While a zoom rectangle is drawn, comms and, during log replay, the animation timer are
    // paused; MouseUp turns both back on when it zooms.
    if (On(state.ZoomRectMode)) {
        SetTimerEnabled(ChartTimer::CommsTimer, false);
        if (On(state.LogReplayOn))
            SetTimerEnabled(ChartTimer::TimerAnimate, false);
        return;
    }
    m_view->setCursor(Qt::SizeAllCursor);
    const int column = m_view->ViewerToImage(QPoint(x, y)).x();
    // Short-circuit order means calibration is only checked with a mouse attached; touch input
    // never places points by clicking.
    if (config.MouseAttached == 0 || !CheckChartCalibration())
        return;
    // The latitude comes from the marked point set by the last mouse move, while the longitude is
    // recomputed from the clicked column.
    if (On(state.DividersOn)) {
        // Shift 1 starts a new measurement from this point and resets the end latitude to 0, as
        // mnuPUDivHome does.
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
    // With dividers on, shift 0 and 1 have already returned, so waypoint entry and route laying
    // are reached only with dividers off.
    if (shift != 1)
        return;
    m_view->setCursor(Qt::CrossCursor);
    const int16_t mode = ChartWindow().MouseMode;
    if (mode == MouseModeWaypointEntry) {
        // The waypoint entry offers the marked point; the chart is redrawn when it closes.
        OpenWindow(QStringLiteral("frmMouseInput"));
        RefreshChart();
    } else if (mode == MouseModeRouteCreation) {
        AddRoutePoint(state.MarkedPoint.Lat, XToLon(column), false);
    }
}

// Nothing appears if the menu was never built or the window is hidden; the menu opens at the
// global cursor position.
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
    // The cursor readout shows the point even when the append is refused below.
    CursorInfoText(LatitudeToText(lat), LongitudeToText(lon));

    const AppendResult result = AppendRoutePoint(lat, lon, state, window, config);
    // AppendRoutePoint refuses once the route holds kMaxLaidPoints points, and nothing else is
    // updated.
    if (result == AppendResult::Refused) {
        Messages::Show(QStringLiteral("A route can hold at most %1 points - nothing added")
                           .arg(ChartWindowState::kMaxLaidPoints),
                       kTitle);
        return;
    }
    // With a user wind set (not -1), the wind is looked up for the newest leg, index size - 1. A
    // failed lookup warns through ReportGribGap, which warns only once.
    if (config.UserEnteredWind != -1 && !LookUpPointWind(int(RouteLegs().size()) - 1, state, window, true))
        ReportGribGap();
    SetRouteListVisible(true);
    // A first point makes no leg yet, so only the caption changes and the route menus and lists
    // are left as they are.
    if (result == AppendResult::FirstPoint) {
        UpdateCaption();
        // Only the popup path redraws here; the click path leaves redrawing to MouseUp.
        if (fromPopup)
            RefreshChart();
        return;
    }
    if (window.MouseMode == MouseModeRouteCreation)
        UpdateStatusBar();
    UpdateCaption();
    EnableRouteMenus();
    SetMenuEnabled(QStringLiteral("mnuCalcCOG"), true);
    // The list is cleared and the combo rebuilt so both reflect the new leg.
    ClearRouteList();
    UpdateRouteCombo();
    if (fromPopup)
        RefreshChart();
}

void frmChart::ReportGribGap()
{
    ChartWindowState &window = ChartWindow();
    // The warning is shown once per window state; GribGapWarned stays -1 after it.
    if (On(window.GribGapWarned))
        return;
    Messages::Show(QStringLiteral("GRIB Wind file data coverage incorrect - using last good wind values"), kTitle);
    window.GribGapWarned = -1;
    RefreshChart();
}

void frmChart::mnuPURouteAdd_Click()
{
    ProgramState &state = State();
    // A popup command ends any press, so no drag continues from it.
    m_engine->MouseButtonDown = 0;
    // The point is laid where the chart places it, in either input.
    if (!CheckChartCalibration())
        return;
    // In touch input the marked point is taken from the stored touch cursor, latitude from x and
    // longitude from y.
    if (Configuration().MouseAttached == 0) {
        const QPointF touch = TouchCursorPosition();
        state.MarkedPoint = {float(touch.x()), float(touch.y())};
    }
    // The longitude is turned into a chart column and back, matching the click path, which takes
    // longitude from a column.
    AddRoutePoint(state.MarkedPoint.Lat, XToLon(LonToX(state.MarkedPoint.Lon)), true);
}

void frmChart::mnuConfigMouseAttached_Click()
{
    // A switch the file did not take would come back the other way at the next start.
    const int16_t value = On(Configuration().MouseAttached) ? 0 : -1;
    // If the store fails, the menus and chart are left matching the old setting.
    if (!StoreSwitch([value](ConfigurationRecord &record) { record.MouseAttached = value; }))
        return;
    // The value is read back after storing, so the menus show what was actually saved.
    const bool mouse = On(Configuration().MouseAttached);
    SetMenuChecked(QStringLiteral("mnuConfigMouseAttached"), mouse);
    SetMenuCaption(QStringLiteral("mnuConfigMouseAttached"), mouse ? QStringLiteral("Mouse in Use (Click for Touch Input)")
                                                                   : QStringLiteral("Touch Input (Click for Mouse Input)"));
    // Setting the touch cursor only matters without a mouse, and the tidal detail items only with
    // one.
    for (const char *name : {"mnuPUSetCursorPos", "mnuPUSep10"})
        SetMenuVisible(QLatin1String(name), !mouse);
    for (const char *name : {"mnuPUTidalHeightDetails", "mnuPUTidalStreamDetails", "mnuPUSep3"})
        SetMenuVisible(QLatin1String(name), mouse);
    SetWrecksOpenerVisible();
    RefreshChart();
}

void frmChart::mnuPUSetCursorPos_Click()
{
    ConfigurationRecord &config = Configuration();
    // The mouse's image position is mapped back to viewer coordinates, the form
    // TouchCursorPosition expects when it reads CursorX and CursorY.
    const QPoint client = m_view->ImageToViewer(m_view->MouseImagePosition());
    config.CursorX = client.x();
    config.CursorY = client.y();
    RefreshChart();
}

void frmChart::Picture1_DblClick()
{
    ProgramState &state = State();
    // The debug flag flips between -1 and 0, and status panel 1 shows the result as True or False.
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
    // Events are always passed on to the base filter, so the strip still gets its clicks.
    return QMainWindow::eventFilter(watched, event);
}

void frmChart::SnapToChartWaypoint()
{
    ProgramState &state = State();
    // Snapping applies only while routes are laid by click.
    if (!On(state.RouteByClickOn))
        return;
    const QList<GpxWaypoint> &waypoints = ChartGpxSet().waypoints;
    // The scan keeps the closest waypoint under the 25000 start value. With waypoints at 3 and 7
    // and a search radius of 5, index 0 at 3 wins and becomes the hover point; at 6 and 7 none is
    // within the radius.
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
    // nearest stays -1 when there are no waypoints or all lie at 25000 or more.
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
    // Any move over a missing image or an uncalibrated chart returns here, after a one-time error
    // message.
    if (!CheckChartImage() || !CheckChartCalibration())
        return;

    // In touch input, a move with no button held tracks the stored touch cursor instead of the
    // pointer.
    if (button == 0 && config.MouseAttached == 0) {
        Step([&] {
            const QPointF touch = TouchCursorPosition();
            state.MarkedPoint = {float(touch.x()), float(touch.y())};
            // The divider end follows the marked point even with dividers off; range and bearing
            // are computed only while dividers are on and route dragging is off.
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

    // The mouse path keeps raw client coordinates and the converted position, and makes that
    // position the marked point.
    state.CursorClientY = float(y);
    state.CursorClientX = float(x);
    const QPoint image = m_view->ViewerToImage(QPoint(x, y));
    state.CursorLat = YToLat(image.y());
    state.CursorLon = XToLon(image.x());
    state.MarkedPoint = {state.CursorLat, state.CursorLon};
    const QString latText = LatitudeToText(state.MarkedPoint.Lat);
    const QString lonText = LongitudeToText(state.MarkedPoint.Lon);
    // The readout is skipped for shift 2 and while dividers are on; the dividers block below
    // writes it instead.
    if (button == 0 && shift != 2 && !On(state.DividersOn)) {
        CursorInfoText(latText, lonText);
        if (!On(config.ShowToolbar))
            SetStatusPanelText(5, latText + QStringLiteral(", ") + lonText);
    }
    Step([&] { SnapToChartWaypoint(); });

    QList<RouteLeg> &legs = RouteLegs();
    // A point is picked only between drags, so the dragged index cannot jump to another point
    // mid-drag.
    if (On(state.RouteDragOn) && !m_draggingRoutePoint) {
        const int index = NearestRoutePoint(legs, state.MarkedPoint.Lat, state.MarkedPoint.Lon, 25000.0f);
        // Index 0 never qualifies, matching the >= 1 bound in the drag test; a point must lie
        // closer than 1.0 to become draggable.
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
    // A right-button move over a highlighted point moves that leg's start, clears its name and
    // relinks the route, then updates distance, status and caption.
    if (On(state.RouteDragOn) && button == 2 && On(state.HighlightState) && state.DragPointIndex >= 1
        && state.DragPointIndex < legs.size()) {
        m_draggingRoutePoint = true;
        RouteLeg &point = legs[state.DragPointIndex];
        point.StartLat = state.MarkedPoint.Lat;
        point.StartLon = state.MarkedPoint.Lon;
        point.StartName.clear();
        RelinkRoute(legs);
        CursorInfoText(latText, lonText);
        DiscardCourseOverGround();
        AnimateMenusDisable();
        RefreshChart();
        ChartWindow().RouteDistance = RouteDistance(legs);
        UpdateStatusBar();
        state.RouteSummaryText = RouteCaptionText(ChartWindow().RouteDistance);
        UpdateCaption();
    }
    // With route dragging off, a right-button move over a highlighted waypoint (kind 1) drags the
    // GPX waypoint; the index is range-checked before writing.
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
    // Dividers measure from the reference point to the current marked point.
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

// This undoes the left-button pause taken in oGdViewer_MouseDown.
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
    // Releasing a zoom rectangle zooms to it, returns the viewer to panning and resumes the timers
    // paused at the press.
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
    // The end of a drag clears the highlight and the dragging flag so hover picking resumes; route
    // winds are refreshed when a user wind is set.
    if (On(state.HighlightState)) {
        state.HighlightState = 0;
        state.HighlightKind = 0;
        if (Configuration().UserEnteredWind != -1)
            RefreshRouteWinds(state, ChartWindow());
        UpdateRouteCombo();
        m_draggingRoutePoint = false;
    }
    m_view->setCursor(Qt::CrossCursor);
    RelinkRoute(RouteLegs());
    if (button == 2 && On(state.RouteDragOn) && On(state.HighlightOn) && state.HighlightKind == 2
        && !On(state.DividersOn))
        UpdateRouteCombo();
    // Timer1 is turned back on after any button, not only the left one.
    if (!TimerEnabled(ChartTimer::Timer1))
        SetTimerEnabled(ChartTimer::Timer1, true);
    RefreshChart();
}

// ---------------------------------------------------------------- dividers

void frmChart::mnuDividersOn_Click()
{
    ProgramState &state = State();
    // A checked menu means the dividers are on, so this branch turns them off and clears the end
    // latitude.
    if (MenuChecked(QStringLiteral("mnuDividersOn"))) {
        SetMenuChecked(QStringLiteral("mnuDividersOn"), false);
        state.DividersOn = 0;
        state.RouteDragOn = 0;
        UpdateStatusBar();
        state.DividerEndLat = 0;
        SetButtonPicture(QStringLiteral("cmdView"), 12, QStringLiteral("dividers.bmp"));
        SetMenuVisible(QStringLiteral("mnuPuSepDiv"), false);
        SetMenuVisible(QStringLiteral("mnuPUDivHome"), false);
    } else {
        // In touch input the dividers open at the touch cursor, which the chart must place.
        if (Configuration().MouseAttached == 0 && !CheckChartCalibration())
            return;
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
            // Both ends start at the touch cursor, latitude from x and longitude from y, so the
            // first measurement reads zero.
            state.DividerRefLat = state.DividerEndLat = float(touch.x());
            state.DividerRefLon = state.DividerEndLon = float(touch.y());
        }
    }
    RefreshChart();
}

void frmChart::mnuPUDivHome_Click()
{
    ProgramState &state = State();
    // The reference moves to the marked point and the end latitude is reset to 0, as at a
    // shift-click.
    state.DividerRefLat = state.MarkedPoint.Lat;
    state.DividerRefLon = state.MarkedPoint.Lon;
    state.DividerEndLat = 0;
    RefreshChart();
}

} // namespace velmora
