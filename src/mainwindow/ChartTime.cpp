/*
 * Keeps the prediction time in ProgramState: reading and applying a typed time, stepping by half
 * hours, moving the date across year ends, and animating along the course-over-ground track. Flags
 * follow the -1 for set, 0 for clear convention. Tide stepping and animation first park the user's
 * time with ParkPredictionTime, which saves only while TimeSaved is clear. The parked time is
 * therefore the one from before the first step, and ExitAnimation restores it and clears the flag.
 * SetDayAndMonth follows any change of day of year, so the day and month fields stay in step with
 * it.
 */
#include "mainwindow/ChartTime.h"

#include "core/Navigation.h"
#include "core/PositionText.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The number a text begins with, as the time box gives it: digits only, so a sign or anything
// else stops the number (an empty text is 0).
std::optional<int> DigitsAtStart(QStringView text, int maxDigits)
{
    // Examples: "12x" gives 12, "" gives 0, "ab" gives 0, "-5" gives no value, and with a limit of
    // 6 "1234567" gives 123456.
    int value = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (digits == maxDigits || c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        ++digits;
    }
    // A leading sign would make a negative number of it: no time of day.
    if (digits == 0 && !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')))
        return std::nullopt;
    return value;
}

// The date of a day of the year, written into the prediction time's day and month.
void SetDayAndMonth(ProgramState &state, int16_t dayOfYear, int16_t year, QString *abbreviation = nullptr)
{
    QString month;
    // Fills the selected day and month number and the month abbreviation for the given day of
    // year.
    DayOfYearToDate(dayOfYear, year, state.SelectedDay, month, state.SelectedMonth);
    if (abbreviation)
        *abbreviation = month;
}

} // namespace

void MovePredictionDate(ProgramState &state, int days)
{
    // The loops carry over as many years as needed. Day 365 of a 365-day year plus 1 becomes day 1
    // of the next year; day 1 minus 1 becomes the last day of the previous year.
    int day = state.SelectedDayOfYear + days;
    int year = state.SelectedYear;
    while (day < 1) {
        --year;
        day += DaysInYear(year);
    }
    while (day > DaysInYear(year)) {
        day -= DaysInYear(year);
        ++year;
    }
    state.SelectedDayOfYear = int16_t(day);
    state.SelectedYear = int16_t(year);
}

namespace {

void ShowTrackPoint(ProgramState &state, const CogPoint &point, QString &abbreviation)
{
    SetDayAndMonth(state, point.DayOfYear, point.Year, &abbreviation);
    // Marking the time as user set keeps StepTideTime from replacing it with the clock.
    state.TimeSetByUser = -1;
    state.SelectedTimeOfDay = point.TimeOfDay;
    state.SelectedYear = point.Year;
    state.SelectedDayOfYear = point.DayOfYear;
}

} // namespace

TimeEntry ReadEnteredTime(const QString &text)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    // Without a colon, or with fewer than 4 characters, the default TimeEntry comes back.
    if (colon < 0 || t.size() < 4)
        return {};
    // Up to 6 hour digits are read, and only the first two characters after the colon for minutes.
    // "7:30" gives 7 and 30, "12:5" gives minute 5, and "24:00" or "+1:30" are out of range.
    const std::optional<int> hour = DigitsAtStart(QStringView(t).left(colon), 6);
    const std::optional<int> minute = DigitsAtStart(QStringView(t).mid(colon + 1, 2), 2);
    if (!hour || !minute || *hour >= 24 || *minute >= 60)
        return {TimeEntryCheck::OutOfRange, 0, 0};
    return {TimeEntryCheck::Valid, *hour, *minute};
}

void ApplyEnteredTime(ProgramState &state, ChartWindowState &window, const CalendarDate &date, int hour, int minute,
                      const QString &timeText)
{
    state.SelectedYear = date.year;
    state.SelectedDayOfYear = int16_t(QDate(date.year, date.month, date.day).dayOfYear());
    state.SelectedMonth = date.month;
    state.TimeSetByUser = -1;
    // Stored as a fraction of an hour: 7:30 becomes 7.5.
    state.SelectedTimeOfDay = Single(hour + minute / 60.0);
    state.SelectedDay = date.day;
    window.SelectedTimeText = timeText;
    DiscardCourseOverGround();
    // The Julian day is taken at midnight of the entered date.
    state.SelectedJulianDay = JulianDay(date.day, date.month, date.year, 0, 0, 0);
}

void ParkPredictionTime(const ProgramState &state, SavedPredictionTime &saved)
{
    // Already parked: the earlier saved time is kept, so repeated steps never overwrite it.
    if (saved.TimeSaved)
        return;
    saved.TimeSaved = -1;
    saved.UserSetTime = state.TimeSetByUser;
    saved.Year = state.SelectedYear;
    saved.DayOfYear = state.SelectedDayOfYear;
    saved.TimeOfDay = state.SelectedTimeOfDay;
    saved.Day = state.SelectedDay;
}

bool StepTideTime(ProgramState &state, SavedPredictionTime &saved, TideStep step, const QDateTime &now)
{
    state.ShowCogTrack = -1;
    // While the time is not user set, stepping starts from the clock's present hour and minute.
    if (!state.TimeSetByUser) {
        const QTime clock = now.time();
        state.SelectedTimeOfDay = Single(clock.hour() + clock.minute() / 60.0);
    }
    if (!saved.TimeSaved) {
        ParkPredictionTime(state, saved);
        SetDayAndMonth(state, saved.DayOfYear, saved.Year);
        saved.Month = state.SelectedMonth;
    }
    state.TimeSetByUser = -1;

    float t = state.SelectedTimeOfDay;
    bool dateChanged = false;
    if (step == TideStep::Forward) {
        const float whole = std::floor(t);
        // Forward goes to the next half hour: 7.2 gives 7.5, 7.5 gives 8.0, and 23.6 reaches 24,
        // which moves to the next day at 0.
        t = t - whole < 0.5f ? whole + 0.5f : whole + 1.0f;
        if (t >= 24.0f) {
            MovePredictionDate(state, 1);
            t = 0;
            dateChanged = true;
        }
    } else {
        // Backward goes to the previous half hour: 7.7 gives 7.0, 8.0 gives 7.5, 0.5 gives 0, and
        // 0.3 falls below 0, which moves to the previous day at 23.5.
        const float v = t - 0.5f;
        if (v < 0) {
            MovePredictionDate(state, -1);
            t = 23.5f;
            dateChanged = true;
        } else {
            // 3.6 seconds are added before the fraction is taken, so a time a hair below a
            // half hour still lands on it.
            const float whole = std::floor(v);
            t = double(v) + 0.001 - whole >= 0.5 ? whole + 0.5f : whole;
        }
    }
    state.SelectedTimeOfDay = t;
    // The date may have moved, so day and month are worked out again.
    SetDayAndMonth(state, state.SelectedDayOfYear, state.SelectedYear);
    return dateChanged;
}

void StartAnimationForward(ProgramState &state, int trackUpper)
{
    state.AnimationPaused = -1;
    state.AnimationDirection = 1;
    // A step that is negative or at or past the last point restarts from 0.
    if (state.AnimationStep < 0 || state.AnimationStep >= trackUpper)
        state.AnimationStep = 0;
}

void StartAnimationReverse(ProgramState &state, int trackUpper)
{
    state.AnimationPaused = -1;
    // Reverse from point 0 jumps to the last point.
    if (state.AnimationStep == 0)
        state.AnimationStep = int16_t(std::max(0, trackUpper));
    state.AnimationDirection = 2;
}

AnimationTick StepAnimation(ProgramState &state, ChartWindowState &window, const QList<CogPoint> &track,
                            QList<RouteLeg> &legs)
{
    AnimationTick tick;
    const int upper = int(track.size()) - 1;
    // A tick with nothing set comes back while AnimationPaused is 0, for an empty track, or for a
    // direction other than 1 or 2.
    if (!state.AnimationPaused || upper < 0)
        return tick;
    const bool forward = state.AnimationDirection == 1;
    if (!forward && state.AnimationDirection != 2)
        return tick;
    // At the end, the step is pinned there and the tick reports ended with nothing shown.
    if (forward ? state.AnimationStep >= upper : state.AnimationStep <= 0) {
        state.AnimationStep = int16_t(forward ? upper : 0);
        tick.ended = true;
        return tick;
    }
    // Moves three points, clamped. With 10 points (upper 9), step 6 becomes 9 and is shown; the
    // next call finds 9 and ends.
    state.AnimationStep = int16_t(forward ? std::min(state.AnimationStep + 3, upper) : std::max(state.AnimationStep - 3, 0));
    state.CogAnimationStep = state.AnimationStep;

    // The user's time is parked so ExitAnimation can bring it back.
    ParkPredictionTime(state, window.SavedTime);
    window.TideWindowYear = state.SelectedYear;
    const CogPoint &point = track[state.AnimationStep];
    QString crossTrack;
    // Cross-track error is worked out only in reverse, with at least one leg and more than two
    // track points.
    if (!forward && legs.size() - 1 > 0 && upper > 1) {
        if (const std::optional<float> error = CrossTrackError(legs, point.Lat, point.Lon))
            crossTrack = FormatFixed(*error, 1, 2) + QStringLiteral(" nm");
    }

    QString month;
    ShowTrackPoint(state, point, month);
    const QString time = HoursToHHMM(point.TimeOfDay);
    state.CogLabelText = QStringLiteral("ETA : ") + time + QStringLiteral("  ") + QString::number(state.SelectedDay)
                         + QLatin1Char(' ') + month;
    tick.statusText = QStringLiteral("ETA : ") + time;
    // Added unless the route has exactly one leg. The error text stays empty when none could be
    // measured.
    if (!forward && legs.size() - 1 != 1) {
        state.CogLabelText += QStringLiteral(": Cross Track Error = ") + crossTrack;
        tick.statusText += QStringLiteral(" : Cross Track Error = ") + crossTrack;
    }
    tick.shown = true;
    return tick;
}

void ExitAnimation(ProgramState &state, ChartWindowState &window, float enteredWindSpeed, float enteredWindDirection)
{
    state.AnimationPaused = 0;
    state.AnimationStep = 0;
    state.AnimationDirection = 0;
    SavedPredictionTime &saved = window.SavedTime;
    state.TimeSetByUser = saved.UserSetTime;
    state.SelectedDayOfYear = saved.DayOfYear;
    state.SelectedYear = saved.Year;
    state.SelectedTimeOfDay = saved.TimeOfDay;
    state.SelectedDay = saved.Day;
    state.CogAnimationStep = 0;
    // Clearing TimeSaved lets the next park capture a fresh time.
    saved.TimeSaved = 0;
    SetDayAndMonth(state, saved.DayOfYear, saved.Year);
    saved.Month = state.SelectedMonth;
    // The last-wind fallback goes back to the entered wind.
    window.LastWindSpeed = enteredWindSpeed;
    window.LastWindDirection = enteredWindDirection;
}

std::optional<float> CrossTrackError(QList<RouteLeg> &legs, float lat, float lon)
{
    float best = 9999.0f;
    int measured = 0;
    for (int i = 1; i < legs.size(); ++i) {
        RouteLeg &leg = legs[i];
        // Legs whose start or end latitude is 0 are skipped.
        if (leg.StartLat == 0 || leg.DestLat == 0)
            continue;
        // Each measured leg's bearing is rewritten here as a side effect.
        leg.LegBearing = RangeBearing(leg.StartLat, leg.StartLon, leg.DestLat, leg.DestLon).bearing;
        const RangeAndBearing to = RangeBearing(leg.StartLat, leg.StartLon, lat, lon);
        // Distance from the leg start times the sine of the bearing difference: 2 nm at 30 degrees
        // off the leg gives 1 nm.
        const float off = std::fabs(to.distance * std::sin(std::fabs(leg.LegBearing - to.bearing) * 0.017453293f));
        ++measured;
        if (off < best)
            best = off;
    }
    // Fewer than two measured legs gives no value, so a one-leg route never has a cross-track
    // error.
    if (measured < 2)
        return std::nullopt;
    return best;
}

} // namespace velmora
