/*
 * Projects the own boat forward by dead reckoning and keeps the seven chart points.
 * ProjectPosition adds a run along the course to an optional stream drift, which is taken once at
 * the start position. ComputeBoatAhead calls it six times from the same fix with one shared
 * AheadDrift, so every point uses the same prediction time. The stream source is a function-local
 * static that can be replaced, and every projection reads it afresh.
 */
#include "instruments/BoatAhead.h"

#include "instruments/InstrumentsLog.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <cmath>
#include <exception>

namespace velmora {

namespace {
AheadStreamSource &StreamSource()
{
    static AheadStreamSource source;
    return source;
}
} // namespace

void SetAheadStreamSource(AheadStreamSource source) { StreamSource() = std::move(source); }

AheadDrift AheadDriftOf(const ConfigurationRecord &config, const ProgramState &state)
{
    // -1 is the record's value for on; any other value, 0 included, leaves the streams out.
    return {config.UseTidalStreams == -1, state.SelectedTimeOfDay, state.SelectedDayOfYear, state.SelectedYear};
}

GeoPoint ProjectPosition(float lat, float lon, float minutes, float speed, float course, const AheadDrift &drift)
{
    const GeoPoint start{lat, lon};
    try {
        VectorParts stream;
        if (drift.useStreams && StreamSource()) {
            const AheadStream s = StreamSource()(lat, lon, drift.hours, drift.dayOfYear, drift.year);
            // The drift over the projection time: a 2 knot stream for 30 minutes gives 1 nautical
            // mile along its direction.
            stream = ResolveVector(s.direction, s.rate * minutes / 60.0f);
        }
        // The run in nautical miles: 6 knots for 20 minutes gives 2 miles along the course.
        const VectorParts run = ResolveVector(course, speed * minutes / 60.0f);
        const GeoPoint ahead = OffsetPosition(lat, lon, run.east + stream.east, run.north + stream.north);
        if (!std::isfinite(ahead.lat) || !std::isfinite(ahead.lon))
            return start;
        return ahead;
    } catch (const std::exception &e) {
        // A projection is drawn on every repaint; a failed one stays at the start.
        qCWarning(lcInstruments) << "projection ahead passed over:" << e.what();
        return start;
    }
}

GeoPoint ProjectPosition(float lat, float lon, float minutes, float speed, float course)
{
    return ProjectPosition(lat, lon, minutes, speed, course, AheadDriftOf(Configuration(), State()));
}

BoatAheadArray &BoatAheadPoints()
{
    static BoatAheadArray points;
    return points;
}

void ComputeBoatAhead(const ConfigurationRecord &config, const ProgramState &state)
{
    BoatAheadArray &points = BoatAheadPoints();
    const AheadDrift drift = AheadDriftOf(config, state);
    points[0] = {state.GPSLat, state.GPSLon};
    for (int i = 1; i <= 6; ++i) {
        // Each point is i intervals from the fix, not from the point before it. An interval of 10
        // gives 10, 20 and so on up to 60 minutes.
        points[size_t(i)] = ProjectPosition(state.GPSLat, state.GPSLon, float(i) * config.AheadPlotInterval,
                                            state.GPSSpeed, state.GPSCourse, drift);
    }
}

} // namespace velmora
