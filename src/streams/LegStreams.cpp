/*
 * Finds the course to steer for one leg by simulating the boat through the tidal streams.
 * CalcLegStreams runs eight passes of LegPassAtHeading, each starting from the heading the
 * previous pass produced. Every pass overwrites records.Work, so only the last pass's points and
 * streams are copied into CogTrack and StreamSteps. A pass may move the tide curves to later days
 * while stepping, so it rebuilds them for the leg's start before returning. That way the next pass
 * and the caller see the starting state.
 */
#include "streams/LegStreams.h"

#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"

#include <cmath>
#include <vector>

namespace velmora {

LegPassResult LegPassAtHeading(StreamRecords &r, float startLat, float startLon, float destLat, float destLon,
                               float hours, int16_t day, int16_t year, float speed, float step, float heading)
{
    LegWork &w = r.Work;
    const int16_t startDay = day;
    const int16_t startYear = year;
    const RangeAndBearing leg = RangeBearing(startLat, startLon, destLat, destLon);
    // The boat's own movement per step. For example, 6 knots over a 0.1-hour step is 0.6 miles
    // along the heading.
    const VectorParts boat = ResolveVector(heading, Single(double(speed) * step));

    w.LegStreamSteps = {StreamStep{}};
    w.LegCogPoints = {CogPoint{startLat, startLon, hours, day, year}};
    w.TideVectorPoints[0] = {startLat, startLon};

    // A(k): distance to the destination at the start of step k + 1; G(k): ground covered by then.
    std::vector<float> toDestination;
    std::vector<float> ground{0.0f};
    toDestination.reserve(64);
    ground.reserve(64);

    GeoPoint p{startLat, startLon};
    float t = hours;
    float fromStart = 0;
    // fromStart starts at 0, so any leg of non-zero length takes at least one step. For example, a
    // 10-mile leg stops once a point lies more than 20 miles from the start.
    for (int k = 1; 2 * leg.distance > fromStart && k <= LegWork::kMaxPassSteps; ++k) {
        const PositionStream stream = CalculateTidalStreams(r, p.lat, p.lon, t, day, year);
        w.LegStreamSteps.append({stream.Rate, stream.Direction, t, stream.Id});
        const VectorParts drift = ResolveVector(stream.Direction, Single(double(stream.Rate) * step));
        // The chain adds only the drift to the previous chain point. Its end after k steps is
        // where the water alone would carry an object from the start.
        const GeoPoint &chain = w.TideVectorPoints[size_t(k - 1)];
        w.TideVectorPoints[size_t(k)] = OffsetPosition(chain.lat, chain.lon, drift.east, drift.north);
        const GeoPoint q = OffsetPosition(p.lat, p.lon, Single(double(boat.east) + drift.east),
                                          Single(double(boat.north) + drift.north));
        toDestination.push_back(RangeBearing(p.lat, p.lon, destLat, destLon).distance);
        ground.push_back(Single(double(ground.back()) + RangeBearing(p.lat, p.lon, q.lat, q.lon).distance));
        fromStart = RangeBearing(startLat, startLon, q.lat, q.lon).distance;
        p = q;
        AdvanceStepTime(t, day, year, step);
        // The point is where the boat is at the end of the step, so it carries that time.
        w.LegCogPoints.append({q.lat, q.lon, t, day, year});
    }

    // The first smallest distance before a step: the boat is closest at the end of step i.
    LegPassResult result;
    float closest = 9999;
    int i = 0;
    for (size_t k = 0; k < toDestination.size(); ++k) {
        if (toDestination[k] < closest) {
            closest = toDestination[k];
            i = int(k);
        }
    }
    result.ClosestIndex = int16_t(i);
    // An empty list happens only when no step ran. The straight leg distance then stands as the
    // closest approach, with i and ground distance 0.
    result.ClosestApproach = toDestination.empty() ? RangeBearing(startLat, startLon, destLat, destLon).distance : closest;
    result.GroundDistance = ground[size_t(i)];
    const GeoPoint &chainEnd = w.TideVectorPoints[size_t(i)];
    // Heading from the chain end to the destination, so that the boat's run plus the same set of
    // the streams would reach the destination.
    result.NextHeading = RangeBearing(chainEnd.lat, chainEnd.lon, destLat, destLon).bearing;
    w.ClosestStepIndex = int16_t(i);

    const CogPoint &closestPoint = w.LegCogPoints[i];
    result.MadeGoodBearing = RangeBearing(startLat, startLon, closestPoint.Lat, closestPoint.Lon).bearing;
    const float miss = RangeBearing(destLat, destLon, closestPoint.Lat, closestPoint.Lon).distance;
    float angle = Single(std::abs(double(leg.bearing) - result.MadeGoodBearing));
    NormaliseBearing(angle);
    // cross is the miss distance across the made-good line; dividing by 360 and multiplying by 2
    // pi turns degrees into radians. For example, i = 20 at step 0.1, a 0.5-mile miss at 30
    // degrees and 5 knots give cross 0.25 and PassTime 2.0 + 0.05 = 2.05 hours.
    const float cross = Single(std::abs(double(miss) * std::sin(double(angle) / 360 * 2 * kPi)));
    result.PassTime = Single(double(i) * step + double(cross) / speed);

    w.LegCogPoints.resize(i + 1);

    // The states again describe the start of the leg, on the curves of its day.
    if (r.State.TideDayOfYear != startDay || r.State.TideYear != startYear)
        InitialiseTides(r.ProgramFolder, r.RefPortList, startDay, startYear, r.State, r.Config, r.Tides);
    UpdateRefPortStates(true, hours, QTime(), r.Tides, r.PortStates);
    return result;
}

LegStreamsResult CalcLegStreams(StreamRecords &r, float startLat, float startLon, float destLat, float destLon,
                                float speed, float hours, int16_t day, int16_t year)
{
    LegStreamsResult result;
    const RangeAndBearing leg = RangeBearing(startLat, startLon, destLat, destLon);
    if (leg.distance == 0) {
        result.ZeroLeg = true;
        result.SpeedMadeGood = speed;
        r.Work.LegCogPoints = {CogPoint{startLat, startLon, hours, day, year}};
        r.CurrentLeg.LegAchieved = -1;
        return result;
    }

    r.CurrentLeg.StartLat = startLat;
    r.CurrentLeg.StartLon = startLon;
    r.CurrentLeg.DestLat = destLat;
    r.CurrentLeg.DestLon = destLon;
    r.CurrentLeg.LegSpeed = speed;

    // For example, a CalcInterval of 6 minutes gives 0.1 hours. A 0.3-mile leg at 6 knots takes
    // 0.05 hours, less than one step, so the step becomes 0.01 hours.
    float step = Single(double(r.Config.CalcInterval) / 60);
    if (double(leg.distance) / speed < step)
        step = Single(double(step) / 10);

    float heading = leg.bearing;
    LegPassResult pass;
    // After the loop, heading holds the eighth pass's NextHeading, which becomes CourseToSteer.
    for (int n = 0; n < 8; ++n) {
        pass = LegPassAtHeading(r, startLat, startLon, destLat, destLon, hours, day, year, speed, step, heading);
        heading = pass.NextHeading;
    }

    const int i = pass.ClosestIndex;
    const QList<CogPoint> &points = r.Work.LegCogPoints;
    // Replacing the last point joins this leg to the previous one without a repeated point. An
    // empty track gets the start appended instead.
    if (r.CogTrack.isEmpty())
        r.CogTrack.append(points[0]);
    else
        r.CogTrack.last() = points[0];
    r.CogTrack.append(points.mid(1, i));
    // Entry 0 of LegStreamSteps is the empty step, so steps 1 to i are copied.
    r.StreamSteps.append(r.Work.LegStreamSteps.mid(1, i));

    const float made = RangeBearing(startLat, startLon, points[i].Lat, points[i].Lon).distance;
    result.ClosestIndex = int16_t(i);
    // For example, a 10-mile leg with 9.8 miles made, 5 knots and PassTime 2.05 gives 0.04 + 2.05
    // = 2.09 hours, and a speed made good of about 4.78 knots.
    result.LegTime = Single((double(leg.distance) - made) / speed + pass.PassTime);
    result.SpeedMadeGood = Single(double(leg.distance) / result.LegTime);
    result.CourseToSteer = heading;
    result.GroundDistance = pass.GroundDistance;
    result.ClosestApproach = pass.ClosestApproach;
    r.CurrentLeg.LegAchieved = result.ClosestApproach <= r.Config.CourseToSteerRangeAlarm ? -1 : 0;
    return result;
}

} // namespace velmora
