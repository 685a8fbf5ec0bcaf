#pragma once
// The departure-time optimisation: for every whole-hour departure within a slot of hours of the
// prediction date, how long the passage along the route takes through the tidal streams (the
// legs as the route calculation sails them, stops included), with its arrival, effective speed
// and distances. The candidates' passage times go to the optimisation results window, whose
// graph marks the longest and the shortest; a candidate with a leg that does not reach its
// destination is marked and is never the shortest. The route and the prediction time are left
// as they are; the chart shows no course over ground afterwards.

#include "passage/PassageRecords.h"
#include "passage/PassageStreams.h"
#include "passage/RouteCalculation.h"

#include <QList>
#include <QString>
#include <array>

namespace velmora {

struct DepartureSlot {
    QString Caption;
    float First = 0; // hour of the first departure
    float Last = 0;  // hour of the last departure
};
// The five slots of the window: 00-07, 06-13, 12-19, 18-23 and the full day.
const std::array<DepartureSlot, 5> &DepartureSlots();

// The slot (0 to 3) the window starts on for a time of day in hours.
int PreselectedSlot(float timeOfDay);

// Runs the candidates of `slot` (0 to 4). False, with nothing changed, when the route has no leg
// (CheckRouteToCalculate). False when the leg-speed check stops it (its message shown); the
// departure times are then one element holding 0. True when the candidates' lines are written;
// the caller shows the optimisation results.
bool RunDepartureOptimisation(PassageRecords &records, const PassageStreams &streams, int slot,
                              const ProgressReport &progress = {});

// ---- The results graph

struct HourLabel {
    float X = 0;
    QString Text; // "09:00"
};

struct OptimisationGraph {
    int Candidates = 0;       // N: the departure times hold N passages and a trailing 0
    float Longest = 0;        // hours
    int LongestIndex = 0;
    float Shortest = 0;       // hours
    int ShortestIndex = -1;   // -1: no candidate reached every point
    float Top = 0;            // the vertical axis' top, 1.25 × the longest (1 hour for no passage)
    float LongestLabelX = 0;  // where the labels begin, kept off the right edge
    float ShortestLabelX = 0;
    QList<HourLabel> Labels;  // the hour strip under the graph
};
OptimisationGraph MakeOptimisationGraph(const QList<float> &departureTimes, float firstHour,
                                        const QList<bool> &reached);

// "Time taken 05Hrs 12Min  departing at 09:00" for the bar under the pointer at `x` (graph
// units, 0 to N).
QString PointerReadout(const QList<float> &departureTimes, float firstHour, double x);

// The departure hour (0 to 23) of the candidate under the pointer at `x`, for the course to
// steer "for this time": the right edge belongs to the last candidate.
int PickedDepartureHour(float firstHour, int candidates, double x);

} // namespace velmora
