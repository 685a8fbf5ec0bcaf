#pragma once
// The route calculation: the route laid on the chart, leg by leg through the tidal streams from
// a departure time on the prediction date. Each leg gives the course to steer (degrees
// magnetic, with the variation and, when chosen, leeway on the leg's tack), its time and its
// course over ground; a leg that cannot reach its destination moves that route point to its
// closest course-over-ground point and the results carry a warning. Legs are chained in time
// with the stop at each destination. The results go into the route, the course over ground,
// the stream steps, the result and history lines, the chart's route list, caption and status
// bar.

#include "passage/PassageRecords.h"
#include "passage/PassageStreams.h"

#include <QString>
#include <functional>

namespace velmora {

// The route-calculation window's boxes as typed.
struct RouteCalculationInputs {
    QString DepartureText; // "HH:MM"
    bool UseLeeway = false;
    QString LeewayText; // degrees
    std::function<void()> Beep; // sounds the warning beep
};

// Progress of a calculation, 0 to 100.
using ProgressReport = std::function<void(int percent)>;

// The speed check of every leg (the last point starts none): 0.5 kn or less stops with its
// message; below 1 kn asks whether to go on when `askBelowOneKnot`. False when stopped.
bool CheckLegSpeeds(const QList<RouteLeg> &legs, bool askBelowOneKnot);

// Runs the calculation. False, after the message of the check that failed, when the route has
// no leg (CheckRouteToCalculate), or the departure time, a leg speed or the leeway is refused (the user declining to go on with a slow leg
// included); nothing has changed then. True when every leg has been calculated; the caller then
// shows the results.
bool CalculateRoute(PassageRecords &records, const PassageStreams &streams, const RouteCalculationInputs &inputs,
                    const ProgressReport &progress = {});

// The leg's course-over-ground points as the route keeps them: 0 to the count, at most 1000.
void StoreLegPoints(RouteLeg &leg, const QList<CogPoint> &points, int count);

// The result lines' opening disclaimer.
QString DerivedDataLine();

} // namespace velmora
