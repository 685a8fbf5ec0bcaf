/*
 * Drifts from a typed start position at the selected time, for a typed duration and heading,
 * through StreamsAtPositionForCOG. On success the leg's points become the shown COG track. It also
 * copies the GPS fix into the start of the route.
 */
#include "streams/DriftCalculation.h"

#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ChartWindowState.h"

namespace velmora {

bool RunDriftCalculation(StreamRecords &r, const DriftInputs &inputs)
{
    bool latOk = false;
    bool lonOk = false;
    const float lat = ParseLatitudeText(inputs.StartLat, &latOk);
    const float lon = ParseLongitudeText(inputs.StartLon, &lonOk);
    // A start that does not read as a position would silently drift from somewhere else.
    if (inputs.StartLat.size() < 5 || !latOk || !lonOk) {
        Messages::Show(QStringLiteral("Error in start and destination coordinates"));
        return false;
    }
    if (inputs.Duration.isEmpty()) {
        Messages::Show(QStringLiteral("Duration not set"));
        return false;
    }
    const float duration = Single(LeadingNumber(inputs.Duration));
    const float heading = Single(LeadingNumber(inputs.Heading));

    RouteLeg leg;
    leg.StartLat = lat;
    leg.StartLon = lon;
    leg.LegSpeed = Single(LeadingNumber(inputs.Speed));
    leg.StartTime = r.State.SelectedTimeOfDay;
    leg.StartDay = r.State.SelectedDayOfYear;

    // The track and the flag are saved first so that a failed computation puts both back as they
    // were; the flag is 1 while the computation runs.
    const QList<CogPoint> keptTrack = r.CogTrack;
    const int16_t keptFlag = r.State.RouteCalculatedFlag;
    r.State.RouteCalculatedFlag = 1;
    ClearCogTrack(r.CogTrack);
    float closest = 0;
    DriftResult result;
    if (!StreamsAtPositionForCOG(r, leg, r.State.SelectedTimeOfDay, r.State.SelectedDayOfYear, r.State.SelectedYear,
                                 duration, heading, closest, result)) {
        r.CogTrack = keptTrack;
        r.State.RouteCalculatedFlag = keptFlag;
        return false;
    }
    // On success the track is taken from the leg points the computation left in r.Work, and the
    // start point is reset to 0, 0.
    r.CogTrack = r.Work.LegCogPoints;
    r.State.CalculationStartPoint = {0, 0};
    r.State.LastCalculationKind = 2;
    return true;
}

bool CopyGpsToStart(ProgramState &state, QList<RouteLeg> &legs, RouteLeg &workingLeg, ChartWindowState &window)
{
    // A latitude of exactly 0 is taken as no fix.
    if (state.GPSLat == 0) {
        Messages::Show(QStringLiteral("There is no GPS position to copy."));
        return false;
    }
    const float lat = state.GPSLat;
    const float lon = state.GPSLon;
    workingLeg.StartLat = lat;
    workingLeg.StartLon = lon;
    window.RoutePointLat[1] = lat;
    window.RoutePointLon[1] = lon;
    // A route with fewer than two entries is cleared and given one more leg before entry 1 is
    // written. Entry 1 is the start, as it is in the window's route-point arrays.
    if (legs.size() < 2) {
        ClearRoute(legs);
        legs.append(RouteLeg{});
    }
    legs[1].StartLat = lat;
    legs[1].StartLon = lon;
    legs[1].StartName = QStringLiteral("GPS Position");
    return true;
}

} // namespace velmora
