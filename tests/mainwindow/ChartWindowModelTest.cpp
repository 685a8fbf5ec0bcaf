/*
 * Tests the chart window model: status bar and caption texts, chart lookup, route list lines, the
 * clock tick and the reset to the present time, zoom keys, route editing (laying, inserting,
 * deleting, reversing and backspacing points) and the grib wind lookup along a route. The fixture
 * resets the shared records, sets a local configuration's vessel speed to 5.5 and selects
 * route-creation mode. TearDown restores the service hooks and clock source, so a replaced wind
 * lookup or clock cannot reach later cases. MakeRoute lays points after the placeholder leg at
 * index 0 and links each leg to the next start; Points reads the starts back for comparison.
 */
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "mainwindow/ChartWindowModel.h"
#include "records/ConfigurationRecord.h"
#include "records/WindSettingsRecord.h"
#include "wind/WindState.h"

#include "ChartWindowTestSupport.h"
#include "TestSupport.h"

#include <QDate>
#include <gtest/gtest.h>

namespace velmora {
// Positions compare exactly here: the edits copy them, they never compute them.
static bool operator==(const GeoPoint &a, const GeoPoint &b)
{
    // Exact comparison, because the edits move stored values around and never recompute them.
    return a.lat == b.lat && a.lon == b.lon;
}
static void PrintTo(const GeoPoint &p, std::ostream *out)
{
    *out << '(' << p.lat << ", " << p.lon << ')';
}
} // namespace velmora

using namespace velmora;

namespace {

// The shared records every case starts from.
class ChartWindowModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetChartWindowRecords();
        // New legs laid by AppendRoutePoint take this speed, which is checked as 5.5 on leg 2.
        m_config.VesselSpeed = 5.5f;
        ChartWindow().MouseMode = MouseModeRouteCreation;
    }
    void TearDown() override
    {
        // Hooks and clock are restored after each case, since tests replace GetWindAt and the
        // clock source.
        ChartWindowServices() = ChartWindowHooks{};
        SetClockSource(nullptr);
    }

    // A route through the given points, every leg at `speed`.
    static void MakeRoute(const QList<GeoPoint> &points, float speed = 5.0f)
    {
        // ClearRoute leaves only the placeholder leg, so the appended points become legs 1 onward.
        ClearRoute(RouteLegs());
        for (const GeoPoint &p : points) {
            RouteLeg leg;
            leg.StartLat = p.lat;
            leg.StartLon = p.lon;
            leg.LegSpeed = speed;
            RouteLegs().append(leg);
        }
        // Each leg's destination is the next start; the last point's destination stays unset.
        for (int i = 1; i + 1 < RouteLegs().size(); ++i) {
            RouteLegs()[i].DestLat = RouteLegs()[i + 1].StartLat;
            RouteLegs()[i].DestLon = RouteLegs()[i + 1].StartLon;
        }
    }
    static QList<GeoPoint> Points()
    {
        QList<GeoPoint> points;
        // Starts at 1 to skip the placeholder leg.
        for (int i = 1; i < RouteLegs().size(); ++i)
            points << GeoPoint{RouteLegs()[i].StartLat, RouteLegs()[i].StartLon};
        return points;
    }

    ConfigurationRecord m_config;
    test::ScriptedMessages m_messages;
};

// Julian day of a moment, from Qt's own day count (midnight ends in .5).
double OracleJulianDay(const QDateTime &t)
{
    // Qt's Julian day number counts from noon, so subtracting 0.5 gives midnight, and the day
    // fraction comes from milliseconds. For example, 9:05:40 adds 32 740 000 / 86 400 000, about
    // 0.3789.
    return double(t.date().toJulianDay()) - 0.5 + t.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

TEST_F(ChartWindowModelTest, StatusBarTextsFollowTheExamples)
{
    // The chart date is month.year packed in a float: 12.2009 reads as month 12 of 2009.
    EXPECT_EQ(ChartIssuedText(12.2009f), QStringLiteral("Chart issued 12/2009"));
    EXPECT_EQ(ChartIssuedText(5.1998f), QStringLiteral("Chart issued 5/1998"));
    EXPECT_EQ(RouteLengthText(12.34f), QStringLiteral("Route= 12.3nm"));
    // One decimal place, with 7.25 shown as 7.3.
    EXPECT_EQ(RouteCaptionText(7.25f), QStringLiteral(":  Route = 7.3nm"));
    // Both backslash folders and trailing spaces are removed, leaving only the file name.
    EXPECT_EQ(WaypointFileText(QStringLiteral("C:\\Prog\\Waypoints\\Solent.gpx  ")), QStringLiteral("Waypoints = Solent.gpx"));
    EXPECT_EQ(WaypointFileText(QStringLiteral("Solent")), QStringLiteral("Waypoints = Solent"));

    ChartRecord chart;
    chart.chartName = QStringLiteral("Sample Chart  ");
    chart.chartNumber = QStringLiteral("9999-1");
    chart.rank = 5;
    EXPECT_EQ(ChartInUseText(chart), QStringLiteral("Chart in use = Sample Chart : 9999-1 : [5]"));
}

TEST_F(ChartWindowModelTest, ChartLookupMatchesTheChartNumberExactly)
{
    QList<ChartRecord> catalogue(3);
    catalogue[0].chartNumber = QStringLiteral("100");
    catalogue[1].chartNumber = QStringLiteral("9999-12");
    catalogue[2].chartNumber = QStringLiteral("9999-1");
    struct Case {
        const char *path;
        int index;
    };
    // 9999-1 must not match 9999-12. A stored Windows path is matched by its last part, and an
    // unknown number falls back to index 0.
    const Case cases[] = {
        {"/home/u/velmora/Charts/9999-1", 2},
        {"/home/u/velmora/Charts/9999-12", 1},
        {"C:\\Charts\\Prog\\Charts\\9999-1", 2}, // a stored Windows path
        {"/opt/Charts/Prog/Charts/4711", 0},      // no such chart: the first record
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CatalogueIndexOfPath(catalogue, QString::fromUtf8(c.path)), c.index);
    }
}

TEST_F(ChartWindowModelTest, ModeTextPrecedenceIsDragOverDividersOverMode)
{
    ProgramState state;
    // The starting mode has no status text.
    EXPECT_FALSE(StatusModeText(state, MouseModeStarting).has_value());
    EXPECT_EQ(*StatusModeText(state, MouseModeWaypointEntry),
              QStringLiteral("Mode = Waypoint Input (Shift + Click adds a waypoint)"));
    EXPECT_EQ(*StatusModeText(state, MouseModeRoutePointMarked),
              QStringLiteral("Mode = RoutePoint Marked (Delete (Del Key); Insert (Insert key))"));
    EXPECT_EQ(*StatusModeText(state, MouseModeRouteCreation),
              QStringLiteral("Mode = Route Creation (Use Route Menu or Shift + Click using mouse)"));
    state.DividersOn = -1;
    // With dividers on, their text replaces the mode's own text.
    EXPECT_EQ(*StatusModeText(state, MouseModeWaypointEntry), QStringLiteral("Mode = Dividers (Shift + Click sets zero point)"));
    state.RouteDragOn = -1;
    EXPECT_EQ(*StatusModeText(state, MouseModeRouteCreation), QStringLiteral("Mode = Route Drag; RIGHT Mouse hold & drag"));
}

TEST_F(ChartWindowModelTest, CaptionShowsTimeDateAndModeText)
{
    ProgramState state;
    state.SelectedTimeOfDay = 9.0f + 5.0f / 60.0f;
    state.SelectedDay = 7;
    state.SelectedMonth = 3;
    state.SelectedYear = 2026;
    state.RouteSummaryText = QStringLiteral(":  Creating Route");
    // The time is zero-padded HH:MM, the date D/M/YYYY without padding, and the route summary is
    // appended.
    EXPECT_EQ(CaptionText(state), QStringLiteral("Velmora - Selected Time = 09:05  7/3/2026  :  Creating Route"));
}

TEST_F(ChartWindowModelTest, RouteListHasFourLinesPerLegAndTheStartAsText)
{
    // A route with only the placeholder gives no lines and no start text.
    EXPECT_TRUE(RouteComboLines(RouteLegs()).isEmpty());
    EXPECT_TRUE(RouteComboText(RouteLegs()).isEmpty());

    MakeRoute({{50.0f, -1.0f}}, 5.5f);
    // A single point starts no leg, so there are no lines, but the combo text still names the
    // start.
    EXPECT_TRUE(RouteComboLines(RouteLegs()).isEmpty());
    EXPECT_EQ(RouteComboText(RouteLegs()), QStringLiteral("Start ") + LatitudeToText(50.0f) + QLatin1Char(' ') + LongitudeToText(-1.0f));

    // 12 minutes of latitude due north is 12 nautical miles on 000 degrees.
    MakeRoute({{50.0f, -1.0f}, {50.2f, -1.0f}}, 5.5f);
    RouteLegs()[1].StartName = QStringLiteral("Alpha ");
    RouteLegs()[2].StartName = QStringLiteral("Bravo");
    const QStringList lines = RouteComboLines(RouteLegs());
    ASSERT_EQ(lines.size(), 4);
    // Names are trimmed: "Alpha " appears as "Alpha".
    EXPECT_EQ(lines[0], QStringLiteral("From   :") + LatitudeToText(50.0f) + QLatin1Char(',') + LongitudeToText(-1.0f)
                            + QStringLiteral("   Alpha"));
    EXPECT_EQ(lines[1], QStringLiteral("To      :") + LatitudeToText(50.2f) + QStringLiteral(" , ")
                            + LongitudeToText(-1.0f) + QStringLiteral("   Bravo"));
    // The line shows the leg speed, then the distance to one decimal, then the true course as
    // three digits.
    EXPECT_EQ(lines[2], QStringLiteral("Speed : 5.5 Kn.   : 12.0nm 000°T"));
    // The fourth line of each leg is blank.
    EXPECT_TRUE(lines[3].isEmpty());
}

TEST_F(ChartWindowModelTest, ClockCountsTicksAndCapturesOnTheSixHundredAndFirst)
{
    ProgramState &state = State();
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5, 40));
    // The first 600 ticks only count up.
    for (int i = 0; i < 600; ++i)
        ASSERT_FALSE(ClockTick(state, false, now));
    EXPECT_EQ(state.ClockStepCounter, 600);
    EXPECT_EQ(state.SelectedYear, 0); // nothing captured yet
    // The 601st tick captures the clock, resets the counter and returns true.
    EXPECT_TRUE(ClockTick(state, false, now));
    EXPECT_EQ(state.ClockStepCounter, 0);
    // The captured time drops the seconds: 9:05:40 gives 9 + 5/60.
    EXPECT_FLOAT_EQ(state.SelectedTimeOfDay, 9.0f + 5.0f / 60.0f);
    // 7 March 2026 is day 31 + 28 + 7 = 66.
    EXPECT_EQ(state.SelectedDayOfYear, 66);
    EXPECT_EQ(state.SelectedDay, 7);
    EXPECT_EQ(state.SelectedMonth, 3);
    EXPECT_NEAR(state.NowJulianDay, OracleJulianDay(now), 1e-6); // the seconds count here

    // Idle while the time is fixed, a replay runs or the serial poll keeps the time.
    state.ClockStepCounter = 17;
    state.TimeSetByUser = -1;
    EXPECT_FALSE(ClockTick(state, false, now));
    state.TimeSetByUser = 0;
    state.LogReplayOn = -1;
    EXPECT_FALSE(ClockTick(state, false, now));
    state.LogReplayOn = 0;
    EXPECT_FALSE(ClockTick(state, true, now));
    // None of the idle ticks advanced the counter.
    EXPECT_EQ(state.ClockStepCounter, 17);
}

TEST_F(ChartWindowModelTest, PresentTimeResetDropsTheSecondsAndRestoresTheParkedFlag)
{
    ProgramState &state = State();
    SavedPredictionTime saved;
    saved.TimeSaved = -1;
    // The parked flag says the time was user-set before it was parked.
    saved.UserSetTime = -1;
    state.TimeSetByUser = 0;
    const QDateTime now(QDate(2026, 12, 31), QTime(9, 5, 40));
    ResetPredictionToPresent(state, saved, now, true);
    // The seconds are dropped here, and the Julian day below is also taken at 9:05:00.
    EXPECT_FLOAT_EQ(state.SelectedTimeOfDay, 9.0f + 5.0f / 60.0f);
    EXPECT_NEAR(state.NowJulianDay, OracleJulianDay(QDateTime(now.date(), QTime(9, 5, 0))), 1e-6);
    // TimeSetByUser is restored from the parked UserSetTime (-1), not left at its previous 0.
    EXPECT_EQ(state.TimeSetByUser, -1);
    EXPECT_EQ(saved.TimeSaved, 0);
    // 2026 is not a leap year, so 31 December is day 365.
    EXPECT_EQ(saved.DayOfYear, 365);
    EXPECT_EQ(saved.Month, 12);
    EXPECT_EQ(state.SelectedDay, 31);

    // The new-day check records the day once.
    EXPECT_TRUE(TakeNewDay(state, now));
    EXPECT_EQ(state.TodayYear, 2026);
    EXPECT_FALSE(TakeNewDay(state, now));
}

TEST_F(ChartWindowModelTest, ZoomKeysStepAndRoundToOneDecimal)
{
    const std::pair<float, float> in[] = {{1.0f, 1.2f}, {1.2f, 1.7f}, {0.5f, 0.8f}, {2.2f, 2.5f}, {0.1f, 0.3f}};
    for (const auto &[from, to] : in)
        EXPECT_FLOAT_EQ(ZoomInStep(from), to) << "in from " << from;
    // The key zooms out in larger steps than the button (1.0 to 0.5, 0.5 to 0.1) and never below
    // 0.1.
    const std::pair<float, float> out[] = {{1.0f, 0.5f}, {0.5f, 0.1f}, {0.1f, 0.1f}};
    for (const auto &[from, to] : out)
        EXPECT_FLOAT_EQ(ZoomOutStep(from), to) << "out from " << from;
}

TEST_F(ChartWindowModelTest, LayingPointsSetsLegsCaptionAndRefusesTheHundredAndFirst)
{
    ProgramState &state = State();
    ChartWindowState &window = ChartWindow();
    // These fixed-width wind texts are read as numbers into each newly laid leg: speed 14 and
    // direction 292.
    WindSettings().TrueWindSpeedText = FixedText<4>(u"14.0");
    WindSettings().TrueWindDirectionText = FixedText<3>(u"292");

    // The first point only opens the route: there is no distance yet, and the calculation kind
    // stays 0.
    EXPECT_EQ(AppendRoutePoint(50.0f, -1.0f, state, window, m_config), AppendResult::FirstPoint);
    EXPECT_EQ(state.RouteSummaryText, QStringLiteral(":  Creating Route"));
    EXPECT_EQ(SingleLeg().StartSet, -1);
    EXPECT_EQ(state.LastCalculationKind, 0);

    // The second point makes a leg: 0.2° of latitude due north is 12 nm. The new point becomes the
    // calculation start.
    EXPECT_EQ(AppendRoutePoint(50.2f, -1.0f, state, window, m_config), AppendResult::LaterPoint);
    EXPECT_EQ(state.RouteSummaryText, QStringLiteral(":  Route = 12.0nm"));
    EXPECT_NEAR(window.RouteDistance, 12.0f, 1e-3);
    EXPECT_EQ(state.LastCalculationKind, 1);
    ASSERT_EQ(RouteLegs().size(), 3);
    EXPECT_FLOAT_EQ(RouteLegs()[1].DestLat, 50.2f);
    EXPECT_FLOAT_EQ(RouteLegs()[2].LegSpeed, 5.5f);
    EXPECT_FLOAT_EQ(RouteLegs()[2].WindSpeed, 14.0f);
    // The wind direction is also copied into the wind record's table for leg 2.
    EXPECT_FLOAT_EQ(Wind().LegWinds[2][2], 292.0f);
    EXPECT_NEAR(SingleLeg().LegRange, 12.0f, 1e-3);
    EXPECT_EQ(state.CalculationStartPoint, (ProgramState::Position{50.2f, -1.0f}));

    // Snapped to a chart waypoint: its position and name.
    state.HoverPointOn = -1;
    state.HoverPointLat = 50.3f;
    state.HoverPointLon = -1.1f;
    state.HoverPointName = QStringLiteral("Nab");
    AppendRoutePoint(50.31f, -1.09f, state, window, m_config);
    EXPECT_EQ(RouteLegs()[3].StartName, QStringLiteral("Nab"));
    EXPECT_FLOAT_EQ(RouteLegs()[2].DestLon, -1.1f);
    state.HoverPointOn = 0;

    // Fills the route up to the point limit; none of these appends may be refused.
    while (window.RoutePointCount < ChartWindowState::kMaxLaidPoints)
        ASSERT_NE(AppendRoutePoint(50.0f, -1.0f, state, window, m_config), AppendResult::Refused);
    const qsizetype before = RouteLegs().size();
    // Past the limit the point is refused: no leg is added and the count stays the same.
    EXPECT_EQ(AppendRoutePoint(50.0f, -1.0f, state, window, m_config), AppendResult::Refused);
    EXPECT_EQ(RouteLegs().size(), before);
    EXPECT_EQ(window.RoutePointCount, ChartWindowState::kMaxLaidPoints);
}

TEST_F(ChartWindowModelTest, InsertGoesBetweenTheTwoNearestNeighbours)
{
    struct Case {
        const char *what;
        QList<GeoPoint> route;
        GeoPoint at;
        bool anomalous;
        int newIndex;
    };
    // Along a straight line, 50.14 is nearest point 2 and next nearest point 3, so it goes between
    // them as leg 3.
    const QList<GeoPoint> line = {{50.0f, -1.0f}, {50.1f, -1.0f}, {50.2f, -1.0f}, {50.3f, -1.0f}, {50.4f, -1.0f}};
    // Nearest point 1, then point 3 before point 2 (the route folds back).
    const QList<GeoPoint> folded = {{50.0f, -1.0f}, {50.0f, -0.6f}, {50.05f, -1.0f}, {50.5f, -1.0f}, {50.6f, -1.0f}};
    // Nearest the last point, then the first.
    const QList<GeoPoint> hook = {{50.0f, -1.0f}, {50.3f, -1.0f}, {50.1f, -1.0f}};
    // Anomalous cases are those where the two nearest points are not neighbours: the folded route
    // (nearest 1, then 3) puts the point at index 2, and the hook (nearest the last, then the
    // first) appends it as index 4.
    const Case cases[] = {
        {"two points", {{50.0f, -1.0f}, {50.2f, -1.0f}}, {50.19f, -1.0f}, false, 2},
        {"between 2 and 3", line, {50.14f, -1.0f}, false, 3},
        {"folded route", folded, {50.0f, -1.02f}, true, 2},
        {"after the last", hook, {50.12f, -1.0f}, true, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MakeRoute(c.route, 4.0f);
        // Leg 1 is given course-over-ground points so that the check below can show the insert
        // drops them.
        RouteLegs()[1].CogPointCount = 9;
        bool anomalous = false;
        InsertRoutePointAt(RouteLegs(), c.at.lat, c.at.lon, 5.5f, anomalous);
        EXPECT_EQ(anomalous, c.anomalous);
        QList<GeoPoint> expected = c.route;
        // Leg index i corresponds to point list position i - 1, because of the placeholder.
        expected.insert(c.newIndex - 1, c.at);
        EXPECT_EQ(Points(), expected);
        const RouteLeg &added = RouteLegs()[c.newIndex];
        // The inserted leg takes the speed passed in (5.5), while the others keep 4.0.
        EXPECT_FLOAT_EQ(added.LegSpeed, 5.5f);
        EXPECT_TRUE(added.StartName.isEmpty());
        EXPECT_EQ(RouteLegs()[1].CogPointCount, 0);
        // After the insert, every destination must again be the next leg's start.
        for (int i = 1; i + 1 < RouteLegs().size(); ++i)
            EXPECT_EQ((GeoPoint{RouteLegs()[i].DestLat, RouteLegs()[i].DestLon}), expected[i]);
    }
}

TEST_F(ChartWindowModelTest, DeleteRemovesTheNearestPointAndRelinks)
{
    MakeRoute({{50.0f, -1.0f}, {50.1f, -1.0f}, {50.2f, -1.0f}});
    // 50.11 is nearest the middle point; after it goes, the first leg's destination relinks to
    // 50.2.
    DeleteRoutePointAt(RouteLegs(), 50.11f, -1.0f);
    EXPECT_EQ(Points(), (QList<GeoPoint>{{50.0f, -1.0f}, {50.2f, -1.0f}}));
    EXPECT_FLOAT_EQ(RouteLegs()[1].DestLat, 50.2f);

    // Equal distances: the lower index goes.
    MakeRoute({{50.0f, -1.0f}, {50.2f, -1.0f}});
    DeleteRoutePointAt(RouteLegs(), 50.1f, -1.0f);
    EXPECT_EQ(Points(), (QList<GeoPoint>{{50.2f, -1.0f}}));

    ClearRoute(RouteLegs());
    // Deleting from an empty route leaves just the placeholder.
    DeleteRoutePointAt(RouteLegs(), 50.1f, -1.0f);
    EXPECT_EQ(RouteLegs().size(), 1);
}

TEST_F(ChartWindowModelTest, ReverseKeepsEachLegsSpeedAndDropsTheResults)
{
    // Three points give two legs plus the final point.
    MakeRoute({{50.0f, -1.0f}, {50.1f, -1.1f}, {50.2f, -1.2f}});
    const char *names[] = {"A", "B", "C"};
    const float speeds[] = {4.0f, 6.0f, 9.0f}; // A-B at 4, B-C at 6; C starts no leg
    for (int i = 1; i <= 3; ++i) {
        RouteLegs()[i].StartName = QLatin1String(names[i - 1]);
        RouteLegs()[i].LegSpeed = speeds[i - 1];
        RouteLegs()[i].WindSpeed = float(10 * i);
        RouteLegs()[i].CogPointCount = 5;
        // A course-over-ground point is stored on each leg so the check below can show reversing
        // clears it.
        RouteLegs()[i].CogPoints[0] = {1.0f, 1.0f};
    }
    CogTrack().append(CogPoint{50.0f, -1.0f, 10.0f, 60, 2026});
    // The results flag is set so the check below can show reversing clears it.
    State().RouteCalculatedFlag = 1;

    ReverseRoute(RouteLegs(), State());
    const QList<RouteLeg> &legs = RouteLegs();
    EXPECT_EQ(Points(), (QList<GeoPoint>{{50.2f, -1.2f}, {50.1f, -1.1f}, {50.0f, -1.0f}}));
    EXPECT_EQ(legs[1].StartName, QStringLiteral("C"));
    EXPECT_EQ(legs[1].DestName, QStringLiteral("B"));
    EXPECT_EQ(legs[2].DestName, QStringLiteral("A"));
    EXPECT_TRUE(legs[3].DestName.isEmpty());
    EXPECT_FLOAT_EQ(legs[1].LegSpeed, 6.0f); // C-B sails as B-C did
    EXPECT_FLOAT_EQ(legs[2].LegSpeed, 4.0f); // B-A as A-B
    EXPECT_FLOAT_EQ(legs[1].WindSpeed, 30.0f); // the wind stays with its point
    EXPECT_FLOAT_EQ(legs[1].DestLat, 50.1f);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(legs[i].CogPointCount, 0);
        EXPECT_EQ(legs[i].CogPoints[0], (GeoPoint{}));
    }
    EXPECT_EQ(CogTrack().size(), 1);
    // Reversing clears the results flag, so a new calculation is needed.
    EXPECT_EQ(State().RouteCalculatedFlag, 0);
}

TEST_F(ChartWindowModelTest, BackspaceRemovesTheLastPointAndNeverGoesNegative)
{
    ChartWindowState &window = ChartWindow();
    MakeRoute({{50.0f, -1.0f}, {50.1f, -1.0f}});
    window.RoutePointCount = 2;
    // The laid-point array entry at the current count must be zeroed when that point is removed.
    window.RoutePointLat[2] = 50.1f;
    RemoveLastRoutePoint(window);
    EXPECT_EQ(Points(), (QList<GeoPoint>{{50.0f, -1.0f}}));
    EXPECT_EQ(window.RoutePointCount, 1);
    EXPECT_FLOAT_EQ(window.RoutePointLat[2], 0.0f);

    ClearRoute(RouteLegs());
    // A negative count is clamped to 0; the empty route and the track are left as they were.
    window.RoutePointCount = -3;
    CogTrack().append(CogPoint{});
    RemoveLastRoutePoint(window);
    EXPECT_EQ(RouteLegs().size(), 1);
    EXPECT_EQ(window.RoutePointCount, 0);
    EXPECT_EQ(CogTrack().size(), 1);
}

TEST_F(ChartWindowModelTest, GribWindIsLookedUpForTheTimeEachPointIsPassed)
{
    ProgramState &state = State();
    state.SelectedDayOfYear = 100;
    state.SelectedYear = 2026;
    state.SelectedTimeOfDay = 10.0f;
    // 12 nm at 6 kn to point 2 (2 h), then 12 nm at 4 kn to point 3 (3 h more).
    MakeRoute({{50.0f, -1.0f}, {50.2f, -1.0f}, {50.4f, -1.0f}});
    RouteLegs()[2].LegSpeed = 6.0f;
    RouteLegs()[3].LegSpeed = 4.0f;
    QList<float> asked;
    ChartWindowServices().GetWindAt = [&](float lat, float, int16_t, int16_t, float time) -> std::optional<WindAtPoint> {
        asked << time;
        if (lat > 50.3f)
            return std::nullopt; // point 3 lies outside the grid
        // The returned speed is 12 plus the time asked for, so point 2 at 12:00 gets 24.
        return WindAtPoint{12.0f + time, 200.0f};
    };
    ChartWindowState &window = ChartWindow();
    // The call returns false in this case, where point 3 lies outside the grid.
    EXPECT_FALSE(RefreshRouteWinds(state, window));
    ASSERT_EQ(asked.size(), 3);
    EXPECT_NEAR(asked[0], 10.0f, 1e-4);
    EXPECT_NEAR(asked[1], 12.0f, 1e-3);
    EXPECT_NEAR(asked[2], 15.0f, 1e-3);
    EXPECT_NEAR(RouteLegs()[2].WindSpeed, 24.0f, 1e-3);
    // Not covered: the last good wind.
    EXPECT_NEAR(RouteLegs()[3].WindSpeed, 24.0f, 1e-3);
    EXPECT_FLOAT_EQ(RouteLegs()[3].WindDirection, 200.0f);
}
