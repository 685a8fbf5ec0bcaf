#pragma once
// The single-leg calculation: the course to steer of one leg (the working leg) from the
// prediction time, through the tidal streams when they are in use and in still water when not,
// with the leeway and its side chosen in the single-leg window. It runs only while the chart
// shows a course-to-steer calculation; the course to steer in degrees magnetic goes to the end
// of the chart's caption.

#include "passage/PassageRecords.h"
#include "passage/PassageStreams.h"

#include <QString>

namespace velmora {

// The single-leg window's boxes and options.
struct SingleLegInputs {
    QString StartLat, StartLon, DestLat, DestLon; // position texts
    QString Speed;                                // knots
    QString Leeway;                               // degrees
    bool PortTack = false;
    bool StarboardTack = false;
    bool ShowTrack = false;   // "Display Course Over Ground"
    bool ShowVectors = false; // "Display Vector Plot"
};

enum class SingleLegOutcome {
    Refused,       // a check failed after its message; the window stays open
    NotCalculated, // the chart shows no course-to-steer calculation: only the results are shown
    Calculated,
};

SingleLegOutcome CalculateSingleLeg(PassageRecords &records, const PassageStreams &streams,
                                    const SingleLegInputs &inputs);

} // namespace velmora
