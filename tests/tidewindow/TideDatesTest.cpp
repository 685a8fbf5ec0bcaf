// The tide window's dates: how its date box writes them in each short-date pattern, the moves
// of its date across month and year ends, and its hour texts.

#include "core/Calendar.h"
#include "records/ProgramState.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideWindowState.h"

#include <QDate>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Every case formats 5 January 2024. The caption check shows that TideDateCaption wraps whatever
// text it is given in "Date   : " and the weekday of the given date, which is Friday for this
// date.
TEST(TideDateText, FollowsThePatternsOrder)
{
    struct Case {
        const char *pattern;
        bool twoBlanks;
        const char *text;
    };
    const Case cases[] = {
        {"DD/MM/YYYY", false, "5 Jan 2024"},  {"DD-MM-YYYY", false, "5 Jan 2024"},
        {"MM/DD/YYYY", false, "Jan 5 2024"},  {"MM.DD.YYYY", false, "Jan 5 2024"},
        {"YYYY-MM-DD", false, "2024 Jan 5"},  {"YYYY/DD/MM", false, "2024 5 Jan"},
        {"YYYY-DD-MM", false, "2024 5 Jan"},  {"YYYY.DD.MM", false, "2024 5 Jan"},
        // The layers switch writes the day-first patterns with two blanks before the year.
        {"DD.MM.YYYY", true, "5 Jan  2024"},  {"MM-DD-YYYY", true, "Jan 5 2024"},
        // An unknown pattern gives day, month, year rather than nothing.
        {"", false, "5 Jan 2024"},            {"d MMM yyyy", true, "5 Jan 2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        // The bool is the layers-switch flag. Only the day-first patterns react to it, as the
        // DD.MM.YYYY and MM-DD-YYYY pair shows.
        const QString text = TideDateText(5, 1, 2024, QLatin1String(c.pattern), c.twoBlanks);
        EXPECT_EQ(text, QLatin1String(c.text));
        EXPECT_EQ(TideDateCaption(text, 5, 1, 2024), QStringLiteral("Date   : ") + QLatin1String(c.text) + " (Friday)");
    }
    // The load caption takes no pattern and always gives day, month, year here.
    EXPECT_EQ(TideLoadDateCaption(5, 1, 2024), QStringLiteral("Date   : 5 Jan 2024 (Friday)"));
}

class TideDaySteps : public ::testing::Test {
protected:
    // Sets the window's day and its day of the year to the same number, since a step is expected
    // to leave them equal. TideDay and TideMonth are left for StepTideDay to fill.
    void SetAt(int dayOfYear, int year)
    {
        window.TideWindowDay = int16_t(dayOfYear);
        window.TideDayOfYear = int16_t(dayOfYear);
        tideYear = int16_t(year);
    }
    TideWindowState window;
    ProgramState state;
    int16_t tideYear = 0;
};

TEST_F(TideDaySteps, CrossMonthAndYearEnds)
{
    struct Case {
        int direction, fromDay, fromYear;
        int day, month, year, dayOfYear;
    };
    // 2023 has 365 days, so +1 from day 365 reaches 1 Jan 2024, while 2024 first reaches day 366
    // (31 Dec). Day 59 +1 is 29 Feb in 2024 but 1 Mar in 2023. 2100 is a common year here, so day
    // 1 of 2101 steps back to day 365.
    const Case cases[] = {
        {+1, 365, 2023, 1, 1, 2024, 1},   {+1, 365, 2024, 31, 12, 2024, 366}, {+1, 366, 2024, 1, 1, 2025, 1},
        {-1, 1, 2025, 31, 12, 2024, 366}, {-1, 1, 2024, 31, 12, 2023, 365},   {+1, 59, 2024, 29, 2, 2024, 60},
        {+1, 59, 2023, 1, 3, 2023, 60},   {+1, 90, 2026, 1, 4, 2026, 91},     {-1, 1, 2101, 31, 12, 2100, 365},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " from " << c.fromDay << "/" << c.fromYear);
        SetAt(c.fromDay, c.fromYear);
        // Both the window and tideYear are changed in place. The returned bool is checked in the
        // next test.
        StepTideDay(c.direction, window, tideYear, state);
        EXPECT_EQ(window.TideDay, c.day);
        EXPECT_EQ(window.TideMonth, c.month);
        EXPECT_EQ(tideYear, c.year);
        EXPECT_EQ(window.TideDayOfYear, c.dayOfYear);
        EXPECT_EQ(window.TideWindowDay, c.dayOfYear);
    }
}

TEST_F(TideDaySteps, NoStepLeavesThePredictedYears)
{
    struct Case {
        int direction, fromDay, fromYear;
        bool taken;
    };
    // Only 1801 to 2099 are allowed. A refused step leaves the year and SelectedJulianDay
    // untouched. A taken step moves SelectedJulianDay by exactly the direction: for example, +1
    // from day 365 of 1800 lands on 1 Jan 1801 and is taken.
    const Case cases[] = {
        {+1, 365, 2099, false}, {+1, 364, 2099, true}, {-1, 1, 2099, true},
        {-1, 1, 1801, false},   {+1, 1, 1801, true},   {+1, 365, 1800, true}, // back into the years
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " from " << c.fromDay << "/" << c.fromYear);
        SetAt(c.fromDay, c.fromYear);
        // Set to 100 so that a one-day move, or none, shows in the check below.
        state.SelectedJulianDay = 100;
        EXPECT_EQ(StepTideDay(c.direction, window, tideYear, state), c.taken);
        // For these cases, a taken step always changes TideWindowDay away from its start.
        EXPECT_EQ(window.TideWindowDay != c.fromDay, c.taken);
        EXPECT_EQ(state.SelectedJulianDay, c.taken ? 100 + c.direction : 100);
        if (!c.taken) {
            EXPECT_EQ(tideYear, c.fromYear);
        }
    }
    EXPECT_EQ(PredictedYearsText(), QStringLiteral("Tides are predicted for the years 1801 to 2099."));
}

TEST_F(TideDaySteps, TenStepsEachWayReturnToTheSameInstant)
{
    // 25 Dec 2024 is day 360 of a 366-day year, so ten days on is 31 Dec plus four, that is 4 Jan
    // 2025 (day 4). The 13:47 time of day rides along on the Julian day.
    SetAt(360, 2024);
    state.SelectedJulianDay = JulianDay(25, 12, 2024, 13, 47, 0);
    state.SelectedYear = 2024;
    state.SelectedDayOfYear = 360;
    const double start = state.SelectedJulianDay;
    for (int i = 0; i < 10; ++i)
        StepTideDay(+1, window, tideYear, state);
    EXPECT_EQ(tideYear, 2025);
    EXPECT_EQ(window.TideDayOfYear, 4);
    EXPECT_DOUBLE_EQ(state.SelectedJulianDay, start + 10);
    for (int i = 0; i < 10; ++i)
        StepTideDay(-1, window, tideYear, state);
    // Exact equality: ten whole-day steps forward and ten back must give back the very same
    // double.
    EXPECT_EQ(state.SelectedJulianDay, start);
    EXPECT_EQ(window.TideDayOfYear, 360);
    EXPECT_EQ(tideYear, 2024);
    // The chart keeps its own date: its day of the year in its year.
    EXPECT_EQ(state.SelectedYear, 2024);
    EXPECT_EQ(state.SelectedDayOfYear, 360);
}

TEST_F(TideDaySteps, TheLayersSwitchRollsOnlyPastTheYearsEnd)
{
    struct Case {
        int day, year, newDay, newYear;
    };
    // A day number rolls to day 1 of the next year only once it passes that year's length: 366
    // rolls in 2023 but stays in 2024. 367 in 2024 goes to 1, not to 2.
    for (const Case &c : {Case{366, 2023, 1, 2024}, Case{366, 2024, 366, 2024}, Case{367, 2024, 1, 2025}}) {
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.year);
        window.TideDayOfYear = int16_t(c.day);
        tideYear = int16_t(c.year);
        RollTideDayOfYear(window, tideYear);
        EXPECT_EQ(window.TideDayOfYear, c.newDay);
        EXPECT_EQ(tideYear, c.newYear);
    }
}

TEST_F(TideDaySteps, LoadTakesThePredictionDateAndTheClocksJulianDay)
{
    // Day 90 of 2026 is 31 March (31+28+31). Because this selected date is set, the QDate passed
    // below is not used.
    state.SelectedYear = 2026;
    state.SelectedDayOfYear = 90;
    state.NowJulianDay = 2461130.25;
    state.SelectedJulianDay = 1;
    LoadTideWindowDate(window, tideYear, state, QDate(2030, 1, 1));
    EXPECT_EQ(window.TideDay, 31);
    EXPECT_EQ(window.TideMonth, 3);
    EXPECT_EQ(tideYear, 2026);
    EXPECT_EQ(window.TideDayOfYear, 90);
    EXPECT_EQ(window.TideWindowDay, 90);
    EXPECT_EQ(state.SelectedJulianDay, state.NowJulianDay);

    // A time the user fixed stays; a prediction date never set falls back to today.
    state = ProgramState{};
    // A value of -1 marks the time as fixed by the user. Because the default state has no selected
    // date, the given 3 Feb 2030 is used, which is day 31+3 = 34.
    state.TimeSetByUser = -1;
    state.SelectedJulianDay = 5;
    LoadTideWindowDate(window, tideYear, state, QDate(2030, 2, 3));
    EXPECT_EQ(state.SelectedJulianDay, 5);
    EXPECT_EQ(window.TideDay, 3);
    EXPECT_EQ(window.TideMonth, 2);
    EXPECT_EQ(tideYear, 2030);
    EXPECT_EQ(window.TideWindowDay, 34);
}

TEST_F(TideDaySteps, AChosenDateIsMidnightOfThatDay)
{
    state.SelectedJulianDay = JulianDay(1, 6, 2020, 15, 30, 0);
    state.SelectedYear = 2020;
    // 29 Feb 2024 is day 60. The Julian day drops its 15:30 to midnight, while the chart's
    // SelectedYear keeps 2020.
    ApplyChosenDate({29, 2, 2024}, window, tideYear, state);
    EXPECT_EQ(window.TideDay, 29);
    EXPECT_EQ(window.TideMonth, 2);
    EXPECT_EQ(tideYear, 2024);
    EXPECT_EQ(window.TideDayOfYear, 60);
    EXPECT_EQ(window.TideWindowDay, 60);
    EXPECT_EQ(state.SelectedJulianDay, JulianDay(29, 2, 2024, 0, 0, 0));
    EXPECT_EQ(state.SelectedYear, 2020);

    // The day and year are trimmed, the full month name is kept, and the parts follow the
    // pattern's order.
    EXPECT_EQ(ChosenDateText(" 5  ", "January", " 2024  ", "YYYY.DD.MM"), QStringLiteral("2024 5 January"));
    EXPECT_EQ(ChosenDateText(" 5  ", "January", " 2024  ", "MM/DD/YYYY"), QStringLiteral("January 5 2024"));
}

TEST(TideHours, DaysInMonthOffsetsAndTexts)
{
    // The Gregorian rule applies: 2000 is leap and 1900 is not. Month 13 gives zero.
    EXPECT_EQ(DaysInTideMonth(2, 2000), 29);
    EXPECT_EQ(DaysInTideMonth(2, 2024), 29);
    EXPECT_EQ(DaysInTideMonth(2, 1900), 28);
    EXPECT_EQ(DaysInTideMonth(2, 2023), 28);
    EXPECT_EQ(DaysInTideMonth(4, 2023), 30);
    EXPECT_EQ(DaysInTideMonth(12, 2023), 31);
    EXPECT_FALSE(DaysInTideMonth(13, 2023));

    struct Shift {
        double hour;
        int day, offset;
        double outHour;
        int outDay;
    };
    // The offset moves the hour and wraps it into the day, carrying the day by one either way. The
    // day is not brought back into the month, so it can be 0 or 32. An hour of 24 with no offset
    // becomes 0 of the next day.
    for (const Shift &s : {Shift{0.5, 1, -1, 23.5, 0}, Shift{23.5, 31, 1, 0.5, 32}, Shift{24, 5, 0, 0, 6},
                           Shift{12, 5, 3, 15, 5}}) {
        const ShiftedHour r = AddTimeOffset(s.hour, s.day, s.offset);
        EXPECT_DOUBLE_EQ(r.hour, s.outHour);
        EXPECT_EQ(r.day, s.outDay);
    }

    EXPECT_EQ(FormatHourLabel(7), QStringLiteral("07:00"));
    EXPECT_EQ(FormatHourLabel(12), QStringLiteral("12:00"));
    EXPECT_EQ(FormatHourLabel(0), QStringLiteral("00:00"));
    EXPECT_EQ(FormatHourLabel(24), QStringLiteral("24:00"));

    struct Hour {
        double hours;
        const char *text;
    };
    // Rounding is to the minute: 6.999 h is 6 h 59.94 min, so 07:00, and 23.995 h reaches 24:00,
    // which reads 00:00. float(1/6) is 0.16666667 h, which is 10 min.
    for (const Hour &h : {Hour{6.999, "07:00"}, Hour{23.995, "00:00"}, Hour{9.5, "09:30"}, Hour{-0.5, "-1:30"},
                          Hour{25.25, "25:15"}, Hour{float(1.0 / 6), "00:10"}, Hour{0, "00:00"}}) {
        EXPECT_EQ(FormatTideHour(h.hours), QLatin1String(h.text)) << h.hours;
    }
}

} // namespace
} // namespace velmora
