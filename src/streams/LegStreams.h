#pragma once
// How to sail one route leg through the tidal streams: the course to steer, the time the leg
// takes, its course-over-ground points, the streams met and how close the boat comes to the
// destination.
//
// The leg is simulated in eight passes. A pass steps the boat from the start on a fixed heading
// at its speed, adds the stream met at each step (TidalStreams.h), and finds the step at which
// it comes closest to the destination; the chain of stream vectors up to that step gives the
// heading of the next pass, aimed from the end of the chain at the destination (the classic
// course-to-steer construction, repeated until the passes agree).
//
// Each point of the pass carries the time at which the boat is there. A pass ends when the boat
// is twice the leg's length from the start, or after 1500 steps (against a stream stronger than
// the boat it may never get there).

#include "streams/TidalStreams.h"

namespace velmora {

struct LegStreamsResult {
    float CourseToSteer = 0;   // degrees true
    float LegTime = 0;         // hours
    float GroundDistance = 0;  // nautical miles over the ground to the closest approach
    bool ZeroLeg = false;      // start and destination are the same point
    float ClosestApproach = 0; // nautical miles
    int16_t ClosestIndex = 0;  // course-over-ground points of the leg after its start
    float SpeedMadeGood = 0;   // knots, the leg's length over its time
};

struct LegPassResult {
    float GroundDistance = 0;
    float MadeGoodBearing = 0; // degrees true, start to the closest point
    float NextHeading = 0;     // degrees true, from the end of the stream chain to the destination
    int16_t ClosestIndex = 0;
    float ClosestApproach = 0;
    float PassTime = 0; // hours
};

// One pass at a fixed heading from `hours` of day `day` of `year`; `step` in hours. Leaves the
// pass in records.Work (LegCogPoints cut to 0 .. the closest index) and the reference-port
// curves and states for the leg's start.
LegPassResult LegPassAtHeading(StreamRecords &records, float startLat, float startLon, float destLat, float destLon,
                               float hours, int16_t day, int16_t year, float speed, float step, float heading);

// The whole leg. Sets CurrentLeg's start, destination, speed and LegAchieved (-1 when the
// closest approach is within the configured arrival threshold); appends the last pass's points
// to CogTrack, its start replacing CogTrack's last element, and its streams of steps 1 to the
// closest to StreamSteps. A leg of no length sets LegCogPoints' point 0 to the start and
// LegAchieved to -1 and appends nothing. `speed` must be above 0.
LegStreamsResult CalcLegStreams(StreamRecords &records, float startLat, float startLon, float destLat, float destLon,
                                float speed, float hours, int16_t day, int16_t year);

} // namespace velmora
