// The tide window's days and months against the independent harmonic sum of the tide tests,
// with monthly tables far enough apart that a day predicted with another month's mean level or
// M2 amplitude fails: a day stepped across a month's end, two month tables (one a leap
// February) and the hourly save.

#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideDayModel.h"
#include "tidewindow/TideTables.h"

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

namespace velmora {
namespace {

#if VELMORA_HAVE_LIBTCD

using test::HarmonicSum;

// Portsmouth with monthly tables whose neighbouring months differ by more than 0.3 m.
HarmonicConstantsRecord MonthlyPortsmouth()
{
    // Begins from the fixture's Portsmouth record and overrides only the monthly mean-level
    // offsets and M2 amplitudes. January to April alternate, and May to December share one flat
    // value.
    HarmonicConstantsRecord port = test::PortsmouthRecord();
    // Neighbouring months in January to April differ by at least 0.35 m in offset and 0.40 m in
    // amplitude. For example, March to April goes from −0.20 to 0.15 in offset and from 1.20 to
    // 1.60 in M2H. A day predicted with the wrong month's row would therefore miss the oracle's
    // 0.12 m tolerance.
    port.DeltaZ0 = {0.00f, 0.35f, -0.20f, 0.15f, 0, 0, 0, 0, 0, 0, 0, 0};
    port.MonthlyM2H = {1.25f, 1.65f, 1.20f, 1.60f, 1.41f, 1.41f, 1.41f, 1.41f, 1.41f, 1.41f, 1.41f, 1.41f};
    return port;
}

// Events found on the window's curve compared with the sum's on the same date, skipping those
// within 10 minutes of midnight, whose date the 10-minute grid cannot settle.
struct EventTally {
    // Largest gap, in minutes, between a window event and the nearest oracle event; sum and count
    // together give Mean().
    double worst = 0;
    double sum = 0;
    int count = 0;

    // dayStart is in hours from 0:00 on 1 January, and hours is the time within the day. Events
    // before 0:10 or after 23:50 (10/60 ≈ 0.167 h from either end) are left out of every tally.
    void Compare(const HarmonicSum &oracle, double dayStart, int month, double hours, double height)
    {
        if (hours < 10.0 / 60 || hours > 24 - 10.0 / 60)
            return;
        // 1e9 stands above any real gap, so the first oracle event always replaces it. If the
        // oracle finds no event that day, the gap stays 1e9 and the 15-minute check fails.
        double nearest = 1e9;
        double heightThere = 0;
        for (const HarmonicSum::Event &e : oracle.events(dayStart, dayStart + 24, month)) {
            // The event's position is rebuilt on the oracle's yearly scale. For example, 06:00 on
            // 1 April 2026 is 90 × 24 + 6 = 2166 h.
            const double minutes = std::fabs(dayStart + hours - e.t) * 60;
            if (minutes < nearest) {
                nearest = minutes;
                // The height is taken at the nearest oracle event, not at the window's time, so a
                // small timing error does not also count as a height error.
                heightThere = oracle.height(e.t, month);
            }
        }
        EXPECT_LE(nearest, 15) << "event at " << hours << " h";
        EXPECT_NEAR(height, heightThere, 0.12 + 0.005) << "event at " << hours << " h";
        worst = std::max(worst, nearest);
        sum += nearest;
        ++count;
    }
    // Returns 0 when nothing was counted, so an empty tally never divides by zero; callers check
    // count on its own.
    double Mean() const { return count ? sum / count : 0; }
};

class TideWindowOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Writes an area file holding only the monthly Portsmouth record, so record 1 is that
        // port. Summer time is left off, so the window's times stay on the oracle's clock.
        ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(dir.path(), QStringLiteral("Solent.hc")), {port}));
        config.TidePortsFileName.setText(u"Solent.hc");
        config.HomePortRecord = 1;
        config.PCClockSummerTime = 0;
        config.TideCurveOption = 2;
    }

    // Records a test failure with the oracle's own error text and returns the empty result, which
    // each caller then stops on with ASSERT_TRUE.
    std::optional<HarmonicSum> Oracle(int year)
    {
        QString error;
        auto oracle = HarmonicSum::For(year, port, &error);
        if (!oracle)
            ADD_FAILURE() << error.toStdString();
        return oracle;
    }

    // Hours from 0:00 UTC on 1 January to the start of a date.
    static double DayStart(const QDate &date) { return (date.dayOfYear() - 1) * 24.0; }

    HarmonicConstantsRecord port = MonthlyPortsmouth();
    QTemporaryDir dir;
    ConfigurationRecord config;
};

TEST_F(TideWindowOracle, ADayStepAcrossTheMonthsEndTakesTheNewMonthsTables)
{
    const auto oracle = Oracle(2026);
    ASSERT_TRUE(oracle);
    TideWindowState window;
    ProgramState state;
    int16_t year = 2026;
    // Day 89 of 2026 is 30 March (31 + 28 + 30), so the single step lands on 31 March. The step at
    // the loop's end then takes it across the month's end to 1 April.
    window.TideWindowDay = 89;
    StepTideDay(+1, window, year, state); // 31 March
    EventTally events;
    for (const QDate date : {QDate(2026, 3, 31), QDate(2026, 4, 1)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        ASSERT_EQ(window.TideDay, date.day());
        ASSERT_EQ(window.TideMonth, date.month());
        TidePredictionTables tables;
        // Each date is predicted afresh into new tables, so nothing carries over from March into
        // April's prediction.
        ASSERT_EQ(PredictTideWindowDay(dir.path(), config, window.TideWindowDay, year, window, tables),
                  DayPredictionResult::Predicted);
        double worst = 0;
        // Points 1 to 145 of the curve are compared, which is the 10-minute grid from 0:00 to
        // 24:00 inclusive (24 × 6 + 1). Index 0 is not used.
        for (int m = 1; m <= 145; ++m) {
            const TidePoint &p = tables.TideEvents[size_t(m)];
            // The oracle's month argument is the date's own month, so April's points are held to
            // April's mean level and amplitude.
            worst = std::max(worst, std::fabs(p.Height - oracle->height(DayStart(date) + p.Time, date.month())));
        }
        EXPECT_LE(worst, 0.12);
        for (int e = 1; e <= window.EventCount; ++e) {
            const TidePoint &event = tables.HighLowWaterList[size_t(e)];
            events.Compare(*oracle, DayStart(date), date.month(), event.Time, event.Height);
        }
        StepTideDay(+1, window, year, state);
    }
    // Two days give about seven or eight high and low waters, so at least six must be left after
    // the edge skipping.
    EXPECT_GE(events.count, 6);
    EXPECT_LE(events.Mean(), 5);
}

TEST_F(TideWindowOracle, MonthTablesHoldEachDaysOwnTides)
{
    struct Month {
        int month, year;
    };
    // April 2026 has 30 days, and February 2024 has the leap day, whose February row the oracle
    // must also use.
    for (const Month &m : {Month{4, 2026}, Month{2, 2024}}) {
        SCOPED_TRACE(testing::Message() << m.month << "/" << m.year);
        const auto oracle = Oracle(m.year);
        ASSERT_TRUE(oracle);
        QString error;
        const QStringList lines = MonthTableLines(dir.path(), config, QStringLiteral("Portsmouth"), m.month,
                                                  int16_t(m.year), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        EventTally events;
        int day = 0;
        // The first four lines are passed over. A line of two blanks starts the next day, and the
        // line after it is that day's header, so day runs from 1 and the day's events follow.
        for (int i = 4; i < lines.size(); ++i) {
            if (lines[i] == QStringLiteral("  ")) {
                ++day;
                ++i; // the day's header
                continue;
            }
            // Each event line starts with HH:MM, and its height is read from the ninth character
            // on. For example, a line starting "06:40" gives 6 + 40/60 ≈ 6.667 h.
            const double hours = lines[i].left(2).toInt() + lines[i].mid(3, 2).toInt() / 60.0;
            const double height = lines[i].mid(8).toDouble();
            events.Compare(*oracle, DayStart(QDate(m.year, m.month, day)), m.month, hours, height);
        }
        // One separator per day, so February 2024 must give 29 separators.
        EXPECT_EQ(day, QDate(m.year, m.month, 1).daysInMonth());
        // More than three events per day on average over the whole month, even after the edge
        // skipping.
        EXPECT_GT(events.count, day * 3);
        EXPECT_LE(events.Mean(), 5);
        // Prints the month's figures to the test output only; nothing is checked here.
        std::printf("[ oracle   ] month %d/%d: %d high and low waters, worst %.1f min, mean %.2f min\n", m.month,
                    m.year, events.count, events.worst, events.Mean());
    }
}

TEST_F(TideWindowOracle, TheHourlySaveHoldsTheShownDay)
{
    const auto oracle = Oracle(2024);
    ASSERT_TRUE(oracle);
    TideWindowState window;
    window.TideDay = 29;
    window.TideMonth = 2;
    TidePredictionTables tables;
    // Day 60 of 2024 is 29 February (31 + 29). TideDay and TideMonth are set to match that day
    // before the prediction.
    ASSERT_EQ(PredictTideWindowDay(dir.path(), config, 60, 2024, window, tables), DayPredictionResult::Predicted);
    PlotDayState(tables, config.TideCurveOption, window);
    // PlotDayState fills DayCurveCopy, which is the text the hourly save writes.
    const QStringList lines = QString::fromUtf8(HourlyDetailsText(QStringLiteral("Port    : Portsmouth"),
                                                                  QStringLiteral("Date   : 29 Feb 2024 (Thursday)"),
                                                                  window.DayCurveCopy))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two header lines (port and date) and then 144 rows, with empty pieces dropped by the split.
    ASSERT_EQ(lines.size(), 146);
    const double start = DayStart(QDate(2024, 2, 29));
    // Row k must stand at k/6 hours. For example, k = 7 gives 01:10, or 1.1667 h. The rows run
    // from 00:00 to 23:50.
    for (int k = 0; k < 144; ++k) {
        // Each row is tab-separated with an empty first field, so the time is field 1 and the
        // height is field 2.
        const QStringList fields = lines[k + 2].split(u'\t');
        ASSERT_EQ(fields.size(), 3) << lines[k + 2].toStdString();
        const double hours = fields[1].left(2).toInt() + fields[1].mid(3).toInt() / 60.0;
        EXPECT_NEAR(hours, k / 6.0, 1e-9);
        EXPECT_NEAR(fields[2].toDouble(), oracle->height(start + hours, 2), 0.12 + 0.005) << fields[1].toStdString();
    }
}

#else

// Built without libtcd, the oracle tests report a single skip rather than vanishing from the run.
TEST(TideWindowOracle, NeedsLibtcd) { GTEST_SKIP() << "libtcd and xtide-data are needed for the harmonic oracle"; }

#endif

} // namespace
} // namespace velmora
