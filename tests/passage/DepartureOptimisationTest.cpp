#include "passage/DepartureOptimisation.h"

#include "PassageFixtures.h"
#include "TestSupport.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

TEST(DepartureSlots, CaptionsHoursAndTheSlotATimeOpensOn)
{
    const auto &definitions = DepartureSlots();
    const std::tuple<const char *, float, float> expected[] = {{"Midnight to 07:00hrs", 0, 7},
                                                               {"06:00hrs to 13:00hrs", 6, 13},
                                                               {"12:00hrs to 19:00 hrs", 12, 19},
                                                               {"18:00hrs to 23:00 hrs", 18, 23},
                                                               {"Full 24 hours", 0, 23}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(definitions[i].Caption, QLatin1String(std::get<0>(expected[i])));
        EXPECT_EQ(definitions[i].First, std::get<1>(expected[i]));
        EXPECT_EQ(definitions[i].Last, std::get<2>(expected[i]));
    }
    const std::pair<float, int> opening[] = {{0, 0}, {7, 0},     {7.5f, 1}, {14, 1},
                                             {14.5f, 2}, {19, 2}, {19.5f, 3}, {23.9f, 3}};
    for (const auto &[time, slot] : opening)
        EXPECT_EQ(PreselectedSlot(time), slot) << time;
}

class DepartureOptimisation : public ::testing::Test {
protected:
    PassageWorld world;
    ScopedRecordingChart recorder;
    ScriptedMessages messages;
};

TEST_F(DepartureOptimisation, CandidatesOfEachSlot)
{
    world.SetRoute({{50.0f, -1.0f, "A"}, {50.1f, -1.0f, "B"}}, 6);
    const std::tuple<int, int, float> cases[] = {{0, 8, 0}, {1, 8, 6}, {2, 8, 12}, {3, 6, 18}, {4, 24, 0}};
    for (const auto &[slot, count, first] : cases) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(RunDepartureOptimisation(world.records, world.real, slot));
        EXPECT_EQ(world.state().DepartureTimes.size(), count + 1);
        EXPECT_EQ(world.state().DepartureTimes.last(), 0.0f);
        EXPECT_EQ(world.state().DepartureStep, first);
        EXPECT_EQ(world.passage.CandidateReached.size(), count);
        // Each candidate line follows a blank line after the five heading lines.
        EXPECT_TRUE(world.results[6].startsWith(HoursToHHMM(first) + u'\t'));
        EXPECT_TRUE(world.results[4 + 2 * count].startsWith(HoursToHHMM(first + count - 1) + u'\t'));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DepartureOptimisation, LinesDistancesAndTheRouteLeftAlone)
{
    // 6 nm at 6 kn, a 30-minute stop, then 6 nm at 4 kn: 3 hours from departure to arrival.
    world.SetRoute({{50.0f, -1.0f, "A"}, {50.1f, -1.0f, "B"}, {50.2f, -1.0f, "C"}}, 6);
    world.legs[2].LegSpeed = 4;
    world.legs[1].StopTime = 30;
    world.state().SelectedTimeOfDay = 21.25f;
    const QList<RouteLeg> route = world.legs;
    ASSERT_TRUE(RunDepartureOptimisation(world.records, world.real, 3));
    const float passage = world.state().DepartureTimes[0];
    EXPECT_NEAR(passage, 1 + 1.5 + 0.5, 0.01);
    const QString first = world.results[6];
    const QStringList fields = first.split(u'\t');
    ASSERT_EQ(fields.size(), 8) << first.toStdString();
    EXPECT_EQ(fields[0], QStringLiteral("18:00"));
    EXPECT_EQ(fields[1], QStringLiteral("21:00")); // at C, the stop at B included
    EXPECT_EQ(fields[2], DurationToText(passage));
    EXPECT_EQ(fields[3], FormatFixed(12 / passage, 1, 2) + QStringLiteral("kt."));
    EXPECT_EQ(fields[5], QStringLiteral("12.00nm."));
    // Each leg's time at its own speed: 6 + 6, not the whole passage at the last leg's speed.
    EXPECT_EQ(fields[7], QStringLiteral("12.0nm."));
    // A departure at 23:00 arrives after midnight and shows the time of day only.
    EXPECT_EQ(world.results[16].split(u'\t')[1], QStringLiteral("02:00"));

    EXPECT_EQ(world.results.mid(0, 5),
              (QStringList{QStringLiteral("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"),
                           QStringLiteral("   "), QStringLiteral("Optimum Departure for 10 Apr 2026"), QStringLiteral(" "),
                           QStringLiteral("Depart\tArrive\tTime Taken\tEffective Speed\tGround Distance\tWater Distance")}));
    const qsizetype details = world.results.indexOf(QStringLiteral("Route Details - Distance = 12.0nm."));
    ASSERT_GT(details, 0);
    EXPECT_EQ(world.results[details - 2], QString(41, u'='));
    EXPECT_EQ(world.results[details + 2], QStringLiteral("From   :50.00.00N,001.00.00W   A"));
    EXPECT_EQ(world.results[details + 5], QString());
    EXPECT_TRUE(world.results.contains(QStringLiteral("Reference Port predictions for the areas Tidal Diamonds ")));
    // History: the title, the six candidate lines and a blank.
    EXPECT_EQ(world.history.size(), 1 + 1 + 6 + 1);
    EXPECT_EQ(world.history[2], first);

    // Nothing of the route, the prediction time or the track changes; the chart shows no track.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(world.legs[k].CogPointCount, route[k].CogPointCount);
        EXPECT_EQ(world.legs[k].LegTime, route[k].LegTime);
    }
    EXPECT_FLOAT_EQ(world.state().SelectedTimeOfDay, 21.25f);
    EXPECT_EQ(world.streams.cogTrack.size(), 1);
    EXPECT_EQ(world.state().LastCalculationKind, 0);
    EXPECT_TRUE(recorder.chart.menusEnabled.value(QStringLiteral("mnuRouteResults")));
}

TEST_F(DepartureOptimisation, ACandidateThatMissesAPointIsMarked)
{
    // A 3 kn cross stream stops a 2 kn boat on the only leg at every hour.
    world.SetRoute({{50.0f, -1.0f}, {50.0f, -0.9f}}, 2);
    world.UniformStream(0, 3);
    ASSERT_TRUE(RunDepartureOptimisation(world.records, world.real, 3));
    EXPECT_EQ(world.passage.CandidateReached, QList<bool>(6, false));
    EXPECT_TRUE(world.results[6].endsWith(QStringLiteral("\t* not reached")));
    EXPECT_TRUE(messages.texts().isEmpty()); // nothing is moved, nothing is said
    EXPECT_EQ(world.legs[2].StartLon, -0.9f);
}

TEST_F(DepartureOptimisation, ASlowLegStopsTheRunBeforeItStarts)
{
    world.SetRoute({{50.0f, -1.0f}, {50.1f, -1.0f}, {50.2f, -1.0f}}, 6);
    world.legs[2].LegSpeed = 0.5f;
    world.results = {QStringLiteral("old")};
    world.state().LastCalculationKind = 1;
    EXPECT_FALSE(RunDepartureOptimisation(world.records, world.real, 0));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Boat speed below 0.5kn between waypoints 2 and 3\r\n"
                                                           "Cannot continue - please correct.")});
    EXPECT_EQ(world.state().DepartureTimes, QList<float>{0.0f});
    EXPECT_EQ(world.state().LastCalculationKind, 0);
    EXPECT_EQ(world.results, QStringList{QStringLiteral("old")});
}

TEST_F(DepartureOptimisation, ARouteWithoutLegs)
{
    // One point has no passage to time: said, and no candidate run.
    world.SetRoute({{50.0f, -1.0f}}, 6);
    world.results = {QStringLiteral("old")};
    world.state().DepartureTimes = {3.0f, 0.0f};
    EXPECT_FALSE(RunDepartureOptimisation(world.records, world.real, 0));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("A route needs at least two points.")});
    EXPECT_EQ(world.results, QStringList{QStringLiteral("old")});
    EXPECT_EQ(world.state().DepartureTimes, (QList<float>{3.0f, 0.0f}));
}

TEST(OptimisationGraph, LongestShortestAndTheirLabels)
{
    const QList<float> times{5.0f, 4.5f, 4.2f, 4.2f, 4.8f, 5.5f, 5.9f, 6.1f, 0.0f};
    const OptimisationGraph g = MakeOptimisationGraph(times, 6, {});
    EXPECT_EQ(g.Candidates, 8);
    EXPECT_FLOAT_EQ(g.Longest, 6.1f);
    EXPECT_EQ(g.LongestIndex, 7);
    EXPECT_FLOAT_EQ(g.Shortest, 4.2f);
    EXPECT_EQ(g.ShortestIndex, 2); // the earlier of two equal ones
    EXPECT_FLOAT_EQ(g.Top, 7.625f);
    EXPECT_FLOAT_EQ(g.LongestLabelX, 6);
    EXPECT_FLOAT_EQ(g.ShortestLabelX, 2);
    ASSERT_EQ(g.Labels.size(), 9);
    EXPECT_EQ(g.Labels[0].Text, QStringLiteral("06:00"));
    EXPECT_EQ(g.Labels[8].Text, QStringLiteral("14:00"));

    // A candidate that missed a point is never the shortest.
    QList<bool> reached(8, true);
    reached[2] = reached[3] = false;
    EXPECT_EQ(MakeOptimisationGraph(times, 6, reached).ShortestIndex, 1);
    EXPECT_EQ(MakeOptimisationGraph(times, 6, QList<bool>(8, false)).ShortestIndex, -1);

    // A shortest passage first places its label just off the edge.
    EXPECT_FLOAT_EQ(MakeOptimisationGraph({3, 4, 5, 0}, 0, {}).ShortestLabelX, 0.01f);

    // Six candidates of 18:00 to 23:00 get seven hour labels, the last 24:00 at the right edge.
    const OptimisationGraph evening = MakeOptimisationGraph({1, 2, 3, 4, 5, 6, 0}, 18, {});
    ASSERT_EQ(evening.Labels.size(), 7);
    EXPECT_EQ(evening.Labels[6].Text, QStringLiteral("24:00"));
    EXPECT_FLOAT_EQ(evening.Labels[6].X, 6);

    // The full day: every third hour.
    QList<float> day(25, 3.0f);
    day.last() = 0;
    const OptimisationGraph full = MakeOptimisationGraph(day, 0, {});
    ASSERT_EQ(full.Labels.size(), 8);
    EXPECT_EQ(full.Labels[7].Text, QStringLiteral("21:00"));
    EXPECT_FLOAT_EQ(full.Labels[7].X, 21);
}

TEST(OptimisationGraph, PointerReadout)
{
    const QList<float> times{5.0f, 4.5f, 4.2f, 4.25f, 4.8f, 5.5f, 5.9f, 6.1f, 0.0f};
    EXPECT_EQ(PointerReadout(times, 6, 3.7), QStringLiteral("Time taken 04Hrs 15Min  departing at 09:00"));
    EXPECT_EQ(PointerReadout(times, 6, 8.0), QStringLiteral("Time taken 00Hrs 00Min  departing at 14:00"));
}

// "Calculate Course to Steer for this time": the hour of the bar pointed at.
TEST(OptimisationGraph, PickedDepartureHour)
{
    struct Case {
        float firstHour;
        int candidates;
        double x;
        int hour;
    };
    const Case cases[] = {
        {6, 8, 3.7, 9},    // the bar under the pointer
        {6, 8, 0.0, 6},    // the left edge: the first candidate
        {6, 8, 8.0, 13},   // the right edge belongs to the last candidate, not to 14:00
        {18, 6, 5.99, 23}, // the evening slot's last bar
        {0, 24, 23.5, 23}, // the full day
        {6, 8, -0.5, 6},   // left of the graph
    };
    for (const Case &c : cases)
        EXPECT_EQ(PickedDepartureHour(c.firstHour, c.candidates, c.x), c.hour) << c.firstHour << " " << c.x;
}

} // namespace
