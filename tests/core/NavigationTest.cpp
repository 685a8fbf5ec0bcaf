#include "core/Navigation.h"

#include "TestSupport.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <random>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

// A sphere on which one minute of arc is one nautical mile (1852 m): the flat-chart model's
// own scale, so the rhumb line is the exact course the mid-latitude sailing approximates.
const QStringList kNauticalSphere = {QStringLiteral("-e"), QStringLiteral("6366707.02"), QStringLiteral("0")};
constexpr double kMetresPerMile = 1852.0;

QByteArray FloatText(float v) { return QByteArray::number(double(v), 'g', 9); }

// Runs RhumbSolve on one line per case and returns the first two numbers of each output line.
std::vector<std::pair<double, double>> Rhumb(const QStringList &extraArgs, const QByteArray &input, size_t count)
{
    std::vector<std::pair<double, double>> out;
    const auto printed = test::RunOracle(QStringLiteral("RhumbSolve"), kNauticalSphere + extraArgs, input);
    if (!printed)
        return out;
    for (const QByteArray &line : printed->split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2)
            out.emplace_back(fields[0].toDouble(), fields[1].toDouble());
    }
    EXPECT_EQ(out.size(), count) << "RhumbSolve printed " << printed->constData();
    return out;
}

double BearingDifference(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

struct Leg {
    float lat1, lon1, lat2, lon2;
};

TEST(RangeBearing, WorkedExamples)
{
    struct Case {
        Leg leg;
        float distance, bearing, distanceTolerance, bearingTolerance;
    };
    const Case cases[] = {
        {{50, -1, 50.5f, -0.5f}, 35.61f, 32.60f, 0.005f, 0.005f},
        {{50, -1, 49.5f, -1.5f}, 35.72f, 212.87f, 0.005f, 0.005f},
        {{50, 0, 50, 1}, 38.57f, 90, 0.005f, 0},
        {{50, 0, 50, -1}, 38.57f, 270, 0.005f, 0},
        {{50, 0, 51, 0}, 60, 0, 0, 0},
        {{50, 0, 49, 0}, 60, 180, 0, 0},
        {{50, 0, 50, 0}, 0, 0, 0, 0},
        {{-33.5f, 151.25f, -33.5f, 151.25f}, 0, 0, 0, 0},
        // Nearest whole degree 360: cut to 359, never 360 and never rounded up to 0.
        {{50, 0, 50.5f, -0.001f}, 30.0f, 359, 0.005f, 0},
        {{0, 0, 1, -0.0069813f}, 60.0f, 359, 0.005f, 0},
        // Just under the cut the fraction stays.
        {{0, 0, 1, -0.0104724f}, 60.0f, 359.4f, 0.005f, 0.002f},
        // Not wrapped at the 180th meridian: measured westward across 359 degrees of longitude.
        {{50, 179.5f, 50, -179.5f}, float(359 * 60 * std::cos(50 * std::numbers::pi / 180)), 270, 0.01f, 0},
    };
    for (const Case &c : cases) {
        const RangeAndBearing rb = RangeBearing(c.leg.lat1, c.leg.lon1, c.leg.lat2, c.leg.lon2);
        const auto where = testing::Message() << c.leg.lat1 << "," << c.leg.lon1 << " -> " << c.leg.lat2 << ","
                                              << c.leg.lon2;
        EXPECT_NEAR(rb.distance, c.distance, c.distanceTolerance) << where;
        EXPECT_NEAR(rb.bearing, c.bearing, c.bearingTolerance) << where;
        EXPECT_LT(rb.bearing, 360.0f) << where;
    }
}

// Mid-latitude sailing against the exact rhumb line, for legs of 0.2 to 100 miles up to 60
// degrees of latitude. The two differ by terms of the order of the square of the difference of
// latitude: under 0.005 % of the distance and 0.004 degrees of bearing on these legs. The
// tolerances, 0.1 % and 0.01 degrees, are well above that and well below what the latitude of
// one end in place of the mean does to a long leg (about 2 % and 0.5 degrees at 60 degrees).
TEST(RangeBearing, AgreesWithTheRhumbLine)
{
    std::mt19937 random(1852);
    std::uniform_real_distribution<double> lat(-60, 60), lon(-170, 170), course(0, 360), length(0.2, 100);
    std::vector<Leg> legs;
    QByteArray input;
    while (legs.size() < 400) {
        const double la = lat(random), lo = lon(random), c = course(random) * std::numbers::pi / 180, s = length(random);
        const double la2 = la + s * std::cos(c) / 60;
        const double lo2 = lo + s * std::sin(c) / 60 / std::cos(la * std::numbers::pi / 180);
        const Leg leg{float(la), float(lo), float(la2), float(lo2)};
        legs.push_back(leg);
        input += FloatText(leg.lat1) + ' ' + FloatText(leg.lon1) + ' ' + FloatText(leg.lat2) + ' ' +
                 FloatText(leg.lon2) + '\n';
    }
    const auto expected = Rhumb({QStringLiteral("-i")}, input, legs.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Leg &l = legs[i];
        const double azimuth = expected[i].first < 0 ? expected[i].first + 360 : expected[i].first;
        const double miles = expected[i].second / kMetresPerMile;
        if (azimuth > 359.3) // the deliberate cut to 359 is tested on its own
            continue;
        const RangeAndBearing rb = RangeBearing(l.lat1, l.lon1, l.lat2, l.lon2);
        EXPECT_NEAR(rb.distance, miles, 0.001 * miles) << l.lat1 << "," << l.lon1 << " -> " << l.lat2 << "," << l.lon2;
        EXPECT_LE(BearingDifference(rb.bearing, azimuth), 0.01) << l.lat1 << "," << l.lon1 << " -> " << l.lat2 << ","
                                                                << l.lon2 << " rhumb " << azimuth;
    }
}

// Steps of up to 10 miles: the cosine of the start latitude puts the end up to about 0.2 % of
// the step off the rhumb line at 60 degrees; 0.5 % (plus the float spacing) is allowed.
TEST(OffsetPosition, StepsAlongACourseAsTheRhumbLine)
{
    std::mt19937 random(60);
    std::uniform_real_distribution<double> lat(-60, 60), lon(-170, 170), course(-360, 720), length(0.1, 10);
    struct Step {
        float lat, lon, course, miles;
    };
    std::vector<Step> steps;
    QByteArray input;
    while (steps.size() < 400) {
        const Step s{float(lat(random)), float(lon(random)), float(course(random)), float(length(random))};
        steps.push_back(s);
        input += FloatText(s.lat) + ' ' + FloatText(s.lon) + ' ' + FloatText(s.course) + ' ' +
                 QByteArray::number(double(s.miles) * kMetresPerMile, 'g', 12) + '\n';
    }
    const auto expected = Rhumb({}, input, steps.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Step &s = steps[i];
        const VectorParts v = ResolveVector(s.course, s.miles);
        const GeoPoint p = OffsetPosition(s.lat, s.lon, v.east, v.north);
        const double northMiles = (p.lat - expected[i].first) * 60;
        const double eastMiles = (p.lon - expected[i].second) * 60 * std::cos(expected[i].first * std::numbers::pi / 180);
        const double miss = std::hypot(northMiles, eastMiles);
        EXPECT_LE(miss, 0.005 * s.miles + 0.001) << s.lat << "," << s.lon << " on " << s.course << " for " << s.miles;
    }
}

TEST(OffsetPosition, UsesTheCosineOfTheStartLatitude)
{
    const GeoPoint p = OffsetPosition(60, 10, 30, 60);
    EXPECT_FLOAT_EQ(p.lat, 61);
    EXPECT_FLOAT_EQ(p.lon, 11); // 30 miles east at cos 60 = 0.5 is one degree

    // At the pole the program's pi leaves a cosine of about 2e-12: huge but finite.
    const GeoPoint pole = OffsetPosition(90, 0, 1, 0);
    EXPECT_TRUE(std::isfinite(pole.lon));
    EXPECT_GT(pole.lon, 1e9f);
}

TEST(ResolveVector, SplitsEveryQuadrant)
{
    struct Case {
        float bearing, length, east, north;
    };
    const Case cases[] = {
        {0, 10, 0, 10},        {30, 2, 1, 1.7320508f},  {45, 10, 7.0710678f, 7.0710678f},
        {180, 4, 0, -4},       {225, 10, -7.0710678f, -7.0710678f},
        {-90, 5, -5, 0},       {270, 5, -5, 0},         {-330, 2, 1, 1.7320508f},
    };
    for (const Case &c : cases) {
        const VectorParts v = ResolveVector(c.bearing, c.length);
        EXPECT_NEAR(v.east, c.east, 1e-5f) << c.bearing;
        EXPECT_NEAR(v.north, c.north, 1e-5f) << c.bearing;
    }
    // The angle is a single float before the sine and cosine, which leaves these traces.
    const VectorParts east = ResolveVector(90, 1000);
    EXPECT_FLOAT_EQ(east.east, 1000);
    EXPECT_NEAR(east.north / 1000, -4.37e-8, 0.05e-8);
    const VectorParts turned = ResolveVector(450, 1000);
    EXPECT_FLOAT_EQ(turned.east, 1000);
    EXPECT_NEAR(turned.north / 1000, 1.4e-7, 0.1e-7);
}

TEST(NormaliseBearing, BringsAnglesIntoOneTurnInPlace)
{
    const std::pair<float, float> cases[] = {
        {-30, 330}, {360, 0},    {720, 0},       {365, 5},       {-360, 0},   {-720, 0},
        {359.9f, 359.9f}, {0, 0}, {-720.5f, 359.5f}, {1085.25f, 5.25f}, {-1e-6f, 0},
    };
    for (const auto &[in, out] : cases) {
        float angle = in;
        const float returned = NormaliseBearing(angle);
        EXPECT_EQ(angle, out) << in;
        EXPECT_EQ(returned, angle) << in;
        EXPECT_FALSE(std::signbit(angle)) << in;
    }
    float huge = 1e30f;
    const float h = NormaliseBearing(huge); // must end, and within one turn
    EXPECT_GE(h, 0);
    EXPECT_LT(h, 360);
}

TEST(CalculateRouteDistance, AddsTheLegs)
{
    EXPECT_EQ(CalculateRouteDistance({}), 0);
    const GeoPoint one[] = {{50, -1}};
    EXPECT_EQ(CalculateRouteDistance(one), 0);
    const QList<GeoPoint> outAndBack = {{49, 0}, {50, 0}, {49, 0}};
    EXPECT_FLOAT_EQ(CalculateRouteDistance(outAndBack), 120);
    const std::vector<GeoPoint> route = {{49, 0}, {50, 0}, {51, 0}, {51, 1}};
    const float lastLeg = RangeBearing(51, 0, 51, 1).distance;
    EXPECT_NEAR(lastLeg, 60 * std::cos(51 * std::numbers::pi / 180), 0.001);
    EXPECT_FLOAT_EQ(CalculateRouteDistance(route), 120 + lastLeg);
}

TEST(DegToRad, UsesTheProgramsPi)
{
    EXPECT_DOUBLE_EQ(DegToRad(180), 3.14159265358598);
    EXPECT_NE(DegToRad(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(DegToRad(-90), -3.14159265358598 / 2);
}

TEST(FileExists, IsTrueOnlyForAReadableFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("route.rte"));
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    test::WriteBytes(file, "50.25.41N\n");
    test::WriteBytes(empty, QByteArray());

    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(empty));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("missing.rte"))));
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("route.rte/inside"))));

    if (geteuid() != 0) { // permissions do not bind the superuser
        QFile::setPermissions(file, QFileDevice::WriteOwner);
        EXPECT_FALSE(FileExists(file));
    }
}

} // namespace
