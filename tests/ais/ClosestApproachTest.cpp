// The closest approach against the test's own relative-motion calculation: both boats on a
// local flat chart (x east = minutes of longitude x cos of the mean latitude, y north =
// minutes of latitude), the time that minimises |r + v t| and the distance then.

#include "ais/ClosestApproach.h"

#include <QRandomGenerator>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

constexpr double kRad = M_PI / 180;

struct Expected {
    bool closing = false;
    double distance = 0;
    double time = 0;
};

Expected RelativeMotion(double ownLat, double ownLon, double ownSpeed, double ownCourse, double lat, double lon,
                        double speed, double course)
{
    const double meanLat = (ownLat + lat) / 2 * kRad;
    const double rx = (lon - ownLon) * 60 * std::cos(meanLat);
    const double ry = (lat - ownLat) * 60;
    const double vx = speed * std::sin(course * kRad) - ownSpeed * std::sin(ownCourse * kRad);
    const double vy = speed * std::cos(course * kRad) - ownSpeed * std::cos(ownCourse * kRad);
    const double closing = rx * vx + ry * vy;
    if (closing >= 0)
        return {};
    const double t = -closing / (vx * vx + vy * vy);
    return {true, std::hypot(rx + vx * t, ry + vy * t), t};
}

TEST(ClosestApproach, TheWorkedExamples)
{
    const float north2 = 50 + 2 / 60.0f;
    // Own boat stopped at 50N 1W; the target 2 miles north.
    struct Case {
        const char *name;
        float speed, course;
        double distance, time; // -12, -1: not closing
    };
    const Case cases[] = {
        {"collision course from the north", 10, 180, 0, 0.2},
        {"crossing south-west", 10, 225, std::sqrt(2.0), std::sqrt(2.0) / 10},
        {"both stationary", 0, 0, -12, -1},
        {"moving away", 10, 0, -12, -1},
        {"moving away slowly at an angle", 0.5f, 300, -12, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ClosestApproach cpa = ComputeCPA(50, -1, 0, 0, north2, -1, c.speed, c.course);
        EXPECT_NEAR(cpa.Distance, c.distance, 2e-3);
        EXPECT_NEAR(cpa.Time, c.time, 2e-4);
        const Expected oracle = RelativeMotion(50, -1, 0, 0, north2, -1, c.speed, c.course);
        EXPECT_EQ(oracle.closing, c.distance >= 0);
    }
    // Heading east the distance stays 2 miles: either not closing, or closest right now.
    const ClosestApproach east = ComputeCPA(50, -1, 0, 0, north2, -1, 10, 90);
    if (east.Distance != -12.0) {
        EXPECT_NEAR(east.Distance, 2, 1e-3);
        EXPECT_NEAR(east.Time, 0, 1e-6);
    } else {
        EXPECT_EQ(east.Time, -1.0f);
    }
}

TEST(ClosestApproach, AgreesWithRelativeMotion)
{
    QRandomGenerator random(1107);
    int closing = 0;
    for (int i = 0; i < 400; ++i) {
        const float ownLat = float(random.bounded(100.0) - 50);
        const float ownLon = float(random.bounded(20.0) - 10);
        const float lat = ownLat + float(random.bounded(0.6) - 0.3);
        const float lon = ownLon + float(random.bounded(0.6) - 0.3);
        const float ownSpeed = float(random.bounded(15.0));
        const float ownCourse = float(random.bounded(360.0));
        const float speed = float(random.bounded(25.0));
        const float course = float(random.bounded(360.0));
        SCOPED_TRACE(i);
        const ClosestApproach cpa = ComputeCPA(ownLat, ownLon, ownSpeed, ownCourse, lat, lon, speed, course);
        const Expected e = RelativeMotion(ownLat, ownLon, ownSpeed, ownCourse, lat, lon, speed, course);
        if (!e.closing) {
            EXPECT_EQ(cpa.Distance, -12.0);
            EXPECT_EQ(cpa.Time, -1.0f);
            continue;
        }
        ++closing;
        // Mid-latitude sailing and the flat chart differ by a few parts in ten thousand here.
        EXPECT_NEAR(cpa.Distance, e.distance, 1e-3 + 1e-3 * e.distance);
        EXPECT_NEAR(cpa.Time, e.time, 1e-4 + 1e-3 * e.time);
    }
    EXPECT_GT(closing, 100);
}

// Boats bound to meet: the closest distance is 0, and rounding below 0 must not turn it into a
// failure that leaves the time stale and the alarm silent. Heading straight at a stopped boat
// from an exact bearing takes the square of the distance below 0 in about one case in two
// hundred (60 S 1 W, the target half a mile east at 12.5 knots on 270 is one).
TEST(ClosestApproach, CollisionCoursesGiveZeroAndTheTime)
{
    int cases = 0;
    for (int lat = -60; lat <= 60; lat += 5) {
        for (int bearing = 0; bearing < 360; bearing += 15) {
            for (const float speed : {1.0f, 5.0f, 10.0f, 12.5f, 20.0f}) {
                for (const float range : {0.5f, 1.0f, 2.0f, 3.7f}) {
                    const double b = bearing * kRad;
                    const double targetLat = lat + range * std::cos(b) / 60;
                    const double targetLon = -1 + range * std::sin(b) / (60 * std::cos((lat + targetLat) / 2 * kRad));
                    SCOPED_TRACE(
                        QStringLiteral("%1 %2 %3 %4").arg(lat).arg(bearing).arg(speed).arg(range).toStdString());
                    const ClosestApproach cpa = ComputeCPA(float(lat), -1, 0, 0, float(targetLat), float(targetLon),
                                                           speed, float((bearing + 180) % 360));
                    ASSERT_GE(cpa.Distance, 0.0);
                    EXPECT_LT(cpa.Distance, 0.01);
                    EXPECT_NEAR(cpa.Time, range / speed, 1e-4 * (1 + range / speed));
                    ++cases;
                }
            }
        }
    }
    EXPECT_EQ(cases, 12000);
    const ClosestApproach rounded =
        ComputeCPA(-60, -1, 0, 0, -60, float(-1 + 0.5 / (60 * std::cos(60 * kRad))), 12.5f, 270);
    EXPECT_EQ(rounded.Distance, 0.0);
    EXPECT_NEAR(rounded.Time, 0.04, 1e-5);
}

// Both moving, meeting at a random time ahead.
TEST(ClosestApproach, MovingBoatsOnCollisionCourses)
{
    QRandomGenerator random(4);
    for (int i = 0; i < 500; ++i) {
        const double ownLat = random.bounded(120.0) - 60;
        const double ownLon = random.bounded(40.0) - 20;
        const double ownSpeed = random.bounded(20.0);
        const double ownCourse = random.bounded(360.0);
        const double speed = 1 + random.bounded(20.0);
        const double course = random.bounded(360.0);
        const double meet = 0.05 + random.bounded(1.0); // hours
        // The target starts where it reaches the own boat's track point at `meet`.
        const double dx = (ownSpeed * std::sin(ownCourse * kRad) - speed * std::sin(course * kRad)) * meet;
        const double dy = (ownSpeed * std::cos(ownCourse * kRad) - speed * std::cos(course * kRad)) * meet;
        const double lat = ownLat + dy / 60;
        const double lon = ownLon + dx / (60 * std::cos((ownLat + lat) / 2 * kRad));
        if (std::hypot(dx, dy) < 1e-3)
            continue;
        SCOPED_TRACE(i);
        const ClosestApproach cpa = ComputeCPA(float(ownLat), float(ownLon), float(ownSpeed), float(ownCourse),
                                               float(lat), float(lon), float(speed), float(course));
        ASSERT_GE(cpa.Distance, 0.0);
        EXPECT_LT(cpa.Distance, 0.01);
        EXPECT_NEAR(cpa.Time, meet, 1e-3 + 1e-3 * meet);
    }
}

} // namespace
