#pragma once
// The tidal-stream work the passage calculations ask for, as one set of functions: the
// calculations take it as a parameter, the program binds it to the stream routines working on
// its own records (ProgramPassageStreams) and tests bind it to records of their own (StreamsOn)
// or to stand-ins of closed form.
//
// The functions write into the same course over ground and stream steps the calculation's
// PassageRecords name: the binding and the records must share them.

#include "records/ProgramState.h"
#include "streams/LegStreams.h"
#include "streams/RefPortState.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace velmora {

// What one leg through the streams gives.
struct PassageLeg {
    LegStreamsResult Result;
    // The closest approach came within the configured arrival threshold; a leg of no length
    // counts as reached.
    bool Reached = true;
    // The leg's course-over-ground points: 0 the start (with the start time), then the
    // positions after each step up to the closest approach (Result.ClosestIndex).
    QList<CogPoint> Points;
};

// One reference port's name and the day's high and low waters as the port's state holds them.
struct PortTides {
    QString Name;
    QList<TurningPointText> TidePoints;
};

// The reference ports brought to a time: their curves built for the day, their states for the
// time of day (useGivenTime false: the clock's time of day).
struct PortTime {
    int16_t Day = 0;
    int16_t Year = 0;
    bool UseGivenTime = false;
    float Hours = 0;
};

// The prediction date and time of day, which the chart's caption shows. A calculation steps the
// reference ports through the times of its legs; brought back to this time, the chart's stream
// arrows are those of the time its caption names.
PortTime CaptionPortTime(const ProgramState &state);

struct PassageStreams {
    // One leg: course to steer, time and points through the streams from `hours` of `day`. Its
    // points go after the course over ground's last element (the leg's start replacing that
    // element) and the streams of its steps after the stream steps' last element. A leg of no
    // length appends nothing. `speed` is above 0.
    std::function<PassageLeg(float startLat, float startLon, float destLat, float destLon, float speed, float hours,
                             int16_t day, int16_t year)>
        Leg;
    // The course over ground held at `course` (degrees true) and the leg's speed for `duration`
    // hours: the position at the start of each step (0 to N) with its time. The course over
    // ground's element 0 gets the start's position, and the streams of steps 1 to N go after
    // the stream steps' last element. Nothing, after its own message, when it refuses the
    // duration.
    std::function<std::optional<QList<CogPoint>>(RouteLeg &leg, float hours, int16_t day, int16_t year,
                                                 float duration, float course)>
        CogSteps;
    // The stream at a position and time.
    std::function<PositionStream(float lat, float lon, float hours, int16_t day, int16_t year)> StreamAt;
    // The reference ports, first brought to `bringTo` when one is given, with their day's tides.
    std::function<QList<PortTides>(std::optional<PortTime> bringTo)> RefPorts;
};

// The stream routines on `records`, which must outlive the functions.
PassageStreams StreamsOn(StreamRecords &records);
// The stream routines on the program's records.
PassageStreams ProgramPassageStreams();

} // namespace velmora
