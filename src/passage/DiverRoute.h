#pragma once
// The diver route plan: the route leg by leg at the legs' own speeds in still water, from a
// departure time on the prediction date, with the stop (the dive) at the end of every leg, the
// last one included. The track runs along the straight legs; the tidal stream at each of its
// points is looked up and kept with the steps, but never moves it.

#include "passage/PassageRecords.h"
#include "passage/PassageStreams.h"
#include "passage/RouteCalculation.h"

#include <QString>

namespace velmora {

// One leg in still water: the bearing, the distance and the time at the speed (above 0). Puts
// the start, destination and speed into the working leg.
struct StillWaterLeg {
    float Bearing = 0;  // degrees true
    float Distance = 0; // nautical miles
    float LegTime = 0;  // hours
};
StillWaterLeg CalcLegNoTides(RouteLeg &currentLeg, float startLat, float startLon, float destLat, float destLon,
                             float speed);

// The walk of one leg: the position at the start of each calculation interval (minutes) along
// the straight line from the leg's start towards its destination at the leg's speed, each with
// its time, and the stream there. Steps 1 to the last of the streams go after the stream steps'
// last element; element 0 of both lists is the start. A leg of no length walks nowhere.
struct DiverWalk {
    QList<CogPoint> Points;
    QList<StreamStep> Streams;
};
DiverWalk StreamsAtPositionForDiver(const PassageStreams &streams, const RouteLeg &leg, float hours, int16_t day,
                                    int16_t year, float intervalMinutes, QList<StreamStep> &steps);

// The diver window's boxes as typed.
struct DiverRouteInputs {
    QString DepartureText; // "HH:MM"
    std::function<void()> Beep; // sounds the warning beep
};

// Runs the plan. False, after its message, when the route has no leg (CheckRouteToCalculate), or
// the departure time or a leg speed (0.5 kn or less) is refused; nothing has changed then. True
// when the result lines are written; the caller shows the results.
bool CalculateDiverRoute(PassageRecords &records, const PassageStreams &streams, const DiverRouteInputs &inputs,
                         const ProgressReport &progress = {});

} // namespace velmora
