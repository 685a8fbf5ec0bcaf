#include "records/RouteEdits.h"

#include "records/RouteModel.h"

namespace velmora {

void RelinkRoute(QList<RouteLeg> &legs)
{
    const int upper = int(legs.size()) - 1;
    for (int i = 1; i < upper; ++i) {
        legs[i].DestLat = legs[i + 1].StartLat;
        legs[i].DestLon = legs[i + 1].StartLon;
        legs[i].DestName = legs[i + 1].StartName;
    }
    // A destination left on the last point would be drawn as a leg to a point the route no
    // longer has.
    if (upper >= 1) {
        legs[upper].DestLat = 0;
        legs[upper].DestLon = 0;
        legs[upper].DestName.clear();
    }
}

void ReverseRoute(QList<RouteLeg> &legs, ProgramState &state)
{
    const int n = int(legs.size()) - 1;
    if (n < 1)
        return;
    QList<RouteLeg> copy = legs;
    for (RouteLeg &leg : copy) {
        leg.CogPoints.fill(GeoPoint{});
        leg.StepPoints.fill(GeoPoint{});
        leg.CogPointCount = 0;
        leg.LegTime = 0;
        leg.LegAchieved = 0;
    }
    for (int i = 0; i < n; ++i) {
        RouteLeg point = copy[n - i];
        const bool last = i == n - 1;
        // The reversed leg from this point to the next is the old leg the other way round. The
        // last point starts no leg; it keeps what the old last point held there, so a second
        // reversal gives every leg back its own. Destinations follow the new order (RelinkRoute).
        const RouteLeg &sailing = last ? copy[n] : copy[n - i - 1];
        point.LegSpeed = sailing.LegSpeed;
        point.CogSpeed = sailing.CogSpeed;
        point.Tack = sailing.Tack;
        legs[i + 1] = std::move(point);
    }
    RelinkRoute(legs);
    // A stop stays at its waypoint: element k holds the stop at point k + 1, and element 0 the
    // one at the first point, which a reversal may bring to the end.
    for (int k = 0; k < n; ++k)
        legs[k].StopTime = copy[n - 1 - k].StopTime;
    legs[n].StopTime = copy[n].StopTime;
    ClearCogTrack(CogTrack());
    state.RouteCalculatedFlag = 0;
}

} // namespace velmora
