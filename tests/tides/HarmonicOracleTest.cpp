// Day predictions and reference-port curves against an independent harmonic sum: every
// constituent that the four groups stand for, in double precision, with the speed, equilibrium
// argument and node factor of the libtcd tide database, and the ratios and offsets of the
// simplified method typed in here.

#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "tides/RefPortCurves.h"
#include "tides/TideHtPrediction.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#if VELMORA_HAVE_LIBTCD
#include "HarmonicSumOracle.h"
#endif

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace velmora {
namespace {

#if VELMORA_HAVE_LIBTCD

using test::HarmonicSum;

// Builds the harmonic sum for one year. A failure is recorded as a test failure with its error
// text, and the empty optional is still returned so the caller can stop.
std::optional<HarmonicSum> OracleFor(int year, const HarmonicConstantsRecord &port)
{
    QString error;
    auto sum = HarmonicSum::For(year, port, &error);
    if (!sum)
        ADD_FAILURE() << error.toStdString();
    return sum;
}

TEST(HarmonicOracle, DayPredictionsFollowTheHarmonicSum)
{
    const HarmonicConstantsRecord port = test::PortsmouthRecord();
    // Three years spread across the supported range.
    for (int year : {1995, 2024, 2061}) {
        SCOPED_TRACE(year);
        const auto oracle = OracleFor(year, port);
        ASSERT_TRUE(oracle);
        TidePredictionTables tables;
        double worstHeight = 0;
        double worstMinutes = 0;
        double sumMinutes = 0;
        int events = 0;
        const int days = QDate::isLeapYear(year) ? 366 : 365;
        for (int day = 1; day <= days; ++day) {
            const int month = QDate(year, 1, 1).addDays(day - 1).month();
            // Each day gives 301 steps, but only points 1 to 145 are compared: 145 points at
            // ten-minute steps cover the 24 hours of the day itself.
            const int16_t steps = PredictDayHeights(port, int16_t(year), int16_t(month), int16_t(day), false, tables);
            ASSERT_EQ(steps, 301);
            // Hours from the start of the year, the time base of the oracle: day 1 starts at 0.
            const double midnight = (day - 1) * 24.0;
            for (int m = 1; m <= 145; ++m) {
                const TidePoint &p = tables.TideEvents[size_t(m)];
                worstHeight = std::max(worstHeight, std::fabs(p.Height - oracle->height(midnight + p.Time, month)));
            }
            int16_t points = 0;
            float range = 0;
            const int16_t count = FindTurningPoints(points, tables, range);
            // The true events run from two hours before to two hours after the day, so a turning
            // near midnight still has its true partner.
            const auto truth = oracle->events(midnight - 2, midnight + 26, month);
            for (int e = 1; e <= count; ++e) {
                const TidePoint &ours = tables.HighLowWaterList[size_t(e)];
                // Turnings within one ten-minute step of either midnight are skipped, because the
                // high-or-low decision below reads the curve point one step earlier.
                if (ours.Time <= 1.0 / 6 + 1e-4 || ours.Time >= 24 - 1.0 / 6 - 1e-4)
                    continue;
                // Time in hours times 6 gives the ten-minute step; for example, 3.5 h gives point
                // 22.
                const int m = int(std::lround(ours.Time * 6)) + 1;
                // A turning counts as high when it lies above the curve point one step before it.
                const bool high = ours.Height > tables.TideEvents[size_t(m - 1)].Height;
                double nearest = 1e9;
                for (const HarmonicSum::Event &t : truth) {
                    if (t.high == high)
                        nearest = std::min(nearest, std::fabs(midnight + ours.Time - t.t) * 60);
                }
                worstMinutes = std::max(worstMinutes, nearest);
                sumMinutes += nearest;
                ++events;
            }
        }
        const double meanMinutes = sumMinutes / events;
        std::printf("[ oracle   ] %d: heights within %.3f m; %d high and low waters, worst %.1f min, mean %.2f min\n",
                    year, worstHeight, events, worstMinutes, meanMinutes);
        EXPECT_LE(worstHeight, 0.12);
        EXPECT_LE(worstMinutes, 15);
        EXPECT_LE(meanMinutes, 5);
        EXPECT_GT(events, 4 * days * 0.9); // a semidiurnal port: close to four a day
    }
}

TEST(HarmonicOracle, ReferencePortCurvesFollowTheHarmonicSum)
{
    const int year = 2024;
    const HarmonicConstantsRecord port = test::PortsmouthRecord();
    const auto oracle = OracleFor(year, port);
    ASSERT_TRUE(oracle);
    QTemporaryDir dir;
    ASSERT_TRUE(test::WriteHarmonicFile(RefPortsFilePath(dir.path()), {test::NamedPort(QStringLiteral("Other")), port}));
    ProgramState state;
    ConfigurationRecord config;
    RefPortTables tables;
    double worst = 0;
    // The days include day 1, whose curve reaches into the previous year, the end of February in a
    // leap year, and both 365 and 366.
    for (int day : {1, 2, 59, 60, 61, 150, 200, 300, 365, 366}) {
        InitialiseTides(dir.path(), {0, 2}, int16_t(day), int16_t(year), state, config, tables);
        ASSERT_EQ(tables.RefPortCurve.size(), 2);
        const RefPortCurveSamples &curve = tables.RefPortCurve[1];
        for (int s = 1; s <= 433; ++s) {
            // The 433 samples are three days of 144 ten-minute steps plus one; sample 433 gives
            // block 3, which is clamped to the day after. Each Time is measured from midnight of
            // its own day.
            const int block = (s - 1) / 144; // 0 the day before, 1 the curve day, 2 the day after
            const int curveDay = day - 1 + std::min(block, 2);
            const double t = (curveDay - 1) * 24.0 + curve[size_t(s)].Time;
            // The oracle is asked with month 1 for every day, so January's DeltaZ0 and MonthlyM2H
            // apply throughout.
            worst = std::max(worst, std::fabs(curve[size_t(s)].Height - oracle->height(t, 1)));
        }
    }
    std::printf("[ oracle   ] reference-port curves %d: heights within %.3f m\n", year, worst);
    EXPECT_LE(worst, 0.12);
}

#else

TEST(HarmonicOracle, DayPredictionsFollowTheHarmonicSum)
{
    GTEST_SKIP() << "libtcd and xtide-data are needed for the harmonic oracle";
}

#endif

} // namespace
} // namespace velmora
