#pragma once
// The drift calculation: where an object is carried from a start over a number of hours, by the
// streams alone or with a heading and speed of its own through the water, from the prediction
// time. The track replaces CogTrack, which the chart draws with its times and along which the
// animation can run.

#include "streams/TidalStreams.h"

#include <QString>

namespace velmora {

struct ChartWindowState;

// The boxes of the drift window as typed.
struct DriftInputs {
    QString StartLat;  // "50.09.10N"
    QString StartLon;  // "001.30.00W"
    QString Duration;  // hours
    QString Heading;   // degrees true
    QString Speed;     // knots
};

// Checks the start (a position in the program's form) and the duration, then steps the object
// from the prediction time and puts the track into CogTrack (one point per step from the start,
// each with its time); the calculation kind becomes 2 and the range origin is cleared. False,
// after its message and with nothing changed, for a start that does not read as a position, an
// empty duration or a duration of more than 1000 steps.
bool RunDriftCalculation(StreamRecords &records, const DriftInputs &inputs);

// "Copy GPS to Start": the fix becomes the start of the working leg, of laid point 1 and of
// route point 1 (made, as "GPS Position", when the route has none). False, with nothing
// changed, while there is no fix.
bool CopyGpsToStart(ProgramState &state, QList<RouteLeg> &legs, RouteLeg &workingLeg, ChartWindowState &window);

} // namespace velmora
