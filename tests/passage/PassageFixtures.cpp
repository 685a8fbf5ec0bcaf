/*
 * Builds the passage test worlds and the helpers that check stream arithmetic. PassageWorld starts
 * with written reference ports, a fixed day and time, no variation, and a five-minute calculation
 * interval. SetRoute turns a list of points into the leg list the passage code expects.
 * ConstantStreamStandIn replaces the world's leg calculation with one that assumes a single
 * constant stream, solved by VectorTriangle. As it runs it writes the world's COG track and stream
 * steps, just as the real calculation would.
 */
#include "PassageFixtures.h"

#include "core/Calendar.h"

#include <cmath>
#include <numbers>

namespace velmora::test {

namespace {

constexpr double kRadian = std::numbers::pi / 180;

} // namespace

PassageWorld::PassageWorld()
{
    streams.WriteRefPorts();
    streams.state.SelectedDayOfYear = 100;
    streams.state.SelectedYear = 2026;
    streams.state.SelectedMonth = 4;
    streams.state.SelectedDay = 10;
    streams.state.SelectedTimeOfDay = 10;
    streams.config.Variation = 0;
    streams.config.CalcInterval = 5;
    streams.config.CourseToSteerRangeAlarm = 1;
    streams.config.UseTidalStreams = -1;
    streams.config.UserEnteredWind = -1;
}

void PassageWorld::SetRoute(const QList<RoutePoint> &points, float speed)
{
    // Index 0 is an empty entry, so legs 1..n match the points. With 3 points the list has 4
    // entries, and only legs 1 and 2 get destinations.
    legs = {RouteLeg{}};
    for (const RoutePoint &p : points) {
        RouteLeg leg;
        leg.StartLat = p.lat;
        leg.StartLon = p.lon;
        leg.StartName = p.name;
        leg.LegSpeed = speed;
        legs.append(leg);
    }
    for (qsizetype i = 1; i + 1 < legs.size(); ++i) {
        legs[i].DestLat = legs[i + 1].StartLat;
        legs[i].DestLon = legs[i + 1].StartLon;
        legs[i].DestName = legs[i + 1].StartName;
    }
}

void PassageWorld::UniformStream(float towards, float rate)
{
    streams.SetDiamonds({MakeDiamond(9999, 1, 1, 4, 2, 50.1f, -1.1f, UniformRows(towards, rate, rate))});
}

Triangle VectorTriangle(double bearing, double speed, double towards, double rate)
{
    Triangle t;
    const double across = rate * std::sin((towards - bearing) * kRadian) / speed;
    if (std::abs(across) > 1)
        return t;
    const double offset = std::asin(across) / kRadian;
    // Adding 720 keeps fmod's argument positive for offsets down to -720.
    t.course = std::fmod(bearing - offset + 720, 360);
    t.overGround = speed * std::cos(offset * kRadian) + rate * std::cos((towards - bearing) * kRadian);
    t.solvable = t.overGround > 0;
    return t;
}

double BearingDifference(double a, double b)
{
    // Gives the smaller angle between two bearings, so 350 and 10 give 20.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

PassageStreams ConstantStreamStandIn(PassageWorld &world, float towards, float rate)
{
    PassageStreams s = world.real;
    PassageWorld *w = &world;
    s.Leg = [w, towards, rate](float startLat, float startLon, float destLat, float destLon, float speed, float hours,
                               int16_t day, int16_t year) {
        PassageLeg leg;
        const RangeAndBearing rb = RangeBearing(startLat, startLon, destLat, destLon);
        leg.Points = {CogPoint{startLat, startLon, hours, day, year}};
        if (rb.distance == 0) {
            leg.Result.ZeroLeg = true;
            leg.Result.SpeedMadeGood = speed;
            return leg;
        }
        QList<CogPoint> &track = w->streams.cogTrack;
        // Overwrites the track's last entry with the leg's start, so the track must already hold a
        // point.
        track.last() = leg.Points[0];
        const Triangle t = VectorTriangle(rb.bearing, speed, towards, rate);
        if (!t.solvable) {
            leg.Reached = false;
            leg.Result.ClosestApproach = rb.distance;
            leg.Result.CourseToSteer = rb.bearing;
            return leg;
        }
        const double step = w->config().CalcInterval / 60.0;
        const double time = rb.distance / t.overGround;
        // A leg of whole steps (to single precision) takes no step more.
        const int steps = int(std::ceil(time / step - 1e-2));
        float t0 = hours;
        int16_t d0 = day;
        int16_t y0 = year;
        for (int k = 1; k <= steps; ++k) {
            w->streams.streamSteps.append(StreamStep{rate, towards, t0, QStringLiteral("STAND-IN")});
            AdvanceStepTime(t0, d0, y0, float(step));
            // Capped at 1, so the last step lands exactly on the destination.
            const double f = std::min(1.0, k * step / time);
            const CogPoint p{float(startLat + (destLat - startLat) * f), float(startLon + (destLon - startLon) * f), t0, d0, y0};
            leg.Points.append(p);
            track.append(p);
        }
        leg.Result.CourseToSteer = float(t.course);
        leg.Result.LegTime = float(time);
        leg.Result.GroundDistance = rb.distance;
        leg.Result.ClosestIndex = int16_t(steps);
        leg.Result.SpeedMadeGood = float(t.overGround);
        return leg;
    };
    return s;
}

} // namespace velmora::test
