#include "streams/RefPortState.h"

#include "StreamFixtures.h"
#include "streams/StreamTexts.h"
#include "streams/TidalStreams.h"
#include "TestSupport.h"
#include "core/PositionText.h"

#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// High waters as peaks at the given minutes after the curve day's midnight, on a bed that rises
// slowly all through the three days, so that no two neighbouring samples tie and no other
// sample is a high water.
RefPortCurveSamples PeaksAt(std::initializer_list<double> highWaters)
{
    const std::vector<double> peaks(highWaters);
    return CurveFrom([peaks](double m) {
        double h = 1.0 + 1e-5 * m;
        for (double p : peaks)
            h += 3.0 * std::exp(-std::pow((m - p) / 60.0, 2));
        return h;
    });
}

TEST(SlotTable, MinutesFromHighWaterGiveSlotAndMinutesLeft)
{
    struct Case {
        int after; // negative: before high water
        int slot, left;
    };
    const Case cases[] = {
        {0, 0, 30},    {30, 0, 0},    {31, 1, 59},   {90, 1, 0},     {91, 2, 59},   {330, 5, 0},
        {331, 6, 59},  {390, 6, 0},   {391, 6, 59},  {2000, 6, 59},  {-29, 0, 59},  {-30, -1, 0},
        {-31, -1, 1},  {-89, -1, 59}, {-90, -2, 0},  {-330, -6, 0},  {-389, -6, 59}, {-390, -6, 59},
        {-1000, -6, 59},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.after);
        const SlotPosition p = SlotForMinutesFromHighWater(c.after);
        EXPECT_EQ(p.Slot, c.slot);
        EXPECT_EQ(p.MinutesLeft, c.left);
    }
}

TEST(MinutesOfDay, GivenHoursRoundTheMinutesAndTheClockGivesItsOwn)
{
    EXPECT_EQ(MinutesOfDay(true, 14.9958f, QTime()), 900); // 14:59.75 rounds to 15:00
    EXPECT_EQ(MinutesOfDay(true, 10.5f, QTime()), 630);
    EXPECT_EQ(MinutesOfDay(true, 0, QTime()), 0);
    EXPECT_EQ(MinutesOfDay(true, 23.9999f, QTime()), 1440);
    EXPECT_EQ(MinutesOfDay(true, -3, QTime()), 0);
    EXPECT_EQ(MinutesOfDay(true, 30, QTime()), 1440);
    EXPECT_EQ(MinutesOfDay(true, std::numeric_limits<float>::quiet_NaN(), QTime()), 0);
    EXPECT_EQ(MinutesOfDay(false, 14.9958f, QTime(7, 41, 59)), 461);
}

TEST(RefPortStateAt, SlotsAroundAHighWater)
{
    // High water at 12:00 on the curve day.
    const RefPortCurveSamples curve = PeaksAt({720});
    struct Case {
        int minutes;
        int slot, left, fromHighWater;
    };
    const Case cases[] = {
        {720, 0, 30, 0}, {750, 0, 0, 30}, {751, 1, 59, 31}, {690, -1, 0, -30}, {691, 0, 59, -29},
        {540, -3, 30, -180}, {740, 0, 10, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        const PortStateAt at = RefPortStateAt(curve, c.minutes);
        EXPECT_TRUE(at.HighWaterFound);
        EXPECT_EQ(at.HighWaterTime, QStringLiteral("12:00"));
        EXPECT_EQ(at.Slot, c.slot);
        EXPECT_EQ(at.MinutesLeft, c.left);
        EXPECT_EQ(at.MinutesFromHighWater, c.fromHighWater);
    }
}

TEST(RefPortStateAt, HighWatersAcrossMidnight)
{
    // The next high water is at 00:20 on the following day: 23:30 is 50 minutes before it.
    PortStateAt at = RefPortStateAt(PeaksAt({1460}), 1410);
    EXPECT_EQ(at.HighWaterTime, QStringLiteral("00:20"));
    EXPECT_EQ(at.Slot, -1);
    EXPECT_EQ(at.MinutesLeft, 20);
    EXPECT_EQ(at.MinutesFromHighWater, -50);

    // The last one was at 23:50 the day before: 00:30 is 40 minutes after it.
    at = RefPortStateAt(PeaksAt({-10}), 30);
    EXPECT_EQ(at.HighWaterTime, QStringLiteral("23:50"));
    EXPECT_EQ(at.Slot, 1);
    EXPECT_EQ(at.MinutesLeft, 50);
    EXPECT_EQ(at.MinutesFromHighWater, 40);
}

TEST(RefPortStateAt, ADiurnalPortsHighWaterSevenHoursBackIsOfTheSameDay)
{
    // High waters at 05:00 and 19:10, 14 h 10 min apart, as at a diurnal or mixed port. A time
    // more than seven hours after a high water of its own day is after it (held in HW+6), not
    // before one of the next day.
    const RefPortCurveSamples curve = PeaksAt({300, 1150});
    struct Case {
        int minutes;
        const char *highWater;
        int fromHighWater;
        int slot, left;
    };
    const Case cases[] = {
        {725, "05:00", 425, 6, 59},  // 12:05
        {730, "05:00", 430, 6, 59},  // 12:10: 19:10 is still beyond the six hours ahead
        {700, "05:00", 400, 6, 59},  // 11:40, within seven hours as before
        {800, "19:10", -350, -6, 20}, // 13:20: 19:10 now governs
    };
    const Diamond d = MakeDiamond(9999, 1, 1, 4, 2, 50.7f, -1.5f, DistinctRows());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        const PortStateAt at = RefPortStateAt(curve, c.minutes);
        ASSERT_TRUE(at.HighWaterFound);
        EXPECT_EQ(at.HighWaterTime, QLatin1String(c.highWater));
        EXPECT_EQ(at.MinutesFromHighWater, c.fromHighWater);
        EXPECT_EQ(at.Slot, c.slot);
        EXPECT_EQ(at.MinutesLeft, c.left);

        // The stream takes the table row of that side of high water.
        RefPortStateRecord port;
        port.Slot = at.Slot;
        port.MinutesLeft = at.MinutesLeft;
        port.MinutesFromHighWater = at.MinutesFromHighWater;
        port.HighWaterFound = true;
        port.RangeValue = 3;
        const auto stream = StreamAtDiamond(d, port, StreamEntry::Position);
        ASSERT_TRUE(stream);
        const Expected e = TableStream(d, c.fromHighWater, 3, true);
        EXPECT_NEAR(stream->Rate, e.rate, 1e-5);
        EXPECT_EQ(stream->Direction, e.direction);
    }
}

TEST(RefPortStateAt, TheLastHighWaterOfTheNextSixHoursGoverns)
{
    // A double high water at 10:00 and 12:30: at 08:00 the second one governs.
    PortStateAt at = RefPortStateAt(PeaksAt({600, 750}), 480);
    EXPECT_EQ(at.HighWaterTime, QStringLiteral("12:30"));
    EXPECT_EQ(at.MinutesFromHighWater, -270);
    // With none ahead, the latest of the seven hours before.
    at = RefPortStateAt(PeaksAt({300, 500}), 800);
    EXPECT_EQ(at.HighWaterTime, QStringLiteral("08:20"));
    EXPECT_EQ(at.MinutesFromHighWater, 300);
}

TEST(RefPortStateAt, AFlatCurveHasNoHighWater)
{
    const PortStateAt at = RefPortStateAt(RefPortCurveSamples{}, 600);
    EXPECT_FALSE(at.HighWaterFound);
    EXPECT_EQ(at.HighWaterTime, QStringLiteral("00:00"));
    EXPECT_EQ(at.Range, 0);
    EXPECT_TRUE(at.TurningPoints.isEmpty());
}

TEST(RefPortStateAt, RangeOverThirteenHoursAroundTheTime)
{
    // A steady rise of 1 cm a minute: the 13-hour window around 12:00 spans 780 minutes.
    const RefPortCurveSamples curve = CurveFrom([](double m) { return m / 100; });
    EXPECT_NEAR(RefPortStateAt(curve, 720).Range, 7.8, 1e-4);
}

TEST(RefPortStateAt, TheDaysTurningPoints)
{
    const RefPortCurveSamples curve = SemidiurnalCurve(203, 4.0);
    const PortStateAt at = RefPortStateAt(curve, 600);
    // High waters at 03:23 and 15:48, low waters half a period after them (09:35.5, 22:00.5),
    // each at the ten-minute sample nearest the true turn.
    ASSERT_EQ(at.TurningPoints.size(), 4);
    const float expected[] = {200 / 60.0f, 580 / 60.0f, 950 / 60.0f, 1320 / 60.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(at.TurningPoints[i].Time, expected[i], 1e-4);
        EXPECT_NEAR(at.TurningPoints[i].Height, i % 2 ? 0.5 : 4.5, 0.01);
    }
}

TEST(RefPortStateAt, AtMostFifteenTurningPointsAreKept)
{
    // A ripple every 40 minutes gives 36 turns in the day.
    const RefPortCurveSamples curve = CurveFrom([](double m) { return 2 + std::sin(m / 40 * std::numbers::pi); });
    EXPECT_EQ(RefPortStateAt(curve, 600).TurningPoints.size(), 15);
}

TEST(UpdateRefPortStates, EveryPortOfTheCurvesWithItsTexts)
{
    RefPortTables tides;
    tides.RefPortNames = {QString(), QStringLiteral("Portsmouth"), QString()};
    tides.RefPortCurve = {RefPortCurveSamples{}, SemidiurnalCurve(203, 4.0), RefPortCurveSamples{}};
    QList<RefPortStateRecord> states(7); // stale entries beyond the curves go
    states[1].TurningPoints[9] = {QStringLiteral("stale"), QStringLiteral("stale")};

    UpdateRefPortStates(true, 3.5f, QTime(), tides, states);
    ASSERT_EQ(states.size(), 3);
    const RefPortStateRecord &p = states[1];
    EXPECT_EQ(p.PortName, QStringLiteral("Portsmouth"));
    EXPECT_EQ(p.HighWaterTime, QStringLiteral("03:20"));
    EXPECT_EQ(p.Slot, 0);
    EXPECT_EQ(p.MinutesLeft, 20);
    EXPECT_TRUE(p.HighWaterFound);
    EXPECT_EQ(p.Range, GeneralNumberText(RefPortStateAt(tides.RefPortCurve[1], 210).Range));
    EXPECT_FLOAT_EQ(p.RangeValue, p.Range.toFloat());
    ASSERT_EQ(p.TurningPointCount, 4);
    EXPECT_EQ(p.TurningPoints[1], (TurningPointText{QStringLiteral("03:20"), QStringLiteral("4.5")}));
    EXPECT_EQ(p.TurningPoints[2].Height, QStringLiteral("0.5"));
    EXPECT_EQ(p.TurningPoints[9], TurningPointText{});
    EXPECT_EQ(p.TurningPoints[0], TurningPointText{});
    // A port without a curve has no high water and so gives no stream.
    EXPECT_FALSE(states[2].HighWaterFound);

    // Not given: the clock's hour and minute.
    UpdateRefPortStates(false, 3.5f, QTime(15, 45, 30), tides, states);
    EXPECT_EQ(states[1].HighWaterTime, QStringLiteral("15:50"));
    EXPECT_EQ(states[1].MinutesFromHighWater, -5);

    // No curves: only entry 0 is left.
    UpdateRefPortStates(true, 3.5f, QTime(), RefPortTables{}, states);
    EXPECT_EQ(states.size(), 1);
}

} // namespace
