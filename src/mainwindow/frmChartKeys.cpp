// The chart keyboard.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "core/Calendar.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "mainwindow/ChartTime.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "routefiles/WaypointFile.h"


#include <cmath>

namespace velmora {

using namespace chartwindow;

// ---------------------------------------------------------------- keyboard

int frmChart::VirtualKeyOf(int qtKey, int shift)
{
    // Qt key codes become the numbers the switch in oGdViewer_KeyDown tests: digits from 48,
    // letters from 65 and F1 to F12 from 112. Qt::Key_F9, for example, gives 112 + 8 = 120, the
    // darker key. A key with no case gives 0, which matches no command there.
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
    // Minus and underscore share 189, which becomes the O zoom-out key after the remap.
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    // The number sign and the apostrophe share 222, the wind grid switch.
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

void frmChart::ScrollChartLeft(int shift)
{
    // Shift jumps straight to the left edge and keeps the current vertical position.
    if (shift != 0) {
        m_view->SetScrollPosition(0, m_view->ScrollY());
        return;
    }
    // The zoom is stored before the selection and set back after ZoomToSelection, so the step
    // moves the view at its old scale.
    State().ChartZoom = Single(m_view->Zoom());
    const QRect area = m_view->DisplayedArea();
    // Each step is four fifths of the shown width, which leaves a fifth of the old view on screen:
    // a width of 1000 gives a step of 800.
    const int step = ToInt32(area.width() - area.width() / 5.0);
    const int left = area.left() - step;
    // A step past the left edge is held at 0: left 500 with a step of 800 gives -300, so the
    // selection starts at 0.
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
    // The step is taken while the view's right edge lies before the image's; otherwise the
    // selection is placed to end at the image width. With an image of 3000 and a width of 1000,
    // left 1500 moves to 2300, while left 2000 reaches 3000 and stays at 2000.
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
    // The new top is held at 0 at least: top 300 with a step of 400 gives 0. Only the up and down
    // scrolls leave the zoom without setting it back.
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
    // As for the right scroll: top 0, height 500 and an image height of 2000 give a step of 400
    // and a new top of 400. Once top plus step reaches the image height, the selection is placed
    // to end at the image bottom instead.
    const int top = area.top() + step < imageHeight ? area.top() + step : imageHeight - area.height();
    m_view->SetSelection(QRect(area.left(), top, area.width(), area.height()));
    m_view->ZoomToSelection();
    m_view->EndSelection();
}

void frmChart::ZoomAtMarkedPoint(bool zoomIn)
{
    if (!CheckChartCalibration())
        return;
    ProgramState &state = State();
    // The view is first put on the marked point so the zoom changes there; the new factor comes
    // from the current one and goes back to the view as a percent.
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
    // With a route laid, the mouse mode is reset and any waypoint highlight from the loop above is
    // switched off. Only a route point from index 1 on that lies within the circle turns it on
    // again, as kind 2, with its index kept as the point to drag.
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
    // With three or more track points the nearest one is searched for; with fewer, index stays 0
    // and the first point is used.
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
    // Both animation steps are set to the chosen track index.
    state.CogAnimationStep = state.AnimationStep = int16_t(index);
    // The current prediction time is kept in SavedTime before the selected date and time are
    // overwritten with the track point's.
    ParkPredictionTime(state, window.SavedTime);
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
    // The cross track error is asked for only with three or more track points and a first leg
    // whose start and destination latitudes are set. An empty result counts as 0, and the label
    // then has no error part.
    if (legs.size() >= 2 && upper >= 2 && legs[1].StartLat != 0 && legs[1].DestLat != 0)
        error = CrossTrackError(legs, point.Lat, point.Lon).value_or(0.0f);
    const QString base = QStringLiteral("ETA : ") + time + QStringLiteral("  ") + QString::number(state.SelectedDay)
                         + QLatin1Char(' ') + month;
    // Only a positive error adds the error text and writes status panel 3; otherwise panel 3 keeps
    // whatever it held.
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
        // Inserting needs a leg to split, so fewer than two points end the command here, before
        // the clean-up below.
        if (RoutePointCount(RouteLegs()) < 2) {
            Messages::Show(QStringLiteral("You need to have entered at least 2 points - nothing done"), kTitle);
            return;
        }
        bool anomalous = false;
        InsertRoutePointAt(RouteLegs(), state.MarkedPoint.Lat, state.MarkedPoint.Lon, config.VesselSpeed, anomalous);
        if (anomalous)
            Messages::Show(QStringLiteral("Points are anomalous - best guess inserted"), kTitle);
        // With GRIB wind (0) the winds are refreshed for the new point, and a failed refresh is
        // reported as a gap.
        if (config.UserEnteredWind == 0 && !RefreshRouteWinds(state, window))
            ReportGribGap();
        UpdateRouteCombo();
    }
    // The clean-up runs whether the point was inserted or declined: the highlight and the route
    // list are cleared and the mouse goes back to laying points.
    state.HighlightKind = 0;
    window.MouseMode = MouseModeRouteCreation;
    RouteChangedByEdit();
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
        RouteChangedByEdit();
        window.MouseMode = MouseModeRouteCreation;
        state.HighlightOn = 0;
        state.HighlightKind = 0;
    }
    // Winds are refreshed even when the route point deletion was declined.
    if (config.UserEnteredWind == 0 && !RefreshRouteWinds(state, window))
        ReportGribGap();
    // A yes above sets the kind to 0, so the waypoint question comes only when the route point was
    // kept and a waypoint is highlighted as kind 1.
    if (state.HighlightKind == 1
        && Messages::Ask(QStringLiteral("Delete the waypoint?"), MessageButtons::YesNo, QStringLiteral("Delete Waypoint"))
               == MessageAnswer::Yes) {
        // A file that cannot be read has been reported already; reloading it would say so again.
        const bool readable = DeleteWaypointAt(state.MarkedPoint.Lat, state.MarkedPoint.Lon)
                              != WaypointDeletion::Unreadable;
        window.MouseMode = MouseModeRouteCreation;
        state.HighlightOn = 0;
        state.HighlightKind = 0;
        if (readable)
            LoadWaypointFile();
    }
    RefreshChart();
    UpdateCaption();
}

void frmChart::oGdViewer_KeyDown(int keyCode, int shift)
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    // A key press clears the engine's mouse button state first; the popup's Insert and Delete
    // items do the same before they call here.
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
        RouteChangedByEdit();
        RefreshChart();
        break;
    case 13:
        RefreshChart();
        break;
    case 27: // Escape: first the results, then the route.
        if (state.RouteCalculatedFlag == 1) {
            ClearRouteResults(state, true);
            RefreshChart();
        } else {
            // A laid route is work: like Route > Clear, one key does not throw it away unasked.
            if (RoutePointCount(RouteLegs()) >= 1
                && Messages::Ask(QStringLiteral("Clear route?"), MessageButtons::YesNo, kTitle) != MessageAnswer::Yes)
                break;
            ResetRoute(false, true, true);
            RefreshChart();
        }
        break;
    // Page Up, the up arrow and U (85) all scroll up. The down, left and right groups follow the
    // same pattern, with D, L and R.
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
        // Home centres the view: the vertical position is set first with the current X, and then
        // the horizontal one with the new Y.
        m_view->SetScrollPosition(m_view->ScrollX(), ToInt32(m_view->MaxScrollY() / 2.0));
        m_view->SetScrollPosition(ToInt32(m_view->MaxScrollX() / 2.0), m_view->ScrollY());
        break;
    case 45:
        // Insert and Delete return without the caption update at the end, since both update it
        // themselves.
        InsertKey();
        return;
    case 46:
        DeleteKey();
        return;
    case 48:
        // The 0 key gives full scale, and the zoom is read back into the state so later scrolls
        // and zooms start from it.
        m_view->SetZoomPercent(100);
        state.ChartZoom = Single(m_view->Zoom());
        break;
    case 73:
        ZoomAtMarkedPoint(true);
        break;
    // M (77) marks the nearest waypoint or route point; T (84) sets the time to the nearest track
    // point.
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
        // The level moves in steps of 10, and F9 does nothing more once the level is 10 or below.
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
        // At 96 or above, the rest of the way to 100 is applied and the normal colours come back:
        // from 90, F10 gives 100 and then an adjustment of 0.
        if (m_brightnessLevel >= 96) {
            m_view->AdjustBrightness(100 - m_brightnessLevel);
            m_brightnessLevel = 100;
            SetViewColours(false);
        }
        RefreshChart();
        break;
    case 113: // F2 to F6: the AIS target nearest the marked point
    case 114:
    case 115:
    case 116:
    case 117:
        if (On(state.AISInputOn) || On(state.LogReplayOn)) {
            if (const auto &ais = ChartWindowServices().AisKey)
                ais(keyCode);
            // F2 (113) gets no redraw here; F3 to F6 redraw after the AIS service runs.
            if (keyCode != 113)
                RefreshChart();
        }
        break;
    case 119: // F8: a diamond file into the raw diamond table (Tools menu shown)
        if (MenuVisible(QStringLiteral("mnuTools"))) {
            if (const auto &load = ChartWindowServices().LoadDiamondFile)
                load();
            // Timer1 is stopped once the file has been loaded.
            SetTimerEnabled(ChartTimer::Timer1, false);
        }
        break;
    case 123: // F12: the chosen raw diamond joins the displayed ones (Tools menu shown)
        if (MenuVisible(QStringLiteral("mnuTools"))) {
            // The chosen diamond is optional; with none, the displayed list stays unchanged.
            if (const auto &chosen = ChartWindowServices().ChosenRawDiamond) {
                if (const std::optional<Diamond> diamond = chosen())
                    Diamonds().append(*diamond);
            }
        }
        break;
    // The layer keys are the View menu's switches.
    case 71:
        if (const auto &centre = ChartWindowServices().SwitchGpsCentred)
            centre();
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
        // S works only when tidal streams are in use (-1), which is also when SetUpMenuStates
        // shows the item.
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
        // Digits 1 to 9 give 10% to 90%: the 3 key (51) gives (51 - 48) * 10 = 30.
        if (keyCode >= 49 && keyCode <= 57) {
            m_view->SetZoomPercent(float((keyCode - 48) * 10));
            state.ChartZoom = Single(m_view->Zoom());
        }
        break;
    }
    UpdateCaption();
}

} // namespace velmora
