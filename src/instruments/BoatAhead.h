#pragma once
// The own boat's projected positions: where it will be after one to six equal intervals at its
// present speed and course over ground, optionally carried by the tidal stream. The chart's
// repaint draws them while GPS input is on; the AIS layer projects its targets with the same
// ProjectPosition.
//
// The stream comes from a source set once at start (the tidal streams' model); while none is
// set there is no drift.

#include "core/Navigation.h"

#include <array>
#include <cstdint>
#include <functional>

namespace velmora {

struct ConfigurationRecord;
struct ProgramState;

// The stream at a position and time of day (decimal hours) on a day of year: rate in knots,
// direction in degrees true. Rate 0 when none applies.
struct AheadStream {
    float rate = 0;
    float direction = 0;
};
using AheadStreamSource =
    std::function<AheadStream(float lat, float lon, float hours, int16_t dayOfYear, int16_t year)>;
void SetAheadStreamSource(AheadStreamSource source);

// What a projection reads besides the position: whether stream drift is added, and the
// prediction time at which the stream is taken (once, at the start position).
struct AheadDrift {
    bool useStreams = false;
    float hours = 0;
    int16_t dayOfYear = 0;
    int16_t year = 0;
};
// From "Use Tidal Streams in Calculations" and the prediction time of the state.
AheadDrift AheadDriftOf(const ConfigurationRecord &config, const ProgramState &state);

// The position `minutes` ahead of (lat, lon) at `speed` knots on `course` degrees true, plus
// the stream's drift over the same time when asked: run and drift are added as east and north
// nautical miles and applied with the start latitude's cosine. Any failure (a stream that
// cannot be computed, a result that is not finite) gives the start position.
GeoPoint ProjectPosition(float lat, float lon, float minutes, float speed, float course, const AheadDrift &drift);
// The same with the program's configuration and prediction time.
GeoPoint ProjectPosition(float lat, float lon, float minutes, float speed, float course);

// Index 0 the fix; index i (1 to 6) the position i ahead intervals on, each from the fix.
using BoatAheadArray = std::array<GeoPoint, 7>;
BoatAheadArray &BoatAheadPoints();
// Fills BoatAheadPoints from the state's fix with the configuration's ahead interval (minutes).
void ComputeBoatAhead(const ConfigurationRecord &config, const ProgramState &state);

} // namespace velmora
