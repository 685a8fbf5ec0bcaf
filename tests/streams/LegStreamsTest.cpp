#include "streams/LegStreams.h"

#include "StreamFixtures.h"
#include "TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

constexpr double kDegree = kPi / 180;

class LegStreams : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.WriteRefPorts();
        world.state.SelectedDayOfYear = 100;
        world.state.SelectedYear = 2026;
    }

    // A stream that runs the same way at every time, from one diamond in the middle of the area.
    void UniformStream(float towards, float rate)
    {
        world.SetDiamonds({MakeDiamond(9999, 1, 1, 4, 2, 50.1f, -1.1f, UniformRows(towards, rate, rate))});
    }

    StreamWorld world;
    ScriptedMessages messages;
};

TEST_F(LegStreams, AZeroLegReturnsAtOnce)
{
    world.currentLeg.LegAchieved = 0;
    const LegStreamsResult r = CalcLegStreams(world.records, 50, -1, 50, -1, 5, 10, 100, 2026);
    EXPECT_TRUE(r.ZeroLeg);
    EXPECT_EQ(r.CourseToSteer, 0);
    EXPECT_EQ(r.LegTime, 0);
    EXPECT_EQ(r.ClosestApproach, 0);
    EXPECT_EQ(r.ClosestIndex, 0);
    EXPECT_EQ(r.SpeedMadeGood, 5);
    EXPECT_EQ(world.currentLeg.LegAchieved, -1);
    ASSERT_EQ(world.work.LegCogPoints.size(), 1);
    EXPECT_EQ(world.work.LegCogPoints[0].Lat, 50);
    EXPECT_EQ(world.cogTrack.size(), 1);
    EXPECT_EQ(world.streamSteps.size(), 1);
}

TEST_F(LegStreams, WithoutStreamsTheCourseIsTheBearing)
{
    // No diamond at all: every pass keeps the bearing and the leg takes distance / speed.
    const RangeAndBearing leg = RangeBearing(50, -1, 50.1f, -0.9f);
    const LegStreamsResult r = CalcLegStreams(world.records, 50, -1, 50.1f, -0.9f, 5, 10, 100, 2026);
    EXPECT_FALSE(r.ZeroLeg);
    EXPECT_NEAR(r.CourseToSteer, leg.bearing, 0.05);
    EXPECT_NEAR(r.LegTime, leg.distance / 5, 0.01 * leg.distance / 5);
    EXPECT_NEAR(r.SpeedMadeGood, 5, 0.05);
    EXPECT_LT(r.ClosestApproach, 0.25);
    EXPECT_EQ(world.currentLeg.LegAchieved, -1);
    EXPECT_FLOAT_EQ(world.currentLeg.DestLon, -0.9f);
    EXPECT_FLOAT_EQ(world.currentLeg.LegSpeed, 5);
    EXPECT_EQ(world.streamSteps.last().StreamId, QStringLiteral("NONE"));
}

TEST_F(LegStreams, AShortLegIsSteppedEveryThirtySeconds)
{
    // 0.3 nm at 5 kn is under one five-minute step: steps of a tenth of it.
    const LegStreamsResult r = CalcLegStreams(world.records, 50, -1, 50.005f, -1, 5, 10, 100, 2026);
    ASSERT_GE(world.work.LegCogPoints.size(), 3);
    EXPECT_NEAR(world.work.LegCogPoints[1].TimeOfDay - world.work.LegCogPoints[0].TimeOfDay, 0.5 / 60, 1e-5);
    EXPECT_EQ(r.ClosestIndex, world.work.LegCogPoints.size() - 1);
}

TEST_F(LegStreams, EachPointCarriesTheTimeTheBoatIsThere)
{
    UniformStream(90, 1);
    CalcLegStreams(world.records, 50, -1, 50.1f, -1, 5, 10, 100, 2026);
    const QList<CogPoint> &points = world.work.LegCogPoints;
    ASSERT_GE(points.size(), 10);
    for (qsizetype k = 0; k < points.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(points[k].TimeOfDay, 10 + k * 5 / 60.0, 1e-4);
    }
    // The start replaces the track's last element; the leg's points and streams follow.
    EXPECT_EQ(world.cogTrack.size(), points.size());
    EXPECT_FLOAT_EQ(world.cogTrack[0].Lat, 50);
    EXPECT_FLOAT_EQ(world.cogTrack[0].TimeOfDay, 10);
    EXPECT_EQ(world.cogTrack.last().Lat, points.last().Lat);
    EXPECT_EQ(world.streamSteps.size(), points.size());
    EXPECT_FLOAT_EQ(world.streamSteps[1].TimeOfDay, 10);
    EXPECT_EQ(world.streamSteps[1].StreamId, QStringLiteral("9999, 1"));

    // A second leg goes on from the first one's end.
    const qsizetype before = world.cogTrack.size();
    const CogPoint end = world.cogTrack.last();
    CalcLegStreams(world.records, end.Lat, end.Lon, end.Lat, -0.9f, 5, end.TimeOfDay, 100, 2026);
    EXPECT_EQ(world.cogTrack.size(), before + world.work.LegCogPoints.size() - 1);
    EXPECT_EQ(world.cogTrack[before - 1].Lat, end.Lat);
}

TEST_F(LegStreams, TheCourseToSteerOfTheVectorTriangle)
{
    // The course to steer across a steady stream and the leg time, against the triangle of
    // velocities: boat through the water plus stream along the track.
    world.config.CalcInterval = 1;
    struct Case {
        float destLat, destLon, speed, towards, rate;
    };
    const Case cases[] = {
        {50.15f, -1.0f, 5, 90, 1.5f},   // 9 nm north, stream from the west
        {50.0f, -0.75f, 6, 200, 2.0f},  // east, stream on the starboard bow
        {50.1f, -0.8f, 4, 45, 1.0f},    // north-east with a following stream
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.towards);
        UniformStream(c.towards, c.rate);
        const RangeAndBearing leg = RangeBearing(50, -1, c.destLat, c.destLon);
        const double across = std::sin((c.towards - leg.bearing) * kDegree);
        const double along = std::cos((c.towards - leg.bearing) * kDegree);
        const double offTrack = std::asin(c.rate / c.speed * across) / kDegree;
        double course = leg.bearing - offTrack;
        course = std::fmod(course + 360, 360);
        const double overGround = c.speed * std::cos(offTrack * kDegree) + c.rate * along;

        const LegStreamsResult r = CalcLegStreams(world.records, 50, -1, c.destLat, c.destLon, c.speed, 10, 100, 2026);
        const double turn = std::fmod(std::abs(r.CourseToSteer - course), 360);
        EXPECT_LE(std::min(turn, 360 - turn), 0.3);
        EXPECT_NEAR(r.LegTime, leg.distance / overGround, 0.01 * leg.distance / overGround);
        EXPECT_LT(r.ClosestApproach, 0.1);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(LegStreams, TheArrivalThresholdDecidesWhetherTheLegIsAchieved)
{
    // Against a stream stronger than the boat the destination, 3 nm off, is never reached.
    UniformStream(180, 4);
    world.currentLeg.LegAchieved = -1;
    const LegStreamsResult r = CalcLegStreams(world.records, 50, -1, 50.05f, -1, 2, 10, 100, 2026);
    EXPECT_NEAR(r.ClosestApproach, 3, 0.01);
    EXPECT_EQ(r.ClosestIndex, 0);
    EXPECT_EQ(world.currentLeg.LegAchieved, 0);

    world.config.CourseToSteerRangeAlarm = 5;
    CalcLegStreams(world.records, 50, -1, 50.05f, -1, 2, 10, 100, 2026);
    EXPECT_EQ(world.currentLeg.LegAchieved, -1);
}

TEST_F(LegStreams, APassHeldStillByTheStreamEndsAfterFifteenHundredSteps)
{
    // The boat stems a stream of its own speed and never gets twice the leg away from its start.
    UniformStream(180, 2);
    const LegStreamsResult r = CalcLegStreams(world.records, 50, -1, 50.05f, -1, 2, 10, 100, 2026);
    EXPECT_EQ(world.work.LegStreamSteps.size(), LegWork::kMaxPassSteps + 1);
    EXPECT_EQ(world.work.LegCogPoints.size(), r.ClosestIndex + 1);
    EXPECT_NEAR(r.ClosestApproach, 3, 0.01);
}

TEST_F(LegStreams, ALegPastMidnightLeavesTheStatesAtItsStart)
{
    UniformStream(90, 1);
    CalcLegStreams(world.records, 50, -1, 50.1f, -1, 5, 23.75f, 100, 2026);
    EXPECT_EQ(world.cogTrack.last().DayOfYear, 101);
    EXPECT_EQ(world.state.TideDayOfYear, 100);
    const QList<RefPortStateRecord> after = world.states;
    world.BuildTides(100, 2026, 23.75f);
    EXPECT_EQ(after, world.states);
}

} // namespace
