#pragma once
// The course-over-ground calculation: where a boat goes over the ground holding a steered
// bearing (degrees true) through the water at a speed for a duration, carried by the tidal
// streams, from the prediction time. The track replaces the course over ground (its element 0
// the start at the prediction time, element i the position i calculation intervals later) and
// the route's first leg takes the typed start, destination and speed, so that the chart's tide
// stepping can work it out again for another time.

#include "passage/PassageRecords.h"
#include "passage/PassageStreams.h"

#include <QString>
#include <optional>

namespace velmora {

// The leg set-up window's boxes as typed.
struct CourseOverGroundInputs {
    QString StartLat, StartLon, DestLat, DestLon; // position texts; unreadable ones count as 0
    QString Speed;    // knots
    QString Bearing;  // degrees true
    QString Duration; // "H:mm"
};

// A duration typed as hours, ":" and minutes, both whole numbers (1:90 is 2.5 hours), as hours
// above 0: "Duration not set", "Duration entry ambiguous" or "Duration must be longer than 0:00".
std::optional<float> ReadDuration(const QString &text);

// Runs the calculation. False, after its message, when an input is refused; the result lines
// are then empty and nothing else has changed. True when the track, the stream steps and the
// seven result lines are written; the caller shows the results.
bool CalculateCourseOverGround(PassageRecords &records, const PassageStreams &streams,
                               const CourseOverGroundInputs &inputs);

} // namespace velmora
