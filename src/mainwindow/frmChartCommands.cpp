// Route commands of the menus and keys.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "core/PositionText.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/CalculationRecords.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "tides/RefPortCurves.h"

#include <QAction>


namespace velmora {

using namespace chartwindow;

// ---------------------------------------------------------------- route commands

void frmChart::ResetRoute(bool clearResults, bool setNowJulianDay, bool clearResultText)
{
    // clearResults also drops the calculated track counts and the calculated flag. setNowJulianDay
    // is passed on when the prediction time goes back to the present. clearResultText empties the
    // result lines, and only the Escape key passes true for it.
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    if (clearResults) {
        ClearCogTrack(CogTrack());
        QList<RouteLeg> &legs = RouteLegs();
        // Only the inner legs, from index 1 to the one before last, carry a track point count
        // here; the first and last entries keep theirs.
        for (int i = 1; i + 1 < legs.size(); ++i)
            legs[i].CogPointCount = 0;
        state.RouteCalculatedFlag = 0;
    }
    state.DividersOn = 0;
    ClearRouteList();
    SetRouteListText(QStringLiteral("RouteDetails"));
    SetRouteListVisible(false);
    ClearRoute(RouteLegs());
    if (clearResultText)
        ClearRouteResultText(RouteResultText());
    // Point names are emptied from index 1; entry 0 is left as it is.
    for (size_t i = 1; i < window.RoutePointName.size(); ++i)
        window.RoutePointName[i].clear();
    // The track is emptied here whatever clearResults says, so that flag only decides the leg
    // counts and the calculated flag above.
    ClearCogTrack(CogTrack());
    ClearStreamSteps(StreamSteps());
    state.RouteSummaryText.clear();
    window.RoutePointCount = 0;
    // DisableRouteMenus leaves mnuCalcCOG enabled, and the next line sets the same, so course over
    // ground can still be calculated with no route laid.
    DisableRouteMenus();
    SetMenuEnabled(QStringLiteral("mnuCalcCOG"), true);
    window.RouteSize = 0;
    RouteLeg &work = SingleLeg();
    work.StartLat = 0;
    work.StartLon = 0;
    work.StartSet = 0;
    work.DestSet = 0;
    // With the route gone the mouse goes back to laying new route points, and the dividers and
    // waypoint mouse input are unticked.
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
    // Tides are set up again from the program folder for the reference port list before the port
    // states are told to update.
    Step([&] { InitialiseTides(m_folders.programFolder, RefPortList()); });
    // The port state update is a service that may be left unset; it runs only when present.
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(false, 0);
    UpdateCaption();
    // Panel 3 holds the ETA and off-line text that TimeAtNearestTrackPoint writes, panel 4 the
    // route length; both are emptied with the route.
    SetStatusPanelText(3, QString());
    SetStatusPanelText(4, QString());
    window.RouteDistance = 0;
    AnimateMenusDisable();
    UpdateStatusBar();
    RefreshChart();
    // The range from the last point laid goes with the route.
    CursorInfoText(LatitudeToText(state.MarkedPoint.Lat), LongitudeToText(state.MarkedPoint.Lon));
}

void frmChart::RouteChangedByEdit()
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    const QList<RouteLeg> &legs = RouteLegs();
    const int points = RoutePointCount(legs);
    // Distance and caption are worked out again from the legs after any edit; one point or more
    // keeps a caption with the distance, no points give an empty one.
    window.RouteDistance = RouteDistance(legs);
    state.RouteSummaryText = points >= 1 ? RouteCaptionText(window.RouteDistance) : QString();
    if (!RouteHasLeg(legs)) {
        // As after a clear: no length is shown, and there is nothing to save or calculate.
        SetStatusPanelText(4, QString());
        DisableRouteMenus();
    }
    UpdateStatusBar();
    UpdateCaption();
}

void frmChart::mnurouteclear_Click()
{
    ProgramState &state = State();
    // With calculated results, a yes clears only the results and returns, leaving the route itself
    // in place.
    if (state.RouteCalculatedFlag == 1) {
        if (Messages::Ask(QStringLiteral("Clear existing route results?"), MessageButtons::YesNo, kTitle)
            != MessageAnswer::Yes)
            return;
        // The result lines stay: only the Escape key empties them.
        ClearRouteResults(state, false);
        RefreshChart();
        return;
    }
    if (Messages::Ask(QStringLiteral("Clear route?"), MessageButtons::YesNo, kTitle) == MessageAnswer::Yes)
        ResetRoute(false, true, false);
}

void frmChart::mnuRouteDrag_Click()
{
    // The tick is read before the change, because the menu connection puts back Qt's own toggle,
    // so on is the new state; RouteDragOn holds -1 for on and 0 for off.
    const bool on = !MenuChecked(QStringLiteral("mnuRouteDrag"));
    SetMenuChecked(QStringLiteral("mnuRouteDrag"), on);
    State().RouteDragOn = on ? -1 : 0;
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
    // Winds along the reversed route are refreshed only when the GRIB source is chosen
    // (UserEnteredWind 0).
    if (Configuration().UserEnteredWind == 0)
        RefreshRouteWinds(state, ChartWindow());
    UpdateRouteCombo();
    AnimateMenusDisable();
    RefreshChart();
}

void frmChart::mnuRouteSave_Click()
{
    // Two points make the smallest route with a leg; fewer give a message and no save window.
    if (RoutePointCount(RouteLegs()) < 2) {
        Messages::Show(QStringLiteral("Nothing to save.\r\nCreate a route before saving."), kTitle);
        return;
    }
    OpenWindow(QStringLiteral("frmRouteSave"));
}

void frmChart::mnuRouteWaypoints_Click()
{
    // The caption follows the closing, OK or not.
    OpenWindow(QStringLiteral("frmRouteWayPoints"));
    State().RouteSummaryText =
        QStringLiteral("Route distance = ") + FormatFixed(ChartWindow().RouteDistance, 1, 1) + QStringLiteral("nm.");
    UpdateCaption();
}

} // namespace velmora
