// The route calculation and the departure optimisation on the sample area's diamonds, at
// springs and at neaps, against two steppings of the test's own: one that follows the
// construction the stream calculation describes (eight passes, each aiming the next from the
// end of the stream vectors up to the closest step), and one independent of it (one-minute
// steps of the stream at each position, the heading found by bisection).

#include "PassageFixtures.h"
#include "TestSupport.h"
#include "core/Calendar.h"
#include "passage/DepartureOptimisation.h"
#include "passage/RouteCalculation.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

void LoadSampleArea(PassageWorld &world)
{
    StreamWorld &streams = world.streams;
    QFile::remove(streams.dir.filePath(QStringLiteral("Refports.hc")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/Refports.hc"),
                            streams.dir.filePath(QStringLiteral("Refports.hc"))));
    const QByteArray bytes = ReadBytes(QStringLiteral(VELMORA_SAMPLE_DIR "/TS/Sample Chart.l25"));
    QList<Diamond> diamonds;
    for (qsizetype k = 0; k + Diamond::RecordSize <= bytes.size(); k += Diamond::RecordSize)
        diamonds.append(Diamond::FromBytes(QByteArrayView(bytes).sliced(k, Diamond::RecordSize)));
    ASSERT_EQ(diamonds.size(), 15);
    streams.SetDiamonds(diamonds);
}

// The days of a month of 2026 with the largest and the smallest range at the reference port.
std::pair<int16_t, int16_t> SpringsAndNeaps(PassageWorld &world)
{
    int16_t springs = 0;
    int16_t neaps = 0;
    float most = -1;
    float least = 99;
    for (int16_t day = 150; day < 180; ++day) {
        world.streams.BuildTides(day, 2026, 12);
        const float range = world.streams.states[1].RangeValue;
        if (range > most) {
            most = range;
            springs = day;
        }
        if (range < least) {
            least = range;
            neaps = day;
        }
    }
    return {springs, neaps};
}

struct OwnLeg {
    double course = 0;
    double time = 0;
    double closest = 0;
    GeoPoint closestPoint;
};

// The construction step by step: eight passes at the configured interval (a tenth of it for a
// leg shorter than one step in still water), each stepping the boat and the chain of stream
// vectors until twice the leg's length from the start, the first closest step giving the
// heading of the next pass from the chain's end there.
OwnLeg ConstructLeg(StreamRecords &r, GeoPoint start, GeoPoint dest, float speed, float hours, int16_t day,
                    int16_t year)
{
    const RangeAndBearing leg = RangeBearing(start.lat, start.lon, dest.lat, dest.lon);
    float step = float(r.Config.CalcInterval / 60.0);
    if (leg.distance / speed < step)
        step /= 10;
    float heading = leg.bearing;
    OwnLeg own;
    for (int pass = 0; pass < 8; ++pass) {
        GeoPoint p = start;
        GeoPoint chain = start;
        float t = hours;
        int16_t d = day;
        int16_t y = year;
        QList<GeoPoint> points{start};
        QList<GeoPoint> chains{start};
        QList<float> toDest;
        float fromStart = 0;
        const VectorParts boat = ResolveVector(heading, speed * step);
        for (int k = 1; 2 * leg.distance > fromStart && k <= 1500; ++k) {
            const PositionStream s = CalculateTidalStreams(r, p.lat, p.lon, t, d, y);
            const VectorParts drift = ResolveVector(s.Direction, s.Rate * step);
            chain = OffsetPosition(chain.lat, chain.lon, drift.east, drift.north);
            chains.append(chain);
            const GeoPoint q = OffsetPosition(p.lat, p.lon, boat.east + drift.east, boat.north + drift.north);
            toDest.append(RangeBearing(p.lat, p.lon, dest.lat, dest.lon).distance);
            fromStart = RangeBearing(start.lat, start.lon, q.lat, q.lon).distance;
            points.append(q);
            p = q;
            AdvanceStepTime(t, d, y, step);
        }
        int i = 0;
        for (int k = 1; k < toDest.size(); ++k) {
            if (toDest[k] < toDest[i])
                i = k;
        }
        heading = RangeBearing(chains[i].lat, chains[i].lon, dest.lat, dest.lon).bearing;
        const double made = RangeBearing(start.lat, start.lon, points[i].lat, points[i].lon).bearing;
        const double miss = RangeBearing(dest.lat, dest.lon, points[i].lat, points[i].lon).distance;
        const double angle = std::fmod(std::abs(leg.bearing - made), 360.0) * kPi / 180;
        const double passTime = i * step + std::abs(miss * std::sin(angle)) / speed;
        const double reached = RangeBearing(start.lat, start.lon, points[i].lat, points[i].lon).distance;
        own.time = (leg.distance - reached) / speed + passTime;
        own.closest = toDest[i];
        own.closestPoint = points[i];
    }
    own.course = heading;
    return own;
}

// Where the boat holding `heading` passes closest to the destination, stepping a minute at a
// time with the stream at each position: the miss (negative when the destination lies to port
// of the track) and the time it takes.
struct Pass {
    double signedMiss = 0;
    double hours = 0;
};
Pass MinuteStepping(StreamRecords &r, GeoPoint start, GeoPoint dest, float speed, float hours, int16_t day,
                    int16_t year, double heading)
{
    constexpr double step = 1.0 / 60;
    GeoPoint p = start;
    float t = hours;
    int16_t d = day;
    int16_t y = year;
    QList<GeoPoint> points{start};
    double best = RangeBearing(start.lat, start.lon, dest.lat, dest.lon).distance;
    for (int k = 0; k < 2000; ++k) {
        const PositionStream s = CalculateTidalStreams(r, p.lat, p.lon, t, d, y);
        const VectorParts boat = ResolveVector(float(heading), float(speed * step));
        const VectorParts drift = ResolveVector(s.Direction, float(s.Rate * step));
        p = OffsetPosition(p.lat, p.lon, boat.east + drift.east, boat.north + drift.north);
        AdvanceStepTime(t, d, y, float(step));
        points.append(p);
        const double now = RangeBearing(p.lat, p.lon, dest.lat, dest.lon).distance;
        if (now > best && k > 0)
            break;
        best = now;
    }
    // The closest passage on the last two moves, in flat miles around the destination.
    const double cosLat = std::cos(dest.lat * kPi / 180);
    const auto local = [&](GeoPoint g) { return std::pair{(g.lon - dest.lon) * 60 * cosLat, (g.lat - dest.lat) * 60.0}; };
    Pass pass;
    double closest = 1e9;
    const qsizetype n = points.size();
    for (qsizetype k = std::max<qsizetype>(1, n - 3); k < n; ++k) {
        const auto [ax, ay] = local(points[k - 1]);
        const auto [bx, by] = local(points[k]);
        const double dx = bx - ax;
        const double dy = by - ay;
        const double f = std::clamp(-(ax * dx + ay * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double cx = ax + f * dx;
        const double cy = ay + f * dy;
        const double miss = std::hypot(cx, cy);
        if (miss < closest) {
            closest = miss;
            // The destination to starboard of the move gives a positive cross product.
            pass.signedMiss = (dx * -cy - dy * -cx) < 0 ? miss : -miss;
            pass.hours = (k - 1 + f) * step;
        }
    }
    return pass;
}

class PassageOnTheSampleArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadSampleArea(world);
        // Diamonds 1, 4, 6, 8, 10, 11 and 13 from west to east.
        QList<RoutePoint> points;
        for (int d : {1, 4, 6, 8, 10, 11, 13})
            points.append({world.streams.diamonds[d].lat, world.streams.diamonds[d].Lon});
        world.SetRoute(points, 4);
        route = world.legs;
    }

    PassageWorld world;
    ScopedRecordingChart recorder;
    ScriptedMessages messages;
    QList<RouteLeg> route;
};

TEST_F(PassageOnTheSampleArea, LegsFollowTheConstructionAtSpringsAndNeaps)
{
    const auto [springs, neaps] = SpringsAndNeaps(world);
    struct Case {
        const char *name;
        int16_t day;
        float speed;
        const char *departure;
    };
    const Case cases[] = {{"springs", springs, 4, "10:00"}, {"neaps", neaps, 4, "10:00"},
                          {"springs, slower than the stream", springs, 1.0f, "16:00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        world.legs = route;
        for (int k = 1; k < world.legs.size(); ++k)
            world.legs[k].LegSpeed = c.speed;
        world.state().SelectedDayOfYear = c.day;
        messages.clear();
        ASSERT_TRUE(CalculateRoute(world.records, world.real, {QLatin1String(c.departure), false, {}, {}}));

        GeoPoint start{route[1].StartLat, route[1].StartLon};
        float hours = world.state().SelectedTimeOfDay;
        int16_t day = c.day;
        int16_t year = 2026;
        for (int k = 1; k < route.size() - 1; ++k) {
            SCOPED_TRACE(k);
            const GeoPoint dest{route[k + 1].StartLat, route[k + 1].StartLon};
            const OwnLeg own = ConstructLeg(world.streams.records, start, dest, c.speed, hours, day, year);
            EXPECT_LE(BearingDifference(world.legs[k].CourseToSteer, own.course), 0.1);
            EXPECT_NEAR(world.legs[k].LegTime, own.time, 0.005 * own.time);
            const bool moved = own.closest > world.config().CourseToSteerRangeAlarm;
            if (moved) {
                const GeoPoint next{world.legs[k + 1].StartLat, world.legs[k + 1].StartLon};
                EXPECT_LE(RangeBearing(next.lat, next.lon, own.closestPoint.lat, own.closestPoint.lon).distance, 0.01);
                start = own.closestPoint;
            } else {
                start = dest;
            }
            const AddedHours arrival = AddHoursToDate(day, year, hours, float(own.time));
            hours = arrival.timeOfDay;
            day = arrival.dayOfYear;
            year = arrival.year;
        }
    }
}

TEST_F(PassageOnTheSampleArea, LongLegsAgreeWithAMinuteByMinuteStepping)
{
    // Legs of 5 nm or more at 2.5 times the strongest rate (3.8 kn at diamond 1) and more,
    // stepped every minute.
    world.config().CalcInterval = 1;
    const float speed = 10;
    const auto [springs, neaps] = SpringsAndNeaps(world);
    const QList<std::pair<int, int>> legs{{1, 6}, {4, 11}, {13, 4}, {6, 15}};
    for (int16_t day : {springs, neaps}) {
        for (const auto &[from, to] : legs) {
            SCOPED_TRACE(QStringLiteral("day %1, diamond %2 to %3").arg(day).arg(from).arg(to).toStdString());
            const Diamond &a = world.streams.diamonds[from];
            const Diamond &b = world.streams.diamonds[to];
            const RangeAndBearing rb = RangeBearing(a.lat, a.Lon, b.lat, b.Lon);
            ASSERT_GE(rb.distance, 5);
            world.SetRoute({{a.lat, a.Lon}, {b.lat, b.Lon}}, speed);
            world.state().SelectedDayOfYear = day;
            ASSERT_TRUE(CalculateRoute(world.records, world.real, {QStringLiteral("08:00"), false, {}, {}}));

            double low = rb.bearing - 60;
            double high = rb.bearing + 60;
            Pass pass;
            for (int i = 0; i < 40; ++i) {
                const double mid = (low + high) / 2;
                pass = MinuteStepping(world.streams.records, {a.lat, a.Lon}, {b.lat, b.Lon}, speed, 8, day, 2026, mid);
                // Turning to starboard moves the track to starboard, past a destination there.
                (pass.signedMiss > 0 ? low : high) = mid;
            }
            EXPECT_LE(BearingDifference(world.legs[1].CourseToSteer, std::fmod((low + high) / 2 + 360, 360)), 1.0);
            EXPECT_NEAR(world.legs[1].LegTime, pass.hours, 0.02 * pass.hours);
        }
    }
}

TEST_F(PassageOnTheSampleArea, EachDepartureCandidateIsTheRouteCalculatedAtThatHour)
{
    const auto [springs, neaps] = SpringsAndNeaps(world);
    (void)neaps;
    world.state().SelectedDayOfYear = springs;
    for (int k = 1; k < route.size(); ++k)
        route[k].StopTime = int16_t(10 * k);
    world.legs = route;
    ASSERT_TRUE(RunDepartureOptimisation(world.records, world.real, 1));
    const QList<float> times = world.state().DepartureTimes;
    ASSERT_EQ(times.size(), 9);
    ASSERT_EQ(world.passage.CandidateReached, QList<bool>(8, true));
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        world.legs = route;
        ASSERT_TRUE(CalculateRoute(world.records, world.real,
                                   {QStringLiteral("%1:00").arg(6 + k, 2, 10, QLatin1Char('0')), false, {}, {}}));
        double total = 0;
        for (int i = 1; i < world.legs.size() - 1; ++i)
            total += double(world.legs[i].LegTime) + world.legs[i].StopTime / 60.0;
        EXPECT_NEAR(times[k], total, 1e-4);
        EXPECT_EQ(world.legs[6].StartLat, route[6].StartLat); // nothing moved
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
