/*
 * Checks the chart window's time handling: reading typed times and dates, stepping the tide time
 * by half hours, running the course-over-ground animation, measuring cross-track error and
 * stepping the zoom. Each case starts from the records that ResetChartWindowRecords restores. It
 * drives the functions through the shared State(), ChartWindow(), RouteLegs() and CogTrack()
 * records, then reads those records back. Calendar facts come from Python's datetime and
 * rhumb-line distances from RhumbSolve, both run through test::RunOracle. Other cases compare
 * against small single-precision models written in the test itself.
 */
#include "core/Calendar.h"
#include "core/Navigation.h"
#include "mainwindow/ChartTime.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Numeric.h"

#include "ChartWindowTestSupport.h"
#include "TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <random>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Shared fixture; resetting the records before each case keeps legs, tracks or parked times left
// by one case from changing the next.
class ChartTimeTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetChartWindowRecords(); }
};

// Runs a Python script and returns its output lines split into fields.
QList<QList<QByteArray>> PythonLines(const char *script)
{
    QList<QList<QByteArray>> lines;
    // The script is passed to python3 with -c, so it runs without a file; its standard output is
    // what comes back.
    const auto output = test::RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
    // With no output the list stays empty, so callers fail their size assertions (more than 1100
    // lines, exactly 12) instead of looping over nothing.
    if (!output)
        return lines;
    for (const QByteArray &line : output->split('\n')) {
        // Blank lines are skipped, and simplified() collapses runs of spaces so that split(' ')
        // yields no empty fields and field indexes stay fixed.
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified().split(' '));
    }
    return lines;
}

// ---------------------------------------------------------------- date entry

TEST_F(ChartTimeTest, TypedTimesFollowTheFailureTable)
{
    // Hour and minute are only meaningful for Valid rows; the other rows carry zeros that are
    // never compared.
    struct Case {
        const char *text;
        TimeEntryCheck check;
        int hour, minute;
    };
    // The rows show the rule: a colon followed by two minute characters, where anything after
    // those two is ignored ("12:345" reads 12:34). An hour outside 0–23 or a minute outside 0–59
    // is OutOfRange, even when the hour has eleven digits or a sign.
    const Case cases[] = {
        {"9:05", TimeEntryCheck::Valid, 9, 5},
        {"09:05", TimeEntryCheck::Valid, 9, 5},
        {"  12:59 ", TimeEntryCheck::Valid, 12, 59},
        {"0:00", TimeEntryCheck::Valid, 0, 0},
        {"12:345", TimeEntryCheck::Valid, 12, 34}, // the minute is the two characters after ":"
        {"905", TimeEntryCheck::NotATime, 0, 0},
        {"9:5", TimeEntryCheck::NotATime, 0, 0}, // three characters
        {"", TimeEntryCheck::NotATime, 0, 0},
        {"12:60", TimeEntryCheck::OutOfRange, 0, 0},
        {"24:00", TimeEntryCheck::OutOfRange, 0, 0},
        {"99999999999:00", TimeEntryCheck::OutOfRange, 0, 0}, // no overflow, no throw
        {"-1:30", TimeEntryCheck::OutOfRange, 0, 0},          // pasted: no negative time of day
        {"1:-5", TimeEntryCheck::OutOfRange, 0, 0},
    };
    // SCOPED_TRACE tags each failure with the text being read, so one loop can report every row
    // separately.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TimeEntry entry = ReadEnteredTime(QString::fromLatin1(c.text));
        EXPECT_EQ(entry.check, c.check);
        // Hour and minute are checked only when the entry is accepted, because rejected rows have
        // nothing to compare.
        if (c.check == TimeEntryCheck::Valid) {
            EXPECT_EQ(entry.hour, c.hour);
            EXPECT_EQ(entry.minute, c.minute);
        }
    }
}

TEST_F(ChartTimeTest, EnteredDatesMustExist)
{
    struct Case {
        const char *day, *month, *year;
        bool valid;
    };
    // The rows show that day and year are trimmed. Month names match in full or as three letters
    // in any case, but "Janu" does not. Years run from 1801 to 2099, so 1800 and 2100 are refused.
    // Zero, negative and fractional days are refused, as are dates that do not exist, such as 29
    // Feb 2023 and 31 September.
    const Case cases[] = {
        {" 29  ", "February", " 2024  ", true}, {"29", "Feb", "2023", false},  {"31", "february", "2026", false},
        {"28", "FEB", "2026", true},            {"1", "jan", "1801", true},     {"31", "Dec", "2099", true},
        {"1", "Jan", "1800", false},            {"1", "Jan", "2100", false},    {"0", "Jan", "2026", false},
        {"1.5", "Jan", "2026", false},          {"12", "Janu", "2026", false},  {"", "March", "2026", false},
        {"-3", "March", "2026", false},         {"3", "March", "20260", false}, {"31", "September", "2026", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.day) + "|" + c.month + "|" + c.year);
        EXPECT_EQ(ReadEnteredDate(QString::fromLatin1(c.day), QString::fromLatin1(c.month), QString::fromLatin1(c.year))
                      .has_value(),
                  c.valid);
    }
}

// Day of year, weekday and the Julian day at midnight of the entered date from Python's calendar
// (its day ordinal plus 1721424.5 is the Julian day at midnight), over the whole range.
TEST_F(ChartTimeTest, EnteredDateAgainstPythonDatetime)
{
    // The script steps 97 days at a time from 1 Jan 1801 to 31 Dec 2099, which gives about 1126
    // dates, and adds three edge dates. The fields are day, month name, year, day of year, weekday
    // name, Julian day at midnight and month number.
    const auto lines = PythonLines(R"PY(
import datetime
d = datetime.date(1801, 1, 1)
extra = [datetime.date(2024, 2, 29), datetime.date(2000, 2, 29), datetime.date(2099, 12, 31)]
while d <= datetime.date(2099, 12, 31):
    extra.append(d)
    d += datetime.timedelta(days=97)
for d in extra:
    print(d.day, d.strftime("%B"), d.year, d.timetuple().tm_yday, d.strftime("%A"), "%.1f" % (d.toordinal() + 1721424.5), d.month)
)PY");
    // About 1129 lines are expected, so a much shorter output means the oracle failed and the
    // comparison would prove little.
    ASSERT_GT(lines.size(), 1100);
    int mismatches = 0;
    for (const QList<QByteArray> &f : lines) {
        const auto date = ReadEnteredDate(QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), QString::fromLatin1(f[2]));
        ASSERT_TRUE(date.has_value()) << f.join(' ').constData();
        // Each date starts from a fresh state, so every field read afterwards can only have come
        // from this entry.
        State() = ProgramState{};
        // The results flag is set beforehand so that the final check can show the date entry
        // leaves it untouched.
        State().RouteCalculatedFlag = 1;
        // Every date is entered with the same 9:05 time, so the time checks after the loop hold
        // for whichever date came last.
        ApplyEnteredTime(State(), ChartWindow(), *date, 9, 5, QStringLiteral("9:05"));
        const ProgramState &s = State();
        const bool same = s.SelectedDayOfYear == f[3].toInt() && s.SelectedYear == f[2].toInt()
                          && s.SelectedMonth == f[6].toInt() && s.SelectedDay == f[0].toInt()
                          && WeekdayName(*date) == QString::fromLatin1(f[4]) && s.SelectedJulianDay == f[5].toDouble();
        // Every mismatch is counted, but only the first five are printed, which keeps one
        // systematic error from flooding the log.
        if (!same && mismatches++ < 5)
            ADD_FAILURE() << f.join(' ').constData() << " gave day " << s.SelectedDayOfYear << " "
                          << WeekdayName(*date).toStdString() << " JD " << s.SelectedJulianDay;
    }
    EXPECT_EQ(mismatches, 0);
    // The time of day is stored as fractional hours: 9:05 is 9 + 5/60, about 9.0833.
    EXPECT_FLOAT_EQ(State().SelectedTimeOfDay, Single(9 + 5 / 60.0));
    // -1 marks the time as chosen by the user; ClockTick leaves the selected time alone while this
    // flag is set.
    EXPECT_EQ(State().TimeSetByUser, -1);
    EXPECT_EQ(State().RouteCalculatedFlag, 1); // the results flag is not the date entry's
    EXPECT_EQ(ChartWindow().SelectedTimeText, QStringLiteral("9:05"));
}

TEST_F(ChartTimeTest, EnteredTimeDropsTheCourseOverGroundButKeepsTheRoute)
{
    // The reset leaves one placeholder leg at index 0, so these two appends make legs 1 and 2 and
    // the size becomes 3.
    RouteLegs().append(RouteLeg{});
    RouteLegs().append(RouteLeg{});
    // A course-over-ground point count on leg 1 and a 41-point track stand in for earlier results
    // that entering a time must drop.
    RouteLegs()[1].CogPointCount = 40;
    CogTrack() = QList<CogPoint>(41);
    ApplyEnteredTime(State(), ChartWindow(), {12, 3, 2026}, 14, 30, QStringLiteral(" 14:30"));
    EXPECT_EQ(RouteLegs().size(), 3);
    EXPECT_EQ(RouteLegs()[1].CogPointCount, 0);
    // The track is cut back to one element rather than emptied.
    EXPECT_EQ(CogTrack().size(), 1);
    // The text is stored exactly as typed, leading space included.
    EXPECT_EQ(ChartWindow().SelectedTimeText, QStringLiteral(" 14:30"));
}

// ---------------------------------------------------------------- tide steps

QString Hhmm(float t)
{
    // Formats fractional hours as zero-padded HH:MM with the minutes rounded, e.g. 10.25 gives
    // "10:15". Comparing these strings lets float results match to the minute.
    return QStringLiteral("%1:%2").arg(int(t), 2, 10, QLatin1Char('0')).arg(int(std::lround((t - int(t)) * 60)), 2, 10,
                                                                             QLatin1Char('0'));
}

TEST_F(ChartTimeTest, TideStepsLandOnTheHalfHoursOfTheExamples)
{
    struct Case {
        float from;
        TideStep step;
        float to;
        bool dayChange;
    };
    // Forward goes to the next half hour after the time; back goes to the previous half hour
    // before it. Trace for back from 0:15: 0.25 - 0.5 is below zero, so the time wraps to 23:30
    // and the day changes. Forward from 23:30 reaches 24:00, which becomes 0:00 on the next day.
    const Case cases[] = {
        {10.0f, TideStep::Forward, 10.5f, false},   {10.25f, TideStep::Forward, 10.5f, false},
        {10.5f, TideStep::Forward, 11.0f, false},   {10.75f, TideStep::Forward, 11.0f, false},
        {23.5f, TideStep::Forward, 0.0f, true},     {10.0f, TideStep::Back, 9.5f, false},
        {10.25f, TideStep::Back, 9.5f, false},      {10.5f, TideStep::Back, 10.0f, false},
        {10.75f, TideStep::Back, 10.0f, false},     {0.75f, TideStep::Back, 0.0f, false},
        {0.5f, TideStep::Back, 0.0f, false},        {0.25f, TideStep::Back, 23.5f, true},
        {0.0f, TideStep::Back, 23.5f, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Hhmm(c.from).toStdString() + (c.step == TideStep::Forward ? " >>" : " <<"));
        ProgramState &s = State();
        s = ProgramState{};
        s.SelectedYear = 2026;
        s.SelectedDayOfYear = 100;
        s.SelectedTimeOfDay = c.from;
        // The time is already user-set, so the step starts from the given time instead of taking
        // the clock; that is why a null QDateTime can be passed.
        s.TimeSetByUser = -1;
        // SavedTime is cleared so that nothing parked by an earlier row affects this one.
        ChartWindow().SavedTime = {};
        // StepTideTime returns true when the step crossed midnight.
        EXPECT_EQ(StepTideTime(s, ChartWindow().SavedTime, c.step, QDateTime()), c.dayChange);
        EXPECT_EQ(Hhmm(s.SelectedTimeOfDay), Hhmm(c.to));
        // A crossing moves the day of year by one: 100 becomes 101 forward or 99 back.
        EXPECT_EQ(s.SelectedDayOfYear, c.dayChange ? (c.step == TideStep::Forward ? 101 : 99) : 100);
        // Every step turns the course-over-ground track display on (-1).
        EXPECT_EQ(s.ShowCogTrack, -1);
    }
}

// Every minute of the day against the rule as the Part sums it up, in single precision: forward
// is t + 0.5 rounded down to the half hour, back is t - 0.5 plus 3.6 seconds rounded down.
TEST_F(ChartTimeTest, TideStepsOfEveryMinuteMatchAFloatModel)
{
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // Builds each minute as fractional hours in float precision, e.g. minute 605 is 10 + 5/60.
        const float t = Single(minute / 60 + (minute % 60) / 60.0);
        for (const TideStep step : {TideStep::Forward, TideStep::Back}) {
            // Forward adds half an hour and rounds down to the half hour. Back subtracts half an
            // hour, adds 0.001 h (3.6 s) and rounds down. Trace back from 10:30: 10.5 - 0.5 +
            // 0.001 = 10.001, doubled 20.002, floored 20, so 10:00.
            float expected = step == TideStep::Forward ? std::floor((t + 0.5f) * 2.0f) / 2.0f
                                                       : std::floor((double(t) - 0.5 + 0.001) * 2.0) / 2.0;
            // Results at or past 24:00 wrap to midnight, and negative ones wrap to 23:30; the
            // change of day itself is tested elsewhere.
            if (expected >= 24.0f)
                expected = 0;
            if (expected < 0)
                expected = 23.5f;
            State() = ProgramState{};
            State().SelectedYear = 2026;
            State().SelectedDayOfYear = 150;
            State().SelectedTimeOfDay = t;
            State().TimeSetByUser = -1;
            StepTideTime(State(), ChartWindow().SavedTime, step, QDateTime());
            // Exact float equality, which stops at the first minute that differs from the model.
            ASSERT_EQ(State().SelectedTimeOfDay, expected) << "minute " << minute << (step == TideStep::Forward ? " >>" : " <<");
        }
    }
}

// Midnight crossings at year ends and around 29 February: the date of the step's result from
// Python's datetime (a half-hour step of the same moment).
TEST_F(ChartTimeTest, TideStepsCrossYearEndsAndLeapDaysAsTheCalendarDoes)
{
    // Each tuple is a start date, a time and a direction. A back step adds 3.6 s before truncating
    // to the half hour, mirroring the model above. Every case crosses midnight, including leap
    // 2000, non-leap 2023 and 2100, and two year ends. For example, back from 00:15 on 1 Jan 2026
    // gives 23:45 plus 3.6 s, truncated to 23:30 on 31 Dec 2025.
    const auto lines = PythonLines(R"PY(
import datetime
cases = [(2025,12,31,23,30,1), (2025,12,31,23,45,1), (2026,1,1,0,15,-1), (2026,1,1,0,0,-1),
         (2024,2,28,23,30,1), (2024,3,1,0,0,-1), (2023,2,28,23,30,1), (2023,3,1,0,15,-1),
         (2024,12,31,23,30,1), (2025,1,1,0,0,-1), (2000,2,29,23,45,1), (2100,3,1,0,0,-1)]
for y, m, d, hh, mm, sign in cases:
    t = datetime.datetime(y, m, d, hh, mm) + sign * datetime.timedelta(minutes=30)
    if sign < 0:
        t += datetime.timedelta(seconds=3.6)
    t = t.replace(minute=30 if t.minute >= 30 else 0, second=0, microsecond=0)
    start = datetime.date(y, m, d)
    print(start.timetuple().tm_yday, y, hh, mm, sign, t.timetuple().tm_yday, t.year, t.day, t.month, t.hour, t.minute)
)PY");
    ASSERT_EQ(lines.size(), 12);
    for (const QList<QByteArray> &f : lines) {
        SCOPED_TRACE(f.join(' ').toStdString());
        ProgramState &s = State();
        s = ProgramState{};
        // Only day of year and year are set, so day and month must be worked out by StepTideTime
        // from the new day of year.
        s.SelectedDayOfYear = int16_t(f[0].toInt());
        s.SelectedYear = int16_t(f[1].toInt());
        s.SelectedTimeOfDay = Single(f[2].toInt() + f[3].toInt() / 60.0);
        s.TimeSetByUser = -1;
        ChartWindow().SavedTime = {};
        // Every case crosses midnight, so the return value must be true each time.
        EXPECT_TRUE(StepTideTime(s, ChartWindow().SavedTime, f[4].toInt() > 0 ? TideStep::Forward : TideStep::Back,
                                 QDateTime()));
        EXPECT_EQ(s.SelectedDayOfYear, f[5].toInt());
        EXPECT_EQ(s.SelectedYear, f[6].toInt());
        EXPECT_EQ(s.SelectedDay, f[7].toInt());
        EXPECT_EQ(s.SelectedMonth, f[8].toInt());
        // The result time is compared as float hours rebuilt from Python's hour and minute.
        EXPECT_FLOAT_EQ(s.SelectedTimeOfDay, Single(f[9].toInt() + f[10].toInt() / 60.0));
    }
}

TEST_F(ChartTimeTest, FirstTideStepTakesTheClockAndParksTheTimeOnce)
{
    // The state comes straight from the reset, so TimeSetByUser is not set and the first step must
    // take its time from the clock.
    ProgramState &s = State();
    s.SelectedYear = 2026;
    s.SelectedDayOfYear = 66; // 7 March, as the clock last captured it
    s.SelectedTimeOfDay = 13.0f;
    // The clock reads 8 March, but only its time of day is used; the selected day stays at 66.
    const QDateTime now(QDate(2026, 3, 8), QTime(14, 7, 50));
    StepTideTime(s, ChartWindow().SavedTime, TideStep::Forward, now);
    // 14:07 stepped forward becomes 14:30.
    EXPECT_FLOAT_EQ(s.SelectedTimeOfDay, 14.5f); // 14:07 of the clock, on the date last captured
    EXPECT_EQ(s.SelectedDayOfYear, 66);
    EXPECT_EQ(s.TimeSetByUser, -1);
    // The parked copy holds the clock time before the step (14:07, not 14:30), the day and month
    // it was taken on, and UserSetTime 0 because the time was not user-set before.
    const SavedPredictionTime parked = ChartWindow().SavedTime;
    EXPECT_EQ(parked.TimeSaved, -1);
    EXPECT_EQ(parked.UserSetTime, 0);
    EXPECT_FLOAT_EQ(parked.TimeOfDay, Single(14 + 7 / 60.0));
    EXPECT_EQ(parked.DayOfYear, 66);
    EXPECT_EQ(parked.Month, 3);
    // A second step moves the time but keeps the parked copy.
    StepTideTime(s, ChartWindow().SavedTime, TideStep::Back, now);
    EXPECT_FLOAT_EQ(s.SelectedTimeOfDay, 14.0f);
    EXPECT_EQ(ChartWindow().SavedTime, parked);
}

// ---------------------------------------------------------------- animation

QList<CogPoint> Track(int points)
{
    // Point i is at latitude 50.5 + 0.01·i and time 10 + 0.25·i hours on day 70 of 2026, which is
    // 11 March. So point 10 falls at 12:30.
    QList<CogPoint> track;
    for (int i = 0; i < points; ++i)
        track.append(CogPoint{50.5f + i * 0.01f, -1.3f, Single(10 + i * 0.25), 70, 2026});
    return track;
}

TEST_F(ChartTimeTest, ForwardShowsEveryThirdPointToTheLastThenEnds)
{
    // The 10 passed to the start functions is the index of the last point.
    const QList<CogPoint> track = Track(11); // points 0 to 10
    ProgramState &s = State();
    s.SelectedTimeOfDay = 8.0f;
    s.SelectedDayOfYear = 60;
    s.SelectedYear = 2026;
    // Forward steps three points per tick and is clamped at the last point; the tick after that
    // reports the end.
    StartAnimationForward(s, 10);
    QList<int> shown;
    // Ten ticks is a bound well above the four shown ticks; the loop stops on ended.
    for (int tick = 0; tick < 10; ++tick) {
        const AnimationTick t = StepAnimation(s, ChartWindow(), track, RouteLegs());
        if (t.ended)
            break;
        ASSERT_TRUE(t.shown);
        shown << s.CogAnimationStep;
    }
    EXPECT_EQ(shown, QList<int>({3, 6, 9, 10}));
    // The last tick shows point 10, but the trace ends at 12:30 on 11 March, the time and date of
    // that point.
    EXPECT_EQ(s.AnimationStep, 10);
    // The last point's time and date, user-set; the time before the run is parked.
    EXPECT_FLOAT_EQ(s.SelectedTimeOfDay, 12.5f);
    EXPECT_EQ(s.SelectedDayOfYear, 70);
    EXPECT_EQ(s.SelectedDay, 11);
    EXPECT_EQ(s.SelectedMonth, 3);
    EXPECT_EQ(s.TimeSetByUser, -1);
    EXPECT_EQ(s.CogLabelText, QStringLiteral("ETA : 12:30  11 Mar"));
    // The time before the run (8:00) is parked so that leaving the animation can restore it.
    EXPECT_FLOAT_EQ(ChartWindow().SavedTime.TimeOfDay, 8.0f);
    EXPECT_EQ(ChartWindow().TideWindowYear, 2026);

    // Forward after a finished run starts again from the first point; Reverse goes back from the last.
    StartAnimationForward(s, 10);
    // After a finished run, Forward restarts from point 0.
    EXPECT_EQ(s.AnimationStep, 0);
    s.AnimationStep = 10;
    StartAnimationReverse(s, 10);
    // Reverse started at the last point stays there, so its first tick counts back from 10.
    EXPECT_EQ(s.AnimationStep, 10);
}

TEST_F(ChartTimeTest, ReverseFromIdleEndsAtPointZeroAndExitRestoresTheParkedTime)
{
    const QList<CogPoint> track = Track(11);
    ProgramState &s = State();
    s.SelectedTimeOfDay = 8.0f;
    s.SelectedDayOfYear = 60;
    s.SelectedYear = 2026;
    s.TimeSetByUser = 0;
    // Reverse from idle starts at the last point and steps back three at a time: 7, 4, 1, then
    // clamped to 0.
    StartAnimationReverse(s, 10);
    QList<int> shown;
    QString lastStatus;
    while (true) {
        const AnimationTick t = StepAnimation(s, ChartWindow(), track, RouteLegs());
        if (t.ended)
            break;
        shown << s.CogAnimationStep;
        lastStatus = t.statusText;
    }
    EXPECT_EQ(shown, QList<int>({7, 4, 1, 0}));
    // No route (upper bound 0, not 1): the label ends with the empty cross-track error.
    EXPECT_EQ(lastStatus, QStringLiteral("ETA : 10:00 : Cross Track Error = "));
    EXPECT_EQ(s.CogAnimationStep, 0); // no marker at point 0

    // The two numbers are stored as the window's last wind speed and direction.
    ExitAnimation(s, ChartWindow(), 14.0f, 292.0f);
    EXPECT_EQ(s.AnimationPaused, 0);
    EXPECT_EQ(s.AnimationDirection, 0);
    // The parked 8:00 on day 60 (1 March 2026) comes back.
    EXPECT_FLOAT_EQ(s.SelectedTimeOfDay, 8.0f);
    EXPECT_EQ(s.SelectedDayOfYear, 60);
    EXPECT_EQ(s.SelectedDay, 1);
    EXPECT_EQ(s.SelectedMonth, 3);
    EXPECT_EQ(s.TimeSetByUser, 0); // started in realtime: the clock resumes
    // The parked copy is marked as no longer held.
    EXPECT_EQ(ChartWindow().SavedTime.TimeSaved, 0);
    EXPECT_FLOAT_EQ(ChartWindow().LastWindSpeed, 14.0f);
    EXPECT_FLOAT_EQ(ChartWindow().LastWindDirection, 292.0f);

    // Ticks do nothing once the animation has been left.
    EXPECT_FALSE(StepAnimation(s, ChartWindow(), track, RouteLegs()).shown);
}

TEST_F(ChartTimeTest, PauseBeforeStartMovesNothingAndOneLegGivesNoCrossTrackValue)
{
    const QList<CogPoint> track = Track(11);
    State().AnimationPaused = -1; // Pause sets only the active flag
    EXPECT_FALSE(StepAnimation(State(), ChartWindow(), track, RouteLegs()).shown);

    // The route has a placeholder, leg 1 running due north from 50.5,-1.3 to 50.6,-1.3, and leg 2
    // with only a start. So there is one real leg.
    RouteLegs().append(RouteLeg{});
    RouteLegs().append(RouteLeg{});
    RouteLegs()[1].StartLat = 50.5f;
    RouteLegs()[1].StartLon = -1.3f;
    RouteLegs()[1].DestLat = 50.6f;
    RouteLegs()[1].DestLon = -1.3f;
    RouteLegs()[2].StartLat = 50.6f;
    RouteLegs()[2].StartLon = -1.3f;
    StartAnimationReverse(State(), 10);
    // The first reverse tick shows point 7: 10 + 7·0.25 = 11.75, i.e. 11:45 on 11 March.
    const AnimationTick t = StepAnimation(State(), ChartWindow(), track, RouteLegs());
    ASSERT_TRUE(t.shown);
    // With one leg the cross-track value is left blank, as the label shows.
    EXPECT_EQ(State().CogLabelText, QStringLiteral("ETA : 11:45  11 Mar: Cross Track Error = "));
}

// Cross-track distances against RhumbSolve on the nautical sphere (one minute of arc is one
// nautical mile): its distance and azimuth from each leg's start, and the leg's azimuth, give the
// distance off each leg. Mid-latitude sailing agrees with the rhumb line to well under 0.1 % on
// legs of this length, and the sine of the bearing difference magnifies that little; 0.5 % plus
// 0.001 nm is allowed.
TEST_F(ChartTimeTest, CrossTrackErrorAgreesWithRhumbSolve)
{
    // A fixed seed keeps the 150 generated routes the same on every run.
    std::mt19937 random(119);
    // Latitudes stay within 55° and longitudes within 170°, and points move at most 0.3° per step,
    // which keeps legs short and away from the poles and the 180° meridian.
    std::uniform_real_distribution<double> lat(-55, 55), lon(-170, 170), step(-0.3, 0.3);
    QByteArray input;
    struct Case {
        QList<RouteLeg> legs;
        float lat, lon;
    };
    QList<Case> cases;
    for (int n = 0; n < 150; ++n) {
        Case c;
        // Index 0 is the placeholder leg, matching the layout the program uses.
        c.legs.append(RouteLeg{});
        float la = Single(lat(random)), lo = Single(lon(random));
        // Routes have 3, 4 or 5 points in turn, i.e. 2 to 4 legs.
        const int points = 3 + n % 3;
        for (int p = 0; p < points; ++p) {
            RouteLeg leg;
            leg.StartLat = la;
            leg.StartLon = lo;
            c.legs.append(leg);
            la = Single(la + step(random));
            lo = Single(lo + step(random));
        }
        // Each leg's destination is the next point's start; the last point starts no leg and gets
        // no destination.
        for (int i = 1; i + 1 < c.legs.size(); ++i) {
            c.legs[i].DestLat = c.legs[i + 1].StartLat;
            c.legs[i].DestLon = c.legs[i + 1].StartLon;
        }
        // The position lies within 0.3° of the route's first point.
        c.lat = Single(c.legs[1].StartLat + step(random));
        c.lon = Single(c.legs[1].StartLon + step(random));
        // Each leg writes two inverse problems: start to destination (the leg's azimuth), then
        // start to the position (azimuth and distance).
        for (int i = 1; i + 1 < c.legs.size(); ++i) {
            const RouteLeg &leg = c.legs[i];
            // Nine significant digits are enough to carry a float's exact value through the text.
            const auto text = [](float v) { return QByteArray::number(double(v), 'g', 9); };
            input += text(leg.StartLat) + ' ' + text(leg.StartLon) + ' ' + text(leg.DestLat) + ' ' + text(leg.DestLon) + '\n';
            input += text(leg.StartLat) + ' ' + text(leg.StartLon) + ' ' + text(c.lat) + ' ' + text(c.lon) + '\n';
        }
        cases.append(c);
    }
    // -e sets the equatorial radius and flattening, and flattening 0 makes a sphere. -i reads each
    // line as lat1 lon1 lat2 lon2 and prints the azimuth and distance in metres.
    const auto output = test::RunOracle(QStringLiteral("RhumbSolve"),
                                        {QStringLiteral("-e"), QStringLiteral("6366707.02"), QStringLiteral("0"),
                                         QStringLiteral("-i")},
                                        input);
    ASSERT_TRUE(output.has_value());
    QList<QList<QByteArray>> lines;
    for (const QByteArray &line : output->split('\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified().split(' '));
    int next = 0;
    for (Case &c : cases) {
        // 9999 is a starting value far above any offset here; each leg can only lower it.
        double expected = 9999;
        for (int i = 1; i + 1 < c.legs.size(); ++i) {
            const double legAzimuth = lines[next][0].toDouble();
            const double azimuth = lines[next + 1][0].toDouble();
            // Metres become nautical miles at 1852 m each.
            const double miles = lines[next + 1][1].toDouble() / 1852.0;
            next += 2;
            // The offset from a leg is the distance to the position times the sine of the angle
            // between the leg's azimuth and the position's azimuth. The expected value is the
            // smallest offset over all legs.
            expected = std::min(expected, std::abs(miles * std::sin((legAzimuth - azimuth) * M_PI / 180)));
        }
        const std::optional<float> error = CrossTrackError(c.legs, c.lat, c.lon);
        ASSERT_TRUE(error.has_value());
        // The tolerance is 0.5 % plus 0.001 nm; for a 2 nm offset that is 0.011 nm.
        EXPECT_NEAR(*error, expected, 0.005 * expected + 0.001) << c.lat << "," << c.lon;
    }
}

// ---------------------------------------------------------------- zoom steps

// The zoom tables of the keys and the buttons, and a single-precision model of the steps over
// every zoom from 0.05 to 3.0 in steps of 0.01: the sum is held as a float, then rounded to tenths
// with halves to even.
TEST_F(ChartTimeTest, ZoomStepsFollowTheTablesAndAFloatModel)
{
    // Zooming in adds 0.25 up to 1.0 and 0.5 above, is capped at 2.5 and is rounded to tenths. For
    // example, 1.0 + 0.25 = 1.25 is an exact tie that rounds to even, giving 1.2; 1.2 + 0.5 = 1.7.
    const std::pair<float, float> in[] = {{1.0f, 1.2f}, {1.2f, 1.7f}, {1.7f, 2.2f}, {2.2f, 2.5f}, {2.5f, 2.5f},
                                          {0.5f, 0.8f}, {0.8f, 1.0f}, {0.1f, 0.3f}};
    for (const auto &[from, to] : in)
        EXPECT_FLOAT_EQ(ZoomInStep(from), to) << "in from " << from;
    // The button zooms out by 0.5 above 1.0 and otherwise by 0.25 with a floor of 0.1. So 1.0
    // gives 0.75, rounded to 0.8; 0.2 gives 0.1; 3.0 gives 2.5.
    const std::pair<float, float> out[] = {{1.0f, 0.8f}, {0.8f, 0.6f}, {0.6f, 0.4f}, {0.4f, 0.2f}, {0.2f, 0.1f},
                                           {0.1f, 0.1f}, {1.2f, 0.7f}, {3.0f, 2.5f}, {0.25f, 0.1f}, {0.34f, 0.1f}};
    for (const auto &[from, to] : out)
        EXPECT_FLOAT_EQ(ZoomOutButtonStep(from), to) << "button out from " << from;

    // Rounds the float sum to tenths in double precision; an exact .5 goes to the even tenth, e.g.
    // 12.5 tenths becomes 12.
    const auto tenths = [](float z) {
        const double n = double(z) * 10.0;
        double r = std::floor(n + 0.5);
        if (r - n == 0.5 && std::fmod(r, 2.0) != 0)
            r -= 1;
        return float(r / 10.0);
    };
    // Every zoom from 0.05 to 3.00 in hundredths is checked against the model in both directions.
    for (int k = 5; k <= 300; ++k) {
        const float z = Single(k / 100.0);
        float up = z <= 1.0f ? z + 0.25f : z + 0.5f;
        // The cap of 2.5 applies to both steps, which is why zooming out from 3.0 lands on 2.5.
        up = std::min(up, 2.5f);
        float down = z > 1.0f ? z - 0.5f : std::max(z - 0.25f, 0.1f);
        down = std::min(down, 2.5f);
        ASSERT_EQ(ZoomInStep(z), tenths(up)) << z;
        ASSERT_EQ(ZoomOutButtonStep(z), tenths(down)) << z;
    }
}

} // namespace
