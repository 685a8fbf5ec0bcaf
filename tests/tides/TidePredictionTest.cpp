/*
 * Tests the day's tide prediction and the reference-port curves built from harmonic-constants
 * records. PredictDayHeights fills a TidePredictionTables in ten-minute steps for one port, year,
 * month and day, keeping the mean level and each harmonic group as separate layers.
 * FindTurningPoints then collects that day's high and low waters and its range. The overload
 * driven by Configuration() and State() reads the port file and record itself and writes into
 * TidePrediction(). InitialiseTides reads the reference ports file and builds, for each listed
 * port, a curve over the day before, the chosen day and the day after. Fixtures save and restore
 * the global settings, and ScriptedMessages captures any message boxes.
 */
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "tides/RefPortCurves.h"
#include "tides/TideHtPrediction.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

// A port whose curve is its mean level alone, that level showing the month used.
HarmonicConstantsRecord MonthMarkedPort(float m2Amplitude)
{
    // Z0 is 5 and month m has a DeltaZ0 of m/10, so a flat curve's level shows which month was
    // used; July, for example, gives 5.7.
    HarmonicConstantsRecord r;
    r.PortName.setText(u"Marked");
    r.Z0 = 5;
    r.M2H = m2Amplitude;
    r.M2g = 90;
    for (int m = 0; m < 12; ++m)
        r.DeltaZ0[size_t(m)] = float(m + 1) / 10;
    return r;
}

HarmonicConstantsRecord ShallowPort()
{
    // This is Portsmouth with fourth- and sixth-group terms added, and with July (index 6) given
    // its own mean-level offset and M2 amplitude. The July mean level is therefore 2.60 + 0.15 =
    // 2.75, as checked below.
    HarmonicConstantsRecord r = test::PortsmouthRecord();
    r.F4 = 0.2f;
    r.f4 = 30;
    r.F6 = 0.05f;
    r.f6 = 200;
    r.DeltaZ0[6] = 0.15f;
    r.MonthlyM2H[6] = 1.5f;
    return r;
}

TEST(DayPrediction, AFlatPortHasNoHighOrLowWater)
{
    HarmonicConstantsRecord r;
    r.Z0 = 3;
    r.DeltaZ0[4] = 0.25f;
    TidePredictionTables tables;
    // Month 5 selects DeltaZ0[4], so every height is 3 + 0.25. The curve holds 147 points, 00:00
    // to 24:20, in ten-minute steps.
    EXPECT_EQ(PredictDayHeights(r, 2024, 5, 130, false, tables), 301);
    EXPECT_EQ(tables.MonthMeanLevel, 3.25f);
    EXPECT_EQ(tables.TideCurvePointCount, 147);
    for (int m = 1; m <= 151; ++m)
        ASSERT_EQ(tables.TideEvents[size_t(m)].Height, 3.25f) << m;
    int16_t points = 0;
    float range = -1;
    // A flat curve has no strict turn, so there are no events and the range is 0.
    EXPECT_EQ(FindTurningPoints(points, tables, range), 0);
    EXPECT_EQ(points, 146);
    EXPECT_EQ(range, 0);
}

TEST(DayPrediction, TheLayersAddUpToTheHeight)
{
    TidePredictionTables tables;
    PredictDayHeights(ShallowPort(), 2024, 7, 200, false, tables);
    EXPECT_FLOAT_EQ(tables.MonthMeanLevel, 2.75f);
    // At every point the layer heights sum to the total height, each layer has the point's time,
    // and the mean-level layer holds the month's mean level. Times advance ten minutes per point
    // from 00:00.
    for (int m = 1; m <= 151; ++m) {
        double sum = 0;
        for (const auto &layer : tables.TideLayers) {
            EXPECT_EQ(layer[size_t(m)].Time, tables.TideEvents[size_t(m)].Time);
            sum += layer[size_t(m)].Height;
        }
        EXPECT_NEAR(sum, tables.TideEvents[size_t(m)].Height, 1e-5) << m;
        EXPECT_FLOAT_EQ(tables.TideEvents[size_t(m)].Time, float((m - 1) / 6.0));
        EXPECT_EQ(tables.TideLayers[TidePredictionTables::MeanLevelLayer][size_t(m)].Height, tables.MonthMeanLevel);
    }
    // The shallow-water layers are really there.
    EXPECT_NE(tables.TideLayers[TidePredictionTables::FourthLayer][10].Height, 0);
    EXPECT_NE(tables.TideLayers[TidePredictionTables::SixthLayer][10].Height, 0);
}

TEST(DayPrediction, SummerTimeStartsTheDayAnHourEarlier)
{
    TidePredictionTables summer;
    TidePredictionTables standard;
    PredictDayHeights(ShallowPort(), 2024, 7, 200, true, summer);
    // Run the standard-time day on tables that held the longer summer-time day.
    standard = summer;
    PredictDayHeights(ShallowPort(), 2024, 7, 200, false, standard);
    EXPECT_EQ(summer.TideEvents[1].Time, 0);
    // 01:00 summer time is 00:00 standard time.
    for (int m = 7; m <= 154; ++m)
        ASSERT_EQ(summer.TideEvents[size_t(m)].Height, standard.TideEvents[size_t(m - 6)].Height) << m;
    EXPECT_EQ(summer.TideEvents[155], TidePoint{});
    for (int m = 152; m <= 500; ++m)
        ASSERT_EQ(standard.TideEvents[size_t(m)], TidePoint{}) << m;
}

TEST(DayPrediction, TheMonthChoosesMeanLevelAndM2Amplitude)
{
    // No M2H: only a monthly M2 amplitude makes the curve move.
    HarmonicConstantsRecord r = MonthMarkedPort(0);
    r.MonthlyM2H.fill(1);
    // Months 0 and 13 are outside 1 to 12. For them the mean level falls back to Z0 (5) and the
    // monthly amplitude is not used, so the curve stays within 1.5.
    for (int month = 0; month <= 13; ++month) {
        SCOPED_TRACE(month);
        TidePredictionTables tables;
        PredictDayHeights(r, 2023, int16_t(month), 100, false, tables);
        const bool hasMonth = month >= 1 && month <= 12;
        EXPECT_FLOAT_EQ(tables.MonthMeanLevel, hasMonth ? 5 + month / 10.0f : 5);
        float lowest = 99;
        float highest = -99;
        // Points 1 to 145 cover 00:00 to 24:00.
        for (int m = 1; m <= 145; ++m) {
            lowest = std::min(lowest, tables.TideEvents[size_t(m)].Height);
            highest = std::max(highest, tables.TideEvents[size_t(m)].Height);
        }
        EXPECT_EQ(highest - lowest > 1.5f, hasMonth);
    }
}

TEST(FindTurningPoints, StrictTurnsWithinTheDay)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, float>> heights; // point, height; the rest 0
        std::vector<int> events;                    // points entered
        float range;
    };
    // Each case sets the listed points and leaves the other 147 at height 0; events lists the
    // points expected in HighLowWaterList from entry 1. The range is the highest minus the lowest
    // height over points 1 to 145, turns or not. So the flat top still gives 2, a lone low of −1
    // gives 1, and a value at point 146 gives 0.
    const Case cases[] = {
        {"one high water", {{50, 2}}, {50}, 2},
        {"one low water", {{70, -1}}, {70}, 1},
        {"a flat top is no turn", {{50, 2}, {51, 2}}, {}, 2},
        {"a turn at 00:00 is never reported", {{1, 3}}, {}, 3},
        {"a turn at 24:00 is", {{145, -2}}, {145}, 2},
        {"24:10 is outside the day", {{146, 5}}, {}, 0},
        {"high then low in time order", {{20, 1}, {90, -1}}, {20, 90}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TidePredictionTables tables;
        for (int m = 1; m <= 147; ++m)
            tables.TideEvents[size_t(m)] = {float((m - 1) / 6.0), 0};
        for (auto [m, h] : c.heights)
            tables.TideEvents[size_t(m)].Height = h;
        int16_t points = 0;
        float range = 0;
        const int16_t count = FindTurningPoints(points, tables, range);
        ASSERT_EQ(count, int(c.events.size()));
        for (int e = 0; e < count; ++e)
            EXPECT_EQ(tables.HighLowWaterList[size_t(e + 1)], tables.TideEvents[size_t(c.events[size_t(e)])]);
        EXPECT_EQ(range, c.range);
    }

    // A curve turning at every point keeps its first 15.
    TidePredictionTables tables;
    for (int m = 1; m <= 147; ++m)
        tables.TideEvents[size_t(m)] = {float((m - 1) / 6.0), float(m % 2)};
    int16_t points = 0;
    float range = 0;
    EXPECT_EQ(FindTurningPoints(points, tables, range), 15);
    EXPECT_EQ(tables.HighLowWaterList[15], tables.TideEvents[16]);
}

class ConfiguredPrediction : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Configuration() and State() are process-wide, so saving them here and restoring them in
        // TearDown keeps one test's settings out of the next.
        savedConfig = Configuration();
        savedState = State();
        ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(dir.path(), QStringLiteral("Area.hc")),
                                            {test::NamedPort(QStringLiteral("One")), ShallowPort()}));
        // The spaces around the name show that the configured file name is trimmed before use.
        Configuration().TidePortsFileName.setText(u" Area.hc ");
        // Standard time, so the result matches the direct call with summer time false below.
        Configuration().PCClockSummerTime = 0;
        State().SelectedYear = 2024;
        State().SelectedMonth = 7;
    }
    void TearDown() override
    {
        Configuration() = savedConfig;
        State() = savedState;
    }

    QTemporaryDir dir;
    ConfigurationRecord savedConfig;
    ProgramState savedState;
};

TEST_F(ConfiguredPrediction, PredictsTheTideWindowsPort)
{
    Configuration().HomePortRecord = 2;
    int16_t port = 0;
    int16_t steps = 0;
    ASSERT_TRUE(PredictDayHeights(dir.path(), port, 200, steps));
    EXPECT_EQ(port, 2);
    EXPECT_EQ(steps, 301);
    TidePredictionTables expected;
    PredictDayHeights(ShallowPort(), 2024, 7, 200, false, expected);
    // The configured call gives exactly the tables of the direct call on ShallowPort for July, day
    // 200.
    EXPECT_EQ(TidePrediction().TideEvents, expected.TideEvents);

    int16_t points = 0;
    float expectedRange = 0;
    const int16_t expectedCount = FindTurningPoints(points, expected, expectedRange);
    // The one-argument form works on TidePrediction() and stores its range in State().TideRange.
    EXPECT_EQ(FindTurningPoints(points), expectedCount);
    EXPECT_EQ(TidePrediction().HighLowWaterList, expected.HighLowWaterList);
    EXPECT_EQ(State().TideRange, expectedRange);
    EXPECT_GT(expectedRange, 2);

    // A port record the file does not have is a failure, with the day cleared.
    Configuration().HomePortRecord = 3;
    QString error;
    EXPECT_FALSE(PredictDayHeights(dir.path(), port, 200, steps, &error));
    EXPECT_EQ(port, 3);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(TidePrediction().TideEvents[1], TidePoint{});
    EXPECT_EQ(TidePrediction().HighLowWaterList[1], TidePoint{});
}

// A damaged port gives an empty day, never heights of NaN; so does a configured file name that
// would lead out of "TS".
TEST_F(ConfiguredPrediction, ADamagedPortOrABadNameGivesNoTide)
{
    HarmonicConstantsRecord damaged = ShallowPort();
    // A NaN M2 amplitude makes every height of this port NaN unless the prediction refuses it.
    damaged.M2H = std::nanf("");
    const QString path = AreaFilePath(dir.path(), QStringLiteral("Area.hc"));
    ASSERT_TRUE(test::WriteHarmonicFile(path, {test::NamedPort(QStringLiteral("One")), damaged}));
    const struct {
        const char *name;
        int16_t record;
        QString error;
    } cases[] = {
        {"Area.hc", 2, DamagedPortRecordText(path, 2)},
        {"../Area.hc", 1, QStringLiteral("52 = Bad file name or number")},
        {"/Area.hc", 1, QStringLiteral("52 = Bad file name or number")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The day before was a good one; none of it may show.
        Configuration().TidePortsFileName.setText(u"Area.hc");
        Configuration().HomePortRecord = 1;
        int16_t port = 0;
        int16_t steps = 0;
        ASSERT_TRUE(PredictDayHeights(dir.path(), port, 200, steps));
        Configuration().TidePortsFileName.setText(QString::fromUtf8(c.name));
        Configuration().HomePortRecord = c.record;
        QString error;
        EXPECT_FALSE(PredictDayHeights(dir.path(), port, 200, steps, &error));
        EXPECT_EQ(error, c.error);
        const TidePredictionTables &day = TidePrediction();
        EXPECT_EQ(day.TideCurvePointCount, 0);
        for (const TidePoint &point : day.TideEvents)
            ASSERT_EQ(point, TidePoint{});
        for (const auto &layer : day.TideLayers)
            for (const TidePoint &point : layer)
                ASSERT_EQ(point, TidePoint{});
        EXPECT_EQ(day.MonthMeanLevel, 0);
    }
}

TEST(DaysInMonth, LengthsFirstDaysAndNames)
{
    const struct {
        int year;
        int month;
        int days;
        int firstDay;
        const char *name;
    } cases[] = {{1900, 2, 28, 32, "February"}, {2000, 2, 29, 32, "February"}, {2024, 2, 29, 32, "February"},
                 {2023, 3, 31, 60, "March"},    {2024, 3, 31, 61, "March"},    {2024, 1, 31, 1, "January"},
                 {2023, 12, 31, 335, "December"}, {2024, 9, 30, 245, "September"}};
    for (const auto &c : cases) {
        int16_t days = 0;
        int16_t first = 0;
        QString name;
        DaysInMonth(int16_t(c.year), int16_t(c.month), days, first, name);
        EXPECT_EQ(days, c.days) << c.year << "-" << c.month;
        EXPECT_EQ(first, c.firstDay) << c.year << "-" << c.month;
        EXPECT_EQ(name, QString::fromLatin1(c.name));
    }
    int16_t days = 7;
    int16_t first = 0;
    QString name = QStringLiteral("kept");
    // For month 13 the day count and the name are left as they were, and the first day is 367, one
    // past the last day of 2024.
    DaysInMonth(2024, 13, days, first, name);
    EXPECT_EQ(days, 7);
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(first, 367);
}

TEST(DaysInMonth, NamesTheMonthInTheSystemsLanguage)
{
    const std::pair<const char *, const char *> cases[] = {
        {"C", "March"}, {"de_DE.UTF-8", "M\u00e4rz"}, {"fr_FR.UTF-8", "mars"}};
    for (const auto &[locale, march] : cases) {
        SCOPED_TRACE(locale);
        test::ScopedSystemLocale system(locale);
        // GTEST_SKIP ends the whole test at the first locale that is not installed, so the later
        // locales are not checked either.
        if (!system.installed())
            GTEST_SKIP() << locale << " is not installed (locales-all)";
        int16_t days = 0;
        int16_t first = 0;
        QString name;
        DaysInMonth(2026, 3, days, first, name);
        EXPECT_EQ(name, QString::fromUtf8(march));
        EXPECT_EQ(days, 31);
    }
}

TEST(ClearMonthTable, LeavesEntriesWithAnIndexZero)
{
    MonthTable table;
    for (auto &day : table)
        for (auto &column : day)
            column.fill(QStringLiteral("x"));
    ClearMonthTable(table);
    for (size_t d = 0; d < table.size(); ++d)
        for (size_t c = 0; c < table[d].size(); ++c)
            for (size_t e = 0; e < table[d][c].size(); ++e)
                EXPECT_EQ(table[d][c][e].isEmpty(), d > 0 && c > 0 && e > 0) << d << " " << c << " " << e;
}

class InitialiseTidesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reference ports file holds Dover, with a padded name, as record 1 and Portsmouth
        // (ShallowPort) as record 2.
        ASSERT_TRUE(test::WriteHarmonicFile(RefPortsFilePath(dir.path()),
                                            {test::NamedPort(QStringLiteral("  Dover  ")), ShallowPort()}));
    }

    QTemporaryDir dir;
    ProgramState state;
    ConfigurationRecord config;
    RefPortTables tables;
    test::ScriptedMessages messages;
};

TEST_F(InitialiseTidesTest, AMissingReferencePortsFileIsReported)
{
    tables.RefPortNames = {QString(), QStringLiteral("stale")};
    // After the failure every table shrinks to its index-0 entry and the stale name is dropped,
    // yet the day and year are still stored.
    InitialiseTides(dir.path() + QStringLiteral("/elsewhere"), {0, 1}, 40, 2024, state, config, tables);
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral(" Reference ports file in ") + dir.path()
                                            + QStringLiteral("/elsewhere/Refports.hc\nCannot be opened.")});
    EXPECT_EQ(tables.RefPortRecord.size(), 1);
    EXPECT_EQ(tables.RefPortNames.size(), 1);
    EXPECT_EQ(tables.RefPortCurve.size(), 1);
    EXPECT_EQ(state.TideDayOfYear, 40);
    EXPECT_EQ(state.TideYear, 2024);
}

TEST_F(InitialiseTidesTest, ZeroTakesThePredictionDate)
{
    state.SelectedDayOfYear = 100;
    state.SelectedYear = 2023;
    // A zero day or a zero year takes both from the selected date in state; in the second call the
    // day 5 is not used either.
    InitialiseTides(dir.path(), {0, 2}, 0, 2024, state, config, tables);
    EXPECT_EQ(state.TideDayOfYear, 100);
    EXPECT_EQ(state.TideYear, 2023);
    InitialiseTides(dir.path(), {0, 2}, 5, 0, state, config, tables);
    EXPECT_EQ(state.TideDayOfYear, 100);
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(InitialiseTidesTest, NamesAndPortZero)
{
    // Entries 0 and 2 of the list are port 0, which gets an empty name and a curve of zero
    // heights. RefPortRecord holds index 0 plus the two records read, while names and curves have
    // one entry per list entry. The name list shows Dover trimmed, and its record field holds
    // "Dover" padded with spaces to 31 bytes.
    InitialiseTides(dir.path(), {0, 1, 0, 2}, 150, 2024, state, config, tables);
    EXPECT_TRUE(messages.messages().isEmpty());
    ASSERT_EQ(tables.RefPortRecord.size(), 3);
    EXPECT_EQ(tables.RefPortNames, (QStringList{QString(), QStringLiteral("Dover"), QString(), QStringLiteral("Portsmouth")}));
    EXPECT_EQ(tables.RefPortRecord[1].PortName.bytes(), QByteArrayView("Dover" + QByteArray(26, ' ')));
    ASSERT_EQ(tables.RefPortCurve.size(), 4);
    for (int s = 1; s <= 433; ++s)
        ASSERT_EQ(tables.RefPortCurve[2][size_t(s)].Height, 0) << s;
    EXPECT_NE(tables.RefPortCurve[3][200].Height, 0);

    // An empty list still reads the file.
    InitialiseTides(dir.path(), {}, 150, 2024, state, config, tables);
    EXPECT_EQ(tables.RefPortRecord.size(), 3);
    EXPECT_EQ(tables.RefPortNames.size(), 1);
    EXPECT_EQ(tables.RefPortCurve.size(), 1);
}

TEST_F(InitialiseTidesTest, AReferencePortWithoutARecordLeavesTheOtherPortsBuilt)
{
    // One missing record must not cost the streams of every port after it; the stream code
    // names its diamonds once, so no box is shown here at every rebuild.
    InitialiseTides(dir.path(), {0, 1, 7, 2}, 150, 2024, state, config, tables);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(tables.RefPortNames, (QStringList{QString(), QStringLiteral("Dover"), QString(), QStringLiteral("Portsmouth")}));
    ASSERT_EQ(tables.RefPortCurve.size(), 4);
    EXPECT_NE(tables.RefPortCurve[1][200].Height, 0);
    for (int s = 0; s <= 640; ++s)
        ASSERT_EQ(tables.RefPortCurve[2][size_t(s)], TidePoint{}) << s;
    // The chosen day starts at curve entry 145, so entry 200 is point 55 of that day's curve.
    EXPECT_EQ(tables.RefPortCurve[3][200], DailyHeightCurve(ShallowPort(), 2024, 150, false)[55]);
}

// A damaged reference port would hand NaN to every stream of its diamonds: it gets a level
// curve instead, the other ports keep theirs, and it is named once however often the day turns.
TEST_F(InitialiseTidesTest, ADamagedReferencePortIsLevelAndNamedOnce)
{
    HarmonicConstantsRecord damaged = ShallowPort();
    damaged.K1g = std::numeric_limits<float>::infinity();
    const QString path = RefPortsFilePath(dir.path());
    ASSERT_TRUE(test::WriteHarmonicFile(path, {damaged, ShallowPort()}));
    // The damaged port is loaded on two successive days to show that it is named only once across
    // rebuilds.
    for (int day : {150, 151}) {
        InitialiseTides(dir.path(), {0, 1, 2}, int16_t(day), 2024, state, config, tables);
        ASSERT_EQ(tables.RefPortCurve.size(), 3);
        for (int s = 1; s <= 433; ++s) {
            ASSERT_EQ(tables.RefPortCurve[1][size_t(s)].Height, 0) << s;
            ASSERT_TRUE(std::isfinite(tables.RefPortCurve[2][size_t(s)].Height)) << s;
        }
        EXPECT_NE(tables.RefPortCurve[2][200].Height, 0);
        EXPECT_EQ(tables.RefPortNames[2], QStringLiteral("Portsmouth"));
    }
    EXPECT_EQ(messages.texts(), QStringList{"InitialiseTidesError\n" + DamagedPortRecordText(path, 1)});
}

TEST_F(InitialiseTidesTest, ThreeDaysOfCurveAroundTheCurveDay)
{
    const HarmonicConstantsRecord port = ShallowPort();
    // Days 1 and 366 need their neighbours 0 and 367 as well. The curve is laid out as entry 0
    // empty, entries 1 to 144 the day before, 145 to 288 the chosen day, 289 to 433 the day after
    // up to its 24:00, and empty entries beyond.
    for (int day : {1, 100, 366}) {
        SCOPED_TRACE(day);
        InitialiseTides(dir.path(), {0, 2}, int16_t(day), 2024, state, config, tables);
        const RefPortCurveSamples &curve = tables.RefPortCurve[1];
        const auto before = DailyHeightCurve(port, 2024, int16_t(day - 1), false);
        const auto curveDay = DailyHeightCurve(port, 2024, int16_t(day), false);
        const auto after = DailyHeightCurve(port, 2024, int16_t(day + 1), false);
        for (size_t j = 0; j < 144; ++j) {
            ASSERT_EQ(curve[1 + j], before[j]);
            ASSERT_EQ(curve[145 + j], curveDay[j]);
            ASSERT_FLOAT_EQ(curve[145 + j].Time, float(j / 6.0));
        }
        for (size_t j = 0; j < 145; ++j)
            ASSERT_EQ(curve[289 + j], after[j]);
        EXPECT_FLOAT_EQ(curve[433].Time, 24);
        EXPECT_EQ(curve[0], TidePoint{});
        for (size_t s = 434; s < curve.size(); ++s)
            ASSERT_EQ(curve[s], TidePoint{});

        // The days join without a jump: no step across midnight is much larger than the
        // largest step within the days.
        float largest = 0;
        // The steps across the two midnights, 144 to 145 and 288 to 289, are left out of the
        // largest within-day step.
        for (size_t s = 1; s < 433; ++s) {
            if (s != 144 && s != 288)
                largest = std::max(largest, std::fabs(curve[s + 1].Height - curve[s].Height));
        }
        EXPECT_LT(std::fabs(curve[145].Height - curve[144].Height), largest * 1.1f);
        EXPECT_LT(std::fabs(curve[289].Height - curve[288].Height), largest * 1.1f);
    }
    // The same day again gives the same curves.
    const RefPortTables first = tables;
    InitialiseTides(dir.path(), {0, 2}, 366, 2024, state, config, tables);
    EXPECT_EQ(tables.RefPortCurve, first.RefPortCurve);
}

TEST_F(InitialiseTidesTest, SummerTimeTakesEveryDayAnHourEarlier)
{
    const HarmonicConstantsRecord port = ShallowPort();
    const auto summer = DailyHeightCurve(port, 2024, 200, true);
    const auto standard = DailyHeightCurve(port, 2024, 200, false);
    EXPECT_EQ(summer[0].Time, 0);
    for (size_t j = 6; j < summer.size(); ++j)
        ASSERT_EQ(summer[j].Height, standard[j - 6].Height) << j;

    InitialiseTides(dir.path(), {0, 2}, 200, 2024, state, config, tables);
    const RefPortCurveSamples standardCurve = tables.RefPortCurve[1];
    // Setting PCClockSummerTime to −1 turns summer time on for the rebuild below.
    config.PCClockSummerTime = -1;
    InitialiseTides(dir.path(), {0, 2}, 200, 2024, state, config, tables);
    // 01:00 summer time is 00:00 in the tables' time.
    EXPECT_EQ(tables.RefPortCurve[1][151].Height, standardCurve[145].Height);
    EXPECT_FLOAT_EQ(tables.RefPortCurve[1][151].Time, 1);
    EXPECT_EQ(tables.RefPortCurve[1][295].Height, standardCurve[289].Height);
}

TEST(DailyHeightCurve, TheDayOfTheYearChoosesTheMonth)
{
    // With no M2H but monthly amplitudes of 0 the curve is flat at the month's mean level on
    // every day that has a month; a day without one (367) uses M2H and Z0 alone.
    const HarmonicConstantsRecord port = MonthMarkedPort(1);
    const struct {
        int day;
        float mean; // 0: no month
    } cases[] = {{0, 5.1f},   {31, 5.1f},  {32, 5.2f},  {59, 5.2f},  {60, 5.3f}, {90, 5.3f}, {91, 5.4f},
                 {181, 5.6f}, {182, 5.6f}, {183, 5.7f}, {334, 6.1f}, {335, 6.2f}, {366, 6.2f}, {367, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day);
        const auto curve = DailyHeightCurve(port, 2024, int16_t(c.day), false);
        if (c.mean != 0) {
            for (const TidePoint &p : curve)
                ASSERT_FLOAT_EQ(p.Height, c.mean);
        } else {
            float lowest = 99;
            float highest = -99;
            for (const TidePoint &p : curve) {
                lowest = std::min(lowest, p.Height);
                highest = std::max(highest, p.Height);
            }
            // With no month the curve swings around Z0 (5) on M2H alone, an amplitude of 1, which
            // gives a range above 1.8.
            EXPECT_NEAR((highest + lowest) / 2, 5, 0.05);
            EXPECT_GT(highest - lowest, 1.8f);
        }
    }
}

TEST(ReinitialiseTodaysTides, OnlyReportsADayOutsideTheYear)
{
    test::ScriptedMessages messages;
    // RefPortTides() is process-wide; the name set here must survive every reinitialisation below.
    // Days 0 to 366 give no message, while −1 and 367 each give one.
    RefPortTides().RefPortNames = {QString(), QStringLiteral("kept")};
    for (int day : {0, 1, 366, -1, 367}) {
        messages.clear();
        ReinitialiseTodaysTides(int16_t(day), 2024);
        EXPECT_EQ(messages.texts(), day < 0 || day > 366
                                        ? QStringList{QStringLiteral("Problem with time and date - Initialising Todays Tides")}
                                        : QStringList())
            << day;
    }
    EXPECT_EQ(RefPortTides().RefPortNames[1], QStringLiteral("kept"));
}

} // namespace
} // namespace velmora
