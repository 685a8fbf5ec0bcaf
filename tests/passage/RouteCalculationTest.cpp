/*
 * Exercises the route calculation from its input checks to its outputs. Table-driven tests cover
 * the departure-time reader, the leg-speed check and the magnetic-course correction one at a time.
 * Tests on the RouteCalculation fixture then run CalculateRoute over a PassageWorld, and several
 * repeat it with two stream bindings: world.real and the closed form from ConstantStreamStandIn.
 * Those runs compare each leg's course and time with the vector triangle and inspect the result
 * lines, chart route list, history and state. The remaining tests cover failing checks, which must
 * leave all of these untouched, along with short routes, zero-length legs, leg array limits and
 * the joining of the track.
 */
#include "passage/RouteCalculation.h"

#include "PassageFixtures.h"
#include "TestSupport.h"
#include "core/Calendar.h"
#include "core/PositionText.h"
#include "passage/PassageTexts.h"
#include "platform/Numeric.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Each case gives the text, the hours it should read as a fraction (12:35 reads as 12 + 35/60 ≈
// 12.583), the single message expected or none, and whether the beep callback fires. In these
// cases, badly formed text gets the message ending "i.e. 12:35" and no beep, while well-formed
// text out of range gets the shorter message and one beep.
TEST(DepartureTime, ReadsHoursAndMinutesAndRefusesTheRest)
{
    // Counts calls to the callback handed to ReadDepartureTime; it is reset before each case so
    // one case's beep cannot leak into the next.
    int beeps = 0;
    const auto beep = [&beeps] { ++beeps; };
    struct Case {
        const char *text;
        std::optional<float> hours;
        const char *message;
        bool beep;
    };
    const Case cases[] = {
        {"12:35", 12 + 35 / 60.0f, nullptr, false},
        {"9:05", 9 + 5 / 60.0f, nullptr, false},
        {" 23:59 ", 23 + 59 / 60.0f, nullptr, false},
        {"00:00", 0.0f, nullptr, false},
        {"905", std::nullopt, "Please enter a valid time i.e. 12:35", false},
        {"9:5", std::nullopt, "Please enter a valid time i.e. 12:35", false},
        {"", std::nullopt, "Please enter a valid time i.e. 12:35", false},
        {"ab:cd", std::nullopt, "Please enter a valid time i.e. 12:35", false}, // pasted past the filter
        {"1:-5", std::nullopt, "Please enter a valid time i.e. 12:35", false},
        {"24:00", std::nullopt, "Please enter a valid time", true},
        {"12:60", std::nullopt, "Please enter a valid time", true},
        {"99999999:00", std::nullopt, "Please enter a valid time", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedMessages messages;
        beeps = 0;
        const std::optional<float> read = ReadDepartureTime(QLatin1String(c.text), beep);
        // Asserted rather than expected, so *c.hours below is only dereferenced when both sides
        // hold a value.
        ASSERT_EQ(read.has_value(), c.hours.has_value());
        if (read) {
            EXPECT_NEAR(*read, *c.hours, 1e-5);
        }
        // Each case expects exactly one message or none at all, never several.
        EXPECT_EQ(messages.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList());
        EXPECT_EQ(beeps, c.beep ? 1 : 0);
    }
}

// In these cases a speed of 0.5 kn or 0.4 kn stops the check, 0.9 kn asks the user and the
// scripted answer decides, and 1.0 kn passes. A NaN speed is refused. The speed of the final point
// is not checked because it starts no leg.
TEST(LegSpeeds, StopAtHalfAKnotAndAskBelowOne)
{
    struct Case {
        const char *name;
        QList<float> speeds; // of points 1 to n; the last starts no leg
        MessageAnswer answer;
        bool passes;
        const char *message;
    };
    const Case cases[] = {
        {"0.5 kn stops", {5, 0.5f, 5}, MessageAnswer::Yes, false,
         "Boat speed below 0.5kn between waypoints 2 and 3\r\nCannot continue - please correct."},
        {"0.9 kn asked, Yes", {0.9f, 5}, MessageAnswer::Yes, true,
         "Boat speed very low between waypoints 1 and 2\r\nDo you wish to continue?\r\n(This may cause problems)"},
        {"0.9 kn asked, No", {0.9f, 5}, MessageAnswer::No, false,
         "Boat speed very low between waypoints 1 and 2\r\nDo you wish to continue?\r\n(This may cause problems)"},
        {"1.0 kn passes", {1.0f, 5}, MessageAnswer::Yes, true, nullptr},
        {"the last point's speed is not tested", {5, 5, 0}, MessageAnswer::Yes, true, nullptr},
        {"a speed that is no number", {std::nanf(""), 5}, MessageAnswer::Yes, false,
         "Boat speed not valid between waypoints 1 and 2\r\nCannot continue - please correct."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        messages.answer(c.answer);
        // The empty leg at index 0 makes the appended speeds points 1 to n, matching the message
        // numbering. For example, {5, 0.5, 5} puts 0.5 on point 2, which starts the leg reported
        // as "between waypoints 2 and 3".
        QList<RouteLeg> legs{RouteLeg{}};
        for (float s : c.speeds) {
            RouteLeg leg;
            leg.LegSpeed = s;
            legs.append(leg);
        }
        // The second argument true takes the path that asks below 1 kn; the diver-plan call
        // further down passes false.
        EXPECT_EQ(CheckLegSpeeds(legs, true), c.passes);
        EXPECT_EQ(messages.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList());
    }
    // The diver plan asks nothing below 1 kn.
    ScriptedMessages messages;
    QList<RouteLeg> legs{RouteLeg{}, RouteLeg{}, RouteLeg{}};
    // 0.6 kn on the only tested leg is above the stopping limit but below the asking one, so only
    // the question is being skipped; legs[2] is the last point and is not checked.
    legs[1].LegSpeed = 0.6f;
    EXPECT_TRUE(CheckLegSpeeds(legs, false));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The expected magnetic course is the true course minus variation (west is negative, so it is
// added). When leeway is chosen, port tack 1 subtracts the angle, starboard tack 2 adds it, and
// tack 0 changes nothing. The result wraps into 0–360, so 1 − 3 = −2 gives 358.
TEST(MagneticCourse, VariationAndLeewayOnTheTack)
{
    struct Case {
        float trueCourse, variation;
        int16_t tack;
        bool leeway;
        float angle, magnetic;
    };
    const Case cases[] = {
        {359, -2, 0, false, 0, 1},  // west variation is added
        {1, 3, 0, false, 0, 358},   // east variation is subtracted, through north
        {100, 0, 1, true, 5, 95},   // port tack: less
        {100, 0, 2, true, 5, 105},  // starboard tack: more
        {100, 0, 0, true, 5, 100},  // no tack: none
        {100, 0, 2, false, 5, 100}, // leeway not chosen
        {1, -2, 1, true, 5, 358},   // 1 + 2 - 5
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trueCourse);
        EXPECT_NEAR(MagneticCourse(c.trueCourse, c.variation, c.tack, c.leeway, c.angle), c.magnetic, 1e-4);
    }
}

// The fixture holds the world (records, legs, results, history, state), a recording chart and
// scripted messages. Calculate wraps CalculateRoute with a 10:00 departure and leeway off unless a
// test says otherwise.
class RouteCalculation : public ::testing::Test {
protected:
    bool Calculate(const PassageStreams &streams, const QString &departure = QStringLiteral("10:00"),
                   bool leeway = false, const QString &leewayText = QString())
    {
        // The braced argument carries the departure text, the leeway flag, the leeway text and an
        // empty last member.
        return CalculateRoute(world.records, streams, {departure, leeway, leewayText, {}});
    }

    PassageWorld world;
    ScopedRecordingChart recorder;
    // Members initialise in declaration order, so recorder exists before this reference into it is
    // bound.
    RecordingChart &chart = recorder.chart;
    ScriptedMessages messages;
};

// A route calculation with the stream routines bound two ways: a stand-in of closed form and
// the stream routines themselves on one diamond that streams the same at every hour.
struct Binding {
    const char *name;
    // True selects world.real; false selects the closed form built by ConstantStreamStandIn for
    // the same stream.
    bool real;
};
const Binding kBindings[] = {{"closed form", false}, {"stream routines", true}};

// For each leg, the course to steer must lie within half a degree of the vector-triangle course.
// LegTime must lie within 1% of the distance divided by the speed over ground.
TEST_F(RouteCalculation, CoursesAndTimesFollowTheVectorTriangle)
{
    // Legs of 5 nm or more, the stream at most 0.4 of the boat's speed, steps of one minute.
    world.config().CalcInterval = 1;
    const float towards = 200;
    const float rate = 2;
    const float speed = 6;
    world.SetRoute({{50.0f, -1.0f, "A"}, {50.1f, -1.0f, "B"}, {50.1f, -0.85f, "C"}, {50.02f, -0.92f, "D"}}, speed);
    world.UniformStream(towards, rate);
    for (const Binding &b : kBindings) {
        SCOPED_TRACE(b.name);
        // The calculation rewrites world.legs, so a copy is kept to take the ranges from and to
        // restore before the next binding.
        const QList<RouteLeg> route = world.legs;
        const PassageStreams streams = b.real ? world.real : ConstantStreamStandIn(world, towards, rate);
        ASSERT_TRUE(Calculate(streams));
        // Streaming the joined texts shows any unexpected message when the expectation fails.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            const RangeAndBearing rb =
                RangeBearing(route[k].StartLat, route[k].StartLon, route[k + 1].StartLat, route[k + 1].StartLon);
            // Checks the premise of legs of 5 nm or more stated above before the triangle
            // comparison relies on it.
            ASSERT_GE(rb.distance, 5);
            const Triangle t = VectorTriangle(rb.bearing, speed, towards, rate);
            // BearingDifference is used so that courses either side of north compare by their true
            // separation.
            EXPECT_LE(BearingDifference(world.legs[k].CourseToSteer, t.course), 0.5);
            EXPECT_NEAR(world.legs[k].LegTime, rb.distance / t.overGround, 0.01 * rb.distance / t.overGround);
        }
        world.legs = route;
    }
}

// Runs once with variation 0 (the value restored at the end of each binding) and no leeway to take
// each leg's true course. Every case then shifts that course by minus the variation plus or minus
// the leeway. For example, variation −2 with leeway 5 gives +2 − 5 = −3 on the port-tack leg and
// +2 + 5 = 7 on the starboard one.
TEST_F(RouteCalculation, VariationAndLeewayTurnTheCourseOfEveryLeg)
{
    world.config().CalcInterval = 1;
    world.SetRoute({{50.0f, -1.0f}, {50.1f, -1.0f}, {50.1f, -0.85f}}, 6);
    world.UniformStream(200, 2);
    world.legs[1].Tack = 1;
    world.legs[2].Tack = 2;
    for (const Binding &b : kBindings) {
        SCOPED_TRACE(b.name);
        const PassageStreams streams = b.real ? world.real : ConstantStreamStandIn(world, 200, 2);
        const QList<RouteLeg> route = world.legs;
        ASSERT_TRUE(Calculate(streams));
        // Index 0 is a placeholder so the array is indexed by leg number like world.legs.
        const float trueCourse[] = {0, world.legs[1].CourseToSteer, world.legs[2].CourseToSteer};
        struct Case {
            float variation;
            const char *leeway; // nullptr: not chosen
            float port, starboard; // the change on the port-tack and the starboard-tack leg
        };
        const Case cases[] = {{-4, nullptr, 4, 4}, {3, nullptr, -3, -3}, {0, "5", -5, 5}, {-2, "5", -3, 7}};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.variation);
            // Each case starts from the same points, since a calculation may move them.
            world.legs = route;
            world.config().Variation = c.variation;
            // Leeway is chosen only when the case carries a leeway text.
            ASSERT_TRUE(Calculate(streams, QStringLiteral("10:00"), c.leeway != nullptr,
                                  c.leeway ? QLatin1String(c.leeway) : QString()));
            EXPECT_NEAR(BearingDifference(world.legs[1].CourseToSteer, trueCourse[1] + c.port), 0, 1e-3);
            EXPECT_NEAR(BearingDifference(world.legs[2].CourseToSteer, trueCourse[2] + c.starboard), 0, 1e-3);
        }
        // Restores variation and route so the next binding starts from the state the first one
        // saw.
        world.config().Variation = 0;
        world.legs = route;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RouteCalculation, ALegTheStreamWillNotLetReachItsPointMovesThePoint)
{
    // 3 kn across a 2 kn boat: leg 1 cannot be made good.
    world.SetRoute({{50.0f, -1.0f, "A"}, {50.0f, -0.9f, "B"}, {50.05f, -0.9f, "C"}}, 2);
    // The stream sets northward across an eastward leg at 3 kn against a 2 kn boat. The second leg
    // runs north along with the stream.
    world.UniformStream(0, 3);
    for (const Binding &b : kBindings) {
        SCOPED_TRACE(b.name);
        const QList<RouteLeg> route = world.legs;
        // Cleared per binding, because the test reads the first message of each run.
        messages.clear();
        const PassageStreams streams = b.real ? world.real : ConstantStreamStandIn(world, 0, 3);
        ASSERT_TRUE(Calculate(streams));
        ASSERT_GE(messages.texts().size(), 1);
        // Only the start and end of the warning are fixed; the CPA distance between them depends
        // on the binding.
        EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Unable to achieve leg 1 destination.\r\nCPA = ")))
            << messages.texts()[0].toStdString();
        EXPECT_TRUE(messages.texts()[0].endsWith(
            QStringLiteral("nm\r\nRoute waypoint modified to last good COG point.\r\n(Caused by boat speed and tidal "
                           "stream combinations,\r\nmodify waypoints, departure time or boat speed.)")));
        EXPECT_EQ(messages.messages()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(world.results[1],
                  QStringLiteral("* WARNING * Unable to achieve destination waypoint, examine results before use * WARNING * "));
        // The next leg starts where the first one got closest.
        EXPECT_NE(world.legs[2].StartLon, route[2].StartLon);
        // Leg 1 now ends at the moved point and leg 2 starts from it.
        EXPECT_EQ(world.legs[1].DestLat, world.legs[2].StartLat);
        // The window's total distance must match the distance recomputed over the moved legs.
        EXPECT_FLOAT_EQ(world.window.RouteDistance, RouteDistance(world.legs));
        world.legs = route;
    }
}

TEST_F(RouteCalculation, ResultLinesOfAPassageInStillWater)
{
    // No diamond within reach: the course is the bearing and the time distance over speed.
    world.config().Variation = -2;
    // The first name carries spaces at both ends.
    world.SetRoute({{50.0f, -1.0f, " Start "}, {50.1f, -1.0f, "Mid"}, {50.1f, -0.9f, "End"}}, 5);
    world.legs[1].StopTime = 30;
    world.legs[2].StopTime = 15;
    world.legs[1].Tack = 2;
    ASSERT_TRUE(Calculate(world.real, QStringLiteral("23:00"), true, QStringLiteral("5")));
    EXPECT_TRUE(messages.texts().isEmpty());

    const RangeAndBearing leg1 = RangeBearing(50.0f, -1.0f, 50.1f, -1.0f);
    const RangeAndBearing leg2 = RangeBearing(50.1f, -1.0f, 50.1f, -0.9f);
    const float t1 = world.legs[1].LegTime;
    const float t2 = world.legs[2].LegTime;
    EXPECT_NEAR(t1, leg1.distance / 5, 0.01);
    EXPECT_NEAR(t2, leg2.distance / 5, 0.01);
    // The stops of 30 and 15 minutes add 0.75 h to the two leg times.
    const float total = t1 + t2 + 0.75f;
    const QStringList expectedHead = {
        QStringLiteral("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"),
        QStringLiteral("   "),
        QStringLiteral("Route calculation for 10 Apr 2026"),
        QStringLiteral("Depart 23:00, Passage time = ") + DurationToText(total),
        QStringLiteral("Route distance = ") + FormatFixed(leg1.distance + leg2.distance, 1, 1) + QStringLiteral("nm."),
        QStringLiteral("Effective Speed Over Ground = ") + FormatFixed((leg1.distance + leg2.distance) / total, 1, 1)
            + QStringLiteral("kt."),
        QStringLiteral("(Leeway of 5° and a variation of 2W applied to all legs)"),
    };
    ASSERT_GE(world.results.size(), 21);
    EXPECT_EQ(world.results.mid(0, 7), expectedHead);
    // Leg 1: north on starboard tack: 0 + 2 + 5.
    EXPECT_EQ(world.results[7], QString());
    EXPECT_EQ(world.results[8], QStringLiteral("Steer 007°M\t Time taken=") + DurationToText(t1) + QStringLiteral(" at 5 kt."));
    EXPECT_EQ(world.results[9], QStringLiteral("From \t50.00.00N , 001.00.00W   Start"));
    // 50.1° shows as 50.06.00N, because 0.1° is 6 minutes of latitude.
    EXPECT_EQ(world.results[10], QStringLiteral("To \t50.06.00N , 001.00.00W   Mid    Dive Time of 30 mins"));
    // Day 100 of 2026 is 10 Apr (31 + 28 + 31 + 10), the date in the header line.
    const AddedHours arrive1 = AddHoursToDate(100, 2026, 23, t1);
    EXPECT_EQ(world.results[11], QStringLiteral("Starting at 23:00 arriving at ") + HoursToHHMM(arrive1.timeOfDay));
    // 0.1° of latitude due north gives 6.0 nm at 000°T.
    EXPECT_EQ(world.results[12], QStringLiteral("Range and bearing between waypoints : 6.0nm @ 000°T "));
    EXPECT_TRUE(world.results[13].startsWith(QStringLiteral("Speed Over Ground = 5.0kt. Water Track Distance ")));
    // Leg 2 after midnight, after the 30-minute stop; the last leg shows no stop.
    const AddedHours start2 = AddHoursToDate(arrive1.dayOfYear, arrive1.year, arrive1.timeOfDay, 0.5f);
    // Departing at 23:00 with t1 ≈ 6/5 = 1.2 h arrives at about 00:12. Adding the 0.5 h stop
    // starts leg 2 at about 00:42 on day 101.
    EXPECT_EQ(start2.dayOfYear, 101);
    EXPECT_EQ(world.results[17], QStringLiteral("To \t50.06.00N , 000.54.00W   End"));
    EXPECT_EQ(world.results[18], QStringLiteral("Starting at ") + HoursToHHMM(start2.timeOfDay) + QStringLiteral(" arriving at ")
                                      + HoursToHHMM(AddHoursToDate(101, 2026, start2.timeOfDay, t2).timeOfDay));
    EXPECT_EQ(world.results[21], QStringLiteral(" "));
    EXPECT_EQ(world.results[22], QStringLiteral("Reference Port predictions for the areas Tidal Diamonds "));

    EXPECT_EQ(world.history.mid(1), world.results.mid(2, 5));
    EXPECT_EQ(world.state().RouteSummaryText,
              QStringLiteral("Route distance = ") + FormatFixed(leg1.distance + leg2.distance, 1, 1)
                  + QStringLiteral("nm.  Time Taken = ") + DurationToText(total) + QStringLiteral(",  SOG  = ")
                  + FormatFixed((leg1.distance + leg2.distance) / total, 1, 1) + QStringLiteral("kt."));
    EXPECT_EQ(world.state().LastCalculationKind, 1);
    EXPECT_EQ(world.state().RouteCalculatedFlag, 1);
    EXPECT_FLOAT_EQ(world.state().SelectedTimeOfDay, 23);
    EXPECT_EQ(world.state().SelectedDayOfYear, 100); // the date stays
    // The legs after midnight took the next day's tides; the prediction date's are back.
    EXPECT_EQ(world.state().TideDayOfYear, 100);
    EXPECT_EQ(world.passage.LeewayFlag, 1);
    EXPECT_FLOAT_EQ(world.passage.LeewayValue, 5);

    // The chart's route list: the totals, a blank, then seven lines a leg.
    ASSERT_EQ(chart.routeList.size(), 4 + 14);
    EXPECT_EQ(chart.routeList.mid(0, 4), (QStringList{world.results[3], world.results[4], world.results[5], " "}));
    EXPECT_EQ(chart.routeList[4], world.results[9]);
    // The chart list words the stop as "Dive Time = 30", unlike the result line's wording.
    EXPECT_EQ(chart.routeList[5], QStringLiteral("To \t50.06.00N , 001.00.00W   Mid    Dive Time = 30"));
    EXPECT_EQ(chart.routeList[6], QStringLiteral("Steer 007°M Time taken=") + DurationToText(t1) + QStringLiteral(" at 5 kt."));
    EXPECT_EQ(chart.routeList[10], QStringLiteral("  "));
    EXPECT_TRUE(chart.menusEnabled.value(QStringLiteral("mnuRouteResults")));
    EXPECT_FALSE(chart.TimerEnabled(ChartTimer::Timer1));
    EXPECT_TRUE(chart.calls.contains(QStringLiteral("UpdateCaption")));
    EXPECT_TRUE(chart.calls.contains(QStringLiteral("UpdateStatusBar")));

    // A second calculation adds five more history lines.
    ASSERT_TRUE(Calculate(world.real));
    // 1 + 5 + 5: the second run appends another five lines.
    EXPECT_EQ(world.history.size(), 11);
}

// Each failing check must return false before anything is written. The sentinel time of day 7, the
// single "old" result line and the one-line history must all survive.
TEST_F(RouteCalculation, ChecksLeaveEverythingAsItWas)
{
    world.SetRoute({{50.0f, -1.0f}, {50.1f, -1.0f}}, 5);
    world.results = {QStringLiteral("old")};
    struct Case {
        const char *name;
        const char *departure;
        float speed;
        bool leeway;
        const char *leewayText;
        const char *message;
    };
    const Case cases[] = {
        {"time", "9:5", 5, false, "", "Please enter a valid time i.e. 12:35"},
        {"speed", "10:00", 0.4f, false, "", "Boat speed below 0.5kn between waypoints 1 and 2\r\nCannot continue - please correct."},
        {"leeway beyond 90", "10:00", 5, true, "95", "Leeway must be a number of degrees from 0 to 90"},
        {"leeway not a number", "10:00", 5, true, "1.2.3", "Leeway must be a number of degrees from 0 to 90"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // A speed of 0.4 kn on the only leg triggers the stopping message; every other case sets 5
        // kn.
        world.legs[1].LegSpeed = c.speed;
        world.state().SelectedTimeOfDay = 7;
        EXPECT_FALSE(Calculate(world.real, QLatin1String(c.departure), c.leeway, QLatin1String(c.leewayText)));
        EXPECT_EQ(messages.texts(), QStringList{QLatin1String(c.message)});
        EXPECT_FLOAT_EQ(world.state().SelectedTimeOfDay, 7);
        EXPECT_EQ(world.results, QStringList{QStringLiteral("old")});
        EXPECT_EQ(world.history.size(), 1);
    }
}

// An empty leeway box with leeway chosen gives one message, resets LeewayValue from 9 to 0, and
// leaves the port-tack northward course at 0.
TEST_F(RouteCalculation, AnEmptyLeewayBoxIsToldAndSailsWithoutLeeway)
{
    world.SetRoute({{50.0f, -1.0f}, {50.1f, -1.0f}}, 5);
    world.legs[1].Tack = 1;
    world.passage.LeewayValue = 9; // from an earlier calculation
    ASSERT_TRUE(Calculate(world.real, QStringLiteral("10:00"), true, QString()));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("You have selected to use leeway but there is no value entered")});
    EXPECT_FLOAT_EQ(world.passage.LeewayValue, 0);
    EXPECT_NEAR(BearingDifference(world.legs[1].CourseToSteer, 0), 0, 0.05);
}

TEST_F(RouteCalculation, ARouteOfOnePointAndALegOfNoLength)
{
    // Fewer than two points: said, and nothing calculated (no passage of 00Hrs 00Min at 0.0kt).
    const std::pair<QList<RoutePoint>, const char *> shortRoutes[] = {
        {{}, "No route has been entered"},
        {{{50.0f, -1.0f}}, "A route needs at least two points."},
    };
    for (const auto &[points, message] : shortRoutes) {
        SCOPED_TRACE(message);
        messages.clear();
        world.SetRoute(points, 5);
        world.results = {QStringLiteral("old")};
        world.state().SelectedTimeOfDay = 7;
        EXPECT_FALSE(Calculate(world.real));
        EXPECT_EQ(messages.texts(), QStringList{QLatin1String(message)});
        EXPECT_EQ(world.results, QStringList{QStringLiteral("old")});
        EXPECT_EQ(world.history.size(), 1);
        EXPECT_FLOAT_EQ(world.state().SelectedTimeOfDay, 7);
        // A rejected route must reach the chart with no calls and no menu changes.
        EXPECT_TRUE(chart.calls.isEmpty()) << chart.calls.join(u'|').toStdString();
        EXPECT_TRUE(chart.menusEnabled.isEmpty()); // no results to show
    }
    messages.clear();

    // A repeated point: no time, reached, its start its only point, nothing added to the track.
    world.SetRoute({{50.0f, -1.0f, "A"}, {50.0f, -1.0f, "A again"}, {50.05f, -1.0f, "B"}}, 5);
    world.config().Variation = -2;
    ASSERT_TRUE(Calculate(world.real));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(world.legs[1].LegTime, 0);
    EXPECT_EQ(world.legs[1].CogPointCount, 0);
    EXPECT_EQ(world.legs[1].CogPoints[0].lat, 50.0f);
    EXPECT_FLOAT_EQ(world.legs[1].CourseToSteer, 2); // 0 corrected for the variation
    EXPECT_EQ(world.streams.cogTrack[0].Lat, 50.0f);
    EXPECT_FLOAT_EQ(world.streams.cogTrack[0].TimeOfDay, 10);
    // The track holds the departure point and then only leg 2's points, so leg 1 adds nothing to
    // it.
    EXPECT_EQ(world.streams.cogTrack.size(), world.legs[2].CogPointCount + 1);
}

TEST_F(RouteCalculation, LegsJoinInTheTrackWithoutARepeatedPoint)
{
    // Three legs of 10, 12 and 8 five-minute steps at 6 kn in still water.
    const double mile = 1.0 / 60;
    world.SetRoute({{50.0f, -1.0f}, {float(50.0 + 5 * mile), -1.0f}, {float(50.0 + 11 * mile), -1.0f},
                    {float(50.0 + 15 * mile), -1.0f}},
                   6);
    ASSERT_TRUE(Calculate(ConstantStreamStandIn(world, 0, 0)));
    // 30 steps give 31 track points, since the point where two legs join appears once.
    EXPECT_EQ(world.streams.cogTrack.size() - 1, 30);
    EXPECT_EQ(world.streams.streamSteps.size() - 1, 30);
    // Point 10 ends leg 1 and is also leg 2's first point.
    EXPECT_EQ(world.streams.cogTrack[10].Lat, world.legs[2].CogPoints[0].lat);
    EXPECT_EQ(world.legs[1].CogPoints[10].lat, world.streams.cogTrack[10].Lat);
}

TEST_F(RouteCalculation, ALegLongerThanItsArraysKeepsItsFirstThousandPointsAndTheTrackAll)
{
    // 6 nm at 1 kn stepped every 15 seconds: 1440 steps.
    world.config().CalcInterval = 0.25f;
    world.SetRoute({{50.0f, -1.0f}, {50.1f, -1.0f}}, 1);
    const PassageStreams streams = ConstantStreamStandIn(world, 0, 0);
    ASSERT_TRUE(Calculate(streams));
    EXPECT_EQ(world.streams.cogTrack.size() - 1, 1440);
    // The count stops at 1000, yet CogPoints[1000] still equals the track's point 1000, while the
    // track keeps all 1441 points.
    EXPECT_EQ(world.legs[1].CogPointCount, 1000);
    EXPECT_EQ(world.legs[1].CogPoints[1000].lat, world.streams.cogTrack[1000].Lat);
}

TEST_F(RouteCalculation, RangesAndBearingsAgreeWithRhumbSolve)
{
    // The lines' ranges and bearings against the rhumb line on a sphere of a minute to the mile.
    world.SetRoute({{50.0f, -1.0f}, {50.31f, -1.42f}, {49.85f, -1.3f}, {50.2f, -0.4f}, {50.0f, -1.0f}}, 5);
    ASSERT_TRUE(Calculate(world.real));
    QByteArray input;
    for (int k = 1; k < 5; ++k)
        input += QByteArray::number(world.legs[k].StartLat, 'g', 9) + ' ' + QByteArray::number(world.legs[k].StartLon, 'g', 9)
                 + ' ' + QByteArray::number(world.legs[k + 1].StartLat, 'g', 9) + ' '
                 + QByteArray::number(world.legs[k + 1].StartLon, 'g', 9) + '\n';
    // One line of start and end coordinates per leg is piped in; the assert fails if the tool
    // gives no output.
    const auto printed = RunOracle(QStringLiteral("RhumbSolve"), {"-e", "6366707.02", "0", "-i"}, input);
    ASSERT_TRUE(printed);
    const QList<QByteArray> out = printed->trimmed().split('\n');
    ASSERT_EQ(out.size(), 4);
    const QRegularExpression line(QStringLiteral("^Range and bearing between waypoints : ([0-9.]+)nm @ ([0-9]+)°T $"));
    int k = 1;
    for (const QString &text : world.results) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        SCOPED_TRACE(k);
        // The first field is read as the azimuth and the second as the distance in metres.
        const QList<QByteArray> fields = out[k - 1].simplified().split(' ');
        // Maps azimuths from −180 to 180 into 0–360, so −170 becomes 190.
        const double bearing = std::fmod(fields[0].toDouble() + 360, 360);
        // Converts metres to nautical miles.
        const double miles = fields[1].toDouble() / 1852;
        // One decimal of a mile and a whole degree, with the mid-latitude approximation inside.
        EXPECT_NEAR(m.captured(1).toDouble(), miles, 0.051 + miles * 1e-3);
        // Allows 0.51 for whole-degree rounding plus 0.05.
        EXPECT_LE(BearingDifference(m.captured(2).toDouble(), bearing), 0.51 + 0.05);
        ++k;
    }
    // Exactly four range lines must match, taken in leg order.
    EXPECT_EQ(k, 5);
}

} // namespace
