#include "passage/DiverRoute.h"
#include "passage/SingleLegCalculation.h"

#include "PassageFixtures.h"
#include "TestSupport.h"
#include "core/Calendar.h"
#include "core/PositionText.h"
#include "passage/ResultsModel.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"

#include <gtest/gtest.h>
#include <optional>

using namespace velmora;
using namespace velmora::test;

namespace {

class DiverRoute : public ::testing::Test {
protected:
    bool Calculate(const QString &departure = QStringLiteral("10:00"))
    {
        return CalculateDiverRoute(world.records, world.real, {departure, {}});
    }

    PassageWorld world;
    ScopedRecordingChart recorder;
    ScriptedMessages messages;
};

TEST_F(DiverRoute, StillWaterLegAndItsWalk)
{
    const StillWaterLeg leg = CalcLegNoTides(world.streams.currentLeg, 50.0f, -1.0f, 50.04f, -1.0f, 4);
    EXPECT_NEAR(leg.Distance, 2.4, 1e-3);
    EXPECT_NEAR(leg.Bearing, 0, 1e-3);
    EXPECT_NEAR(leg.LegTime, 0.6, 1e-3);
    EXPECT_FLOAT_EQ(world.streams.currentLeg.DestLat, 50.04f);
    EXPECT_FLOAT_EQ(world.streams.currentLeg.LegSpeed, 4);

    // 2.4 nm at 4 kn in steps of five minutes: eight points from the start, on the line, the
    // stream looked up at each and never moving it.
    world.UniformStream(90, 2);
    RouteLeg walked;
    walked.StartLat = 50.0f;
    walked.StartLon = -1.0f;
    walked.DestLat = 50.04f;
    walked.DestLon = -1.0f;
    walked.LegSpeed = 4;
    const DiverWalk walk = StreamsAtPositionForDiver(world.real, walked, 23.8f, 365, 2026, 5, world.streams.streamSteps);
    ASSERT_EQ(walk.Points.size(), 8);
    for (qsizetype k = 0; k < walk.Points.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(walk.Points[k].Lon, -1.0f);
        EXPECT_NEAR((walk.Points[k].Lat - 50.0) * 60, k / 3.0, 1e-3);
        EXPECT_EQ(walk.Streams[k].StreamId, QStringLiteral("9999, 1"));
    }
    EXPECT_EQ(world.streams.streamSteps.size(), 1 + 7);
    // Past midnight of the year's last day into the next year.
    EXPECT_EQ(walk.Points[3].DayOfYear, 1);
    EXPECT_EQ(walk.Points[3].Year, 2027);

    // A walk of more than 1000 points keeps every one of them.
    walked.DestLat = 50.5f; // 30 nm at 1 kn, a point a minute
    walked.LegSpeed = 1;
    EXPECT_EQ(StreamsAtPositionForDiver(world.real, walked, 8, 100, 2026, 1, world.streams.streamSteps).Points.size(), 1800);
    walked.DestLat = 50.0f;
    EXPECT_TRUE(StreamsAtPositionForDiver(world.real, walked, 8, 100, 2026, 1, world.streams.streamSteps).Points.isEmpty());
}

TEST_F(DiverRoute, ResultLinesWithADiveAfterEveryLeg)
{
    world.config().Variation = -2;
    world.SetRoute({{50.0f, -1.0f, " A "}, {50.04f, -1.0f, "B"}, {50.04f, -0.9f, "C"}}, 4);
    world.legs[1].StopTime = 30;
    world.legs[2].StopTime = 45;
    ASSERT_TRUE(Calculate(QStringLiteral("21:30")));
    EXPECT_TRUE(messages.texts().isEmpty());
    const QStringList head = {
        QStringLiteral("RESULTS ARE ONLY APPROXIMATE AND DO NOT TAKE INTO ACCOUNT THE EFFECTS"),
        QStringLiteral("OF TIDAL STREAMS, SEA STATE OR WEATHER ON THE PASSAGE."),
        QStringLiteral("  "),
        QStringLiteral("Route calculation for 10 Apr 2026"),
        QStringLiteral("Departing 21:30"),
        QStringLiteral("Route distance = ") + FormatFixed(RouteDistance(world.legs), 1, 1) + QStringLiteral("nm."),
        QString(), // with a variation
    };
    EXPECT_EQ(world.results.mid(0, 7), head);
    // 2.4 nm at 4 kn: 36 minutes, then the 30-minute dive.
    EXPECT_EQ(world.results.mid(7, 8),
              (QStringList{QString(), QStringLiteral("From \t50.00.00N , 001.00.00W   A"),
                           QStringLiteral("To \t50.02.40N , 001.00.00W   B"),
                           QStringLiteral("Range and bearing : 2.4nm @ 000°T "),
                           QStringLiteral("Time taken=00Hrs 36Min  at 4 kt."),
                           QStringLiteral("Starting at 21:30 arriving at 22:06"), QStringLiteral("Dive duration 30 minutes"),
                           QStringLiteral("Departing at 22:36")}));
    // Leg 2 from the end of the dive; its own dive ends after midnight and says on which day.
    EXPECT_TRUE(world.results[20].startsWith(QStringLiteral("Starting at 22:36 arriving at 23:")));
    EXPECT_EQ(world.results[21], QStringLiteral("Dive duration 45 minutes"));
    EXPECT_TRUE(world.results[22].endsWith(QStringLiteral(" (11 Apr)"))) << world.results[22].toStdString();
    EXPECT_EQ(world.results.last(), QStringLiteral(" "));
    EXPECT_EQ(world.history.mid(1), world.results.mid(2, 5));
    EXPECT_EQ(world.state().RouteSummaryText,
              QStringLiteral("Route distance = ") + FormatFixed(RouteDistance(world.legs), 1, 1));
    EXPECT_EQ(world.state().LastCalculationKind, 1);
    EXPECT_FLOAT_EQ(world.state().SelectedTimeOfDay, 21.5f);
    EXPECT_EQ(world.state().TideDayOfYear, 100);

    // The track: the start at the departure, the walk, the end of each leg at its arrival
    // (replaced by the next leg's start at its departure).
    const QList<CogPoint> &track = world.streams.cogTrack;
    EXPECT_EQ(track[0].Lat, 50.0f);
    EXPECT_FLOAT_EQ(track[0].TimeOfDay, 21.5f);
    EXPECT_EQ(track[8].Lat, 50.04f);
    EXPECT_NEAR(track[8].TimeOfDay, 22.6, 1e-3); // the leg's start after the dive
    EXPECT_EQ(track.last().Lon, -0.9f);
    // The chart's route list: the two totals, a blank, eight items a leg.
    RecordingChart &chart = recorder.chart;
    ASSERT_EQ(chart.routeList.size(), 3 + 16);
    EXPECT_EQ(chart.routeList.mid(0, 3), (QStringList{head[4], head[5], QStringLiteral(" ")}));
    EXPECT_EQ(chart.routeList[3], QStringLiteral("From 50.00.00N , 001.00.00W   A"));
    EXPECT_EQ(chart.routeList[10], QStringLiteral("  "));
    EXPECT_TRUE(chart.routeListVisible);
    EXPECT_FALSE(chart.timers.contains(int(ChartTimer::Timer1))); // the clock runs on

    world.config().Variation = 0;
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(world.results[6], QStringLiteral(" "));
    EXPECT_EQ(world.history.size(), 11);
}

// Every time of the plan to its nearest minute, as "Starting at" and "arriving at" always were:
// a leg departs when it arrived when there is no dive, and the next leg starts then.
TEST_F(DiverRoute, EveryTimeOfThePlanIsRoundedTheSameWay)
{
    // North along a meridian at 9.8 kn. By hand: 50.1f - 50.0f is 0.0999985 degrees, 5.99991 nm,
    // 36.734 minutes; 50.2f - 50.1f is 0.1000023 degrees, 6.00014 nm, 36.736 minutes.
    world.SetRoute({{50.0f, -1.0f, "A"}, {50.1f, -1.0f, "B"}, {50.2f, -1.0f, "C"}}, 9.8f);
    struct Case {
        const char *departure;
        const char *leg1;     // its times and its departure
        const char *departs1;
        const char *leg2;
        const char *departs2;
    };
    const Case cases[] = {
        // 10:36.73 is 10:37; 10:36.73 + 36.74 is 11:13.47.
        {"10:00", "Starting at 10:00 arriving at 10:37", "Departing at 10:37", "Starting at 10:37 arriving at 11:13",
         "Departing at 11:13"},
        // 23:59.73 rounds to midnight, which is the next day's 00:00; 00:36.47 is 00:36.
        {"23:23", "Starting at 23:23 arriving at 00:00", "Departing at 00:00 (11 Apr)",
         "Starting at 00:00 arriving at 00:36", "Departing at 00:36"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.departure);
        ASSERT_TRUE(Calculate(QLatin1String(c.departure)));
        ASSERT_EQ(world.results.size(), 7 + 8 + 8 + 1);
        EXPECT_EQ(world.results[12], QLatin1String(c.leg1));
        EXPECT_EQ(world.results[13], QStringLiteral("Dive duration 0 minutes"));
        EXPECT_EQ(world.results[14], QLatin1String(c.departs1));
        EXPECT_EQ(world.results[20], QLatin1String(c.leg2));
        EXPECT_EQ(world.results[22], QLatin1String(c.departs2));
        // Leg 1 departs at the minute leg 2 starts.
        EXPECT_EQ(world.results[14].mid(13, 5), world.results[20].mid(12, 5));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DiverRoute, ChecksAndARouteOfOnePoint)
{
    world.SetRoute({{50.0f, -1.0f}, {50.04f, -1.0f}}, 0.6f);
    EXPECT_TRUE(Calculate()); // no question below 1 kn
    EXPECT_TRUE(messages.texts().isEmpty());
    world.legs[1].LegSpeed = 0.5f;
    EXPECT_FALSE(Calculate());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Boat speed below 0.5kn between waypoints 1 and 2\r\n"
                                                           "Cannot continue - please correct.")});
    messages.clear();
    EXPECT_FALSE(Calculate(QStringLiteral("9:5")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please enter a valid time i.e. 12:35")});

    // One point is no route to plan: said, and nothing planned.
    messages.clear();
    world.SetRoute({{50.0f, -1.0f}}, 4);
    world.results = {QStringLiteral("old")};
    const QStringList routeList = recorder.chart.routeList;
    EXPECT_FALSE(Calculate());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("A route needs at least two points.")});
    EXPECT_EQ(world.results, QStringList{QStringLiteral("old")});
    EXPECT_EQ(recorder.chart.routeList, routeList);
}

class SingleLeg : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.state().LastCalculationKind = 1;
        world.SetRoute({{50.0f, -1.0f}, {50.1f, -1.0f}}, 5);
    }

    SingleLegOutcome Calculate(const SingleLegInputs &in) { return CalculateSingleLeg(world.records, world.real, in); }
    static SingleLegInputs Inputs(const QString &startLat = QStringLiteral("50.00.00N"),
                                  const QString &startLon = QStringLiteral("001.00.00W"),
                                  const QString &speed = QStringLiteral("5"))
    {
        return {startLat, startLon, QStringLiteral("50.06.00N"), QStringLiteral("001.00.00W"), speed, QString(),
                false, false, true, false};
    }

    PassageWorld world;
    ScopedRecordingChart recorder;
    ScriptedMessages messages;
};

TEST_F(SingleLeg, RefusesBadInputAndLeavesTheWindowOpen)
{
    struct Case {
        const char *name;
        SingleLegInputs in;
        int16_t leewayFlag;
        std::optional<MessageAnswer> answer; // for the one question; plain messages take none
        const char *message;
    };
    SingleLegInputs noSide = Inputs();
    noSide.Leeway = QStringLiteral("5");
    SingleLegInputs badLeeway = Inputs();
    badLeeway.PortTack = true;
    badLeeway.Leeway = QStringLiteral("95");
    SingleLegInputs noDest = Inputs();
    noDest.DestLon.clear();
    const Case cases[] = {
        {"no start", Inputs(QString()), 0, std::nullopt, "No start position."},
        {"a start without its hemisphere", Inputs(QStringLiteral("50.00.00")), 0, std::nullopt, "No start position."},
        {"no destination", noDest, 0, std::nullopt, "No destination."},
        {"no speed", Inputs(QStringLiteral("50.00.00N"), QStringLiteral("001.00.00W"), QStringLiteral("0")), 0,
         std::nullopt, "Enter boat speed"},
        {"half a knot", Inputs(QStringLiteral("50.00.00N"), QStringLiteral("001.00.00W"), QStringLiteral("0.5")), 0,
         std::nullopt, "Boat below 0.5kn, Cannot continue - please correct."},
        {"slow and not wanted", Inputs(QStringLiteral("50.00.00N"), QStringLiteral("001.00.00W"), QStringLiteral("0.6")), 0,
         MessageAnswer::No, "Boat speed very low\r\nDo you wish to continue?\r\n(To continue may cause problems)"},
        {"leeway without a side", noSide, 1, std::nullopt, "Select windside for Leeway"},
        {"leeway beyond 90", badLeeway, 1, std::nullopt, "Leeway must be a number of degrees from 0 to 90"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        if (c.answer)
            messages.answer(*c.answer);
        world.passage.LeewayFlag = c.leewayFlag;
        world.results = {QStringLiteral("old")};
        EXPECT_EQ(Calculate(c.in), SingleLegOutcome::Refused);
        EXPECT_EQ(messages.texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(world.results, QStringList{QStringLiteral("old")});
    }
    EXPECT_EQ(world.wind.TackSide, 1);
}

TEST_F(SingleLeg, AZeroSpeedLeavesFiveKnots)
{
    EXPECT_EQ(Calculate(Inputs(QStringLiteral("50.00.00N"), QStringLiteral("001.00.00W"), QStringLiteral("."))),
              SingleLegOutcome::Refused);
    EXPECT_FLOAT_EQ(world.streams.currentLeg.LegSpeed, 5);
}

TEST_F(SingleLeg, StartsOfEveryKindAreStarts)
{
    // The sum of latitude and longitude is 0 at 50N 50W; the equator and the meridian are
    // positions like any other, with their range and bearing.
    const std::pair<const char *, const char *> starts[] = {
        {"50.00.00N", "050.00.00W"}, {"00.00.00N", "001.00.00W"}, {"50.00.00N", "000.00.00E"}};
    for (const auto &[lat, lon] : starts) {
        SCOPED_TRACE(lat);
        messages.clear();
        EXPECT_EQ(Calculate(Inputs(QLatin1String(lat), QLatin1String(lon))), SingleLegOutcome::Calculated);
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_FALSE(world.results[4].contains(QStringLiteral("Range  = 0.0nm")));
    }
}

TEST_F(SingleLeg, ResultLinesThroughTheStreamsAndInStillWater)
{
    world.config().Variation = -2;
    ASSERT_EQ(Calculate(Inputs()), SingleLegOutcome::Calculated);
    EXPECT_TRUE(messages.texts().isEmpty());
    const QStringList expected = {
        QStringLiteral("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"),
        QStringLiteral("   "),
        QStringLiteral("COURSE TO STEER = 000°T\t\t10 Apr 2026 @ 10:00"),
        QStringLiteral("   "),
        QStringLiteral("From\t50.00.00N,  001.00.00W\tRange  = 6.0nm\tSpeed = 5kt"),
        QStringLiteral("To\t50.06.00N,  001.00.00W\tBearing  = 0.0°T"),
        QStringLiteral("   "),
        QStringLiteral("Time taken\t\t01:12"),
        // Over the ground to the closest of the five-minute steps: 14 of 0.42 nm.
        QStringLiteral("Course Over Ground\t5.8nm"),
        QStringLiteral("Course to steer \t\t000°T"),
    };
    EXPECT_EQ(world.results, expected);
    EXPECT_EQ(world.state().RouteSummaryText, QStringLiteral(" CTS = 002°M"));
    EXPECT_GT(world.streams.cogTrack.size(), 1);
    EXPECT_EQ(world.legs[1].CogPointCount, world.streams.cogTrack.size() - 1);
    EXPECT_EQ(world.state().ShowCogTrack, -1);
    EXPECT_EQ(world.state().ConstructionVectorsShown, 0);
    EXPECT_FLOAT_EQ(world.window.SavedTime.TimeOfDay, 10);
    EXPECT_EQ(world.state().DividersOn, 0);
    EXPECT_FALSE(recorder.chart.menusChecked.value(QStringLiteral("mnuDividersOn"), true));
    EXPECT_EQ(world.history.size(), 1);

    // Without streams the lines are written too, from the bearing in still water.
    world.config().UseTidalStreams = 0;
    world.passage.LeewayFlag = 1;
    SingleLegInputs in = Inputs();
    in.StarboardTack = true;
    in.Leeway = QString();
    messages.clear();
    ASSERT_EQ(Calculate(in), SingleLegOutcome::Calculated);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("You have selected to use Leeway but have not entered a value")});
    QStringList stillWater = expected;
    stillWater[8] = QStringLiteral("Course Over Ground\t6.0nm");
    EXPECT_EQ(world.results, stillWater);
    EXPECT_EQ(world.streams.cogTrack.size(), 1);
    EXPECT_EQ(world.streams.streamSteps.size(), 1);
    in.Leeway = QStringLiteral("5");
    ASSERT_EQ(Calculate(in), SingleLegOutcome::Calculated);
    EXPECT_EQ(world.state().RouteSummaryText, QStringLiteral(" CTS = 007°M"));
    EXPECT_EQ(world.wind.TackSide, 2);
}

TEST_F(SingleLeg, OnlyACourseToSteerOnTheChartIsCalculatedAgain)
{
    world.state().LastCalculationKind = 2;
    world.state().ConstructionVectorsShown = -1;
    world.results = {QStringLiteral("old")};
    EXPECT_EQ(Calculate(Inputs()), SingleLegOutcome::NotCalculated);
    EXPECT_EQ(world.results, QStringList{QStringLiteral("old")});
    EXPECT_EQ(world.state().ConstructionVectorsShown, 0);
    EXPECT_FLOAT_EQ(world.streams.currentLeg.DestLat, 50.1f);
}

TEST_F(SingleLeg, ALegOfNoLength)
{
    SingleLegInputs in = Inputs();
    in.DestLat = in.StartLat;
    ASSERT_EQ(Calculate(in), SingleLegOutcome::Calculated);
    EXPECT_EQ(world.results[2], QStringLiteral("COURSE TO STEER = 000°T\t\t10 Apr 2026 @ 10:00"));
    EXPECT_EQ(world.results[7], QStringLiteral("Time taken\t\t00:00"));
    EXPECT_EQ(world.results[8], QStringLiteral("Course Over Ground\t0.0nm"));
    EXPECT_EQ(world.streams.cogTrack.size(), 1);
    EXPECT_EQ(world.legs[1].CogPointCount, 0);
}

// The chart draws its stream arrows from the reference ports' states: after the calculation,
// and after its results close, those are the states of the time the caption shows (10:00),
// never those of the computer's clock (09:00), with the streams used or not.
TEST_F(SingleLeg, AfterTheCalculationTheStreamsAreThoseOfTheCaptionsTime)
{
    world.UniformStream(90, 2);
    world.state().TimeSetByUser = -1;
    SetClockSource([] { return QDateTime(QDate(2026, 4, 10), QTime(9, 0)); });
    StreamWorld atCaption;
    atCaption.WriteRefPorts();
    atCaption.SetDiamonds({world.streams.diamonds[1]});
    atCaption.BuildTides(100, 2026, 10);
    StreamWorld atClock;
    atClock.WriteRefPorts();
    atClock.SetDiamonds({world.streams.diamonds[1]});
    atClock.BuildTides(100, 2026, 9);
    ASSERT_NE(atClock.states, atCaption.states);

    struct Case {
        const char *name;
        int16_t streams;
        int16_t kind; // the chart's calculation: 1 a course to steer, which is calculated again
        SingleLegOutcome outcome;
    };
    const Case cases[] = {
        {"through the streams", -1, 1, SingleLegOutcome::Calculated},
        {"in still water", 0, 1, SingleLegOutcome::Calculated},
        {"not calculated again", -1, 2, SingleLegOutcome::NotCalculated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        world.streams.states = atClock.states;
        world.config().UseTidalStreams = c.streams;
        world.state().LastCalculationKind = c.kind;
        ASSERT_EQ(Calculate(Inputs()), c.outcome);
        EXPECT_EQ(world.streams.states, atCaption.states);
        FinishCalculationOnChart(world.records, world.real);
        EXPECT_EQ(world.streams.states, atCaption.states);
        EXPECT_EQ(world.state().TideDayOfYear, 100);
    }
    SetClockSource(nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
