#include "tidewindow/TideDates.h"

#include "core/DateFormat.h"
#include "platform/Numeric.h"
#include "records/ProgramState.h"
#include "tidewindow/TideWindowState.h"

#include <QStringList>
#include <cmath>

namespace velmora {

namespace {

// The three parts of a date in the order of a short-date pattern; day, month, year for a
// pattern outside the twelve.
QStringList InPatternOrder(const QString &day, const QString &month, const QString &year, const QString &pattern)
{
    switch (DateOrderOfPattern(pattern).value_or(DateOrder::DayMonthYear)) {
    case DateOrder::DayMonthYear: return {day, month, year};
    case DateOrder::MonthDayYear: return {month, day, year};
    case DateOrder::YearMonthDay: return {year, month, day};
    case DateOrder::YearDayMonth: return {year, day, month};
    }
    return {day, month, year};
}

// The window's date fields from a day of the year; false (nothing changed) for a day outside
// the year.
bool SetWindowDate(int16_t dayOfYear, int16_t year, TideWindowState &window, int16_t &tideYear)
{
    int16_t day = 0;
    int16_t month = 0;
    QString abbreviation;
    if (!DayOfYearToDate(dayOfYear, year, day, abbreviation, month))
        return false;
    window.TideDay = day;
    window.TideMonth = month;
    window.TideDayOfYear = dayOfYear;
    window.TideWindowDay = dayOfYear;
    tideYear = year;
    return true;
}

} // namespace

QString TideDateText(int day, int month, int year, const QString &pattern, bool twoBlanksBeforeYear)
{
    const QString dayText = QString::number(day);
    const QString monthText = MonthAbbreviation(month);
    const QString yearText = QString::number(year);
    const auto order = DateOrderOfPattern(pattern);
    if (twoBlanksBeforeYear && order == DateOrder::DayMonthYear)
        return dayText + u' ' + monthText + QStringLiteral("  ") + yearText;
    return InPatternOrder(dayText, monthText, yearText, pattern).join(u' ');
}

QString TideDateCaption(const QString &dateText, int day, int month, int year)
{
    return QStringLiteral("Date   : ") + dateText + QStringLiteral(" (")
           + WeekdayName(int16_t(day), int16_t(month), int16_t(year)) + u')';
}

QString TideLoadDateCaption(int day, int month, int year)
{
    return TideDateCaption(QString::number(day) + u' ' + MonthAbbreviation(month) + u' ' + QString::number(year), day,
                           month, year);
}

void LoadTideWindowDate(TideWindowState &window, int16_t &tideYear, ProgramState &state, const QDate &today)
{
    // The prediction date is set by the chart window's clock before the tide window can open;
    // a record that holds none yet falls back to today.
    if (!SetWindowDate(state.SelectedDayOfYear, state.SelectedYear, window, tideYear))
        SetWindowDate(int16_t(today.dayOfYear()), int16_t(today.year()), window, tideYear);
    if (state.TimeSetByUser == 0)
        state.SelectedJulianDay = state.NowJulianDay;
}

bool StepTideDay(int direction, TideWindowState &window, int16_t &tideYear, ProgramState &state)
{
    int year = tideYear;
    int dayOfYear = window.TideWindowDay + direction;
    if (dayOfYear > DaysInYear(year)) {
        ++year;
        dayOfYear = 1;
    } else if (dayOfYear <= 0) {
        --year;
        dayOfYear = DaysInYear(year);
    }
    // A step back towards the years predicted for is always taken.
    if ((direction > 0 && year > kLastPredictedYear) || (direction < 0 && year < kFirstPredictedYear))
        return false;
    SetWindowDate(int16_t(dayOfYear), int16_t(year), window, tideYear);
    // The program's prediction time moves with the window by exactly one day. Its year is left
    // alone: the chart's date is its day of the year in that year, which the step does not move.
    state.SelectedJulianDay += direction;
    return true;
}

QString PredictedYearsText()
{
    return QStringLiteral("Tides are predicted for the years %1 to %2.")
        .arg(kFirstPredictedYear)
        .arg(kLastPredictedYear);
}

void RollTideDayOfYear(TideWindowState &window, int16_t &tideYear)
{
    int16_t dayOfYear = window.TideDayOfYear;
    int16_t year = tideYear;
    if (dayOfYear == DaysInYear(year) + 1) {
        ++year;
        dayOfYear = 1;
    }
    int16_t day = 0;
    int16_t month = 0;
    QString abbreviation;
    if (DayOfYearToDate(dayOfYear, year, day, abbreviation, month)) {
        window.TideDay = day;
        window.TideMonth = month;
        window.TideDayOfYear = dayOfYear;
        tideYear = year;
    }
}

QString ChosenDateText(const QString &dayText, const QString &monthText, const QString &yearText,
                       const QString &pattern)
{
    return InPatternOrder(dayText.trimmed(), monthText.trimmed(), yearText.trimmed(), pattern).join(u' ');
}

void ApplyChosenDate(const CalendarDate &date, TideWindowState &window, int16_t &tideYear, ProgramState &state)
{
    SetWindowDate(DayOfYearOfDate(date.day, date.month, date.year), date.year, window, tideYear);
    state.SelectedJulianDay = JulianDay(date.day, date.month, date.year, 0, 0, 0);
}

std::optional<int> DaysInTideMonth(int month, int year)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return std::nullopt;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

ShiftedHour AddTimeOffset(double hour, int day, int offset)
{
    const double h = hour + offset;
    if (h < 0)
        return {h + 24, day - 1};
    if (h >= 24)
        return {h - 24, day + 1};
    return {h, day};
}

QString FormatHourLabel(int hour)
{
    const QString s = QString::number(hour);
    return (s.size() == 1 ? u'0' + s : s) + QStringLiteral(":00");
}

QString FormatTideHour(double hours)
{
    double h = std::floor(hours);
    double m = RoundHalfEven(60 * (hours - h));
    if (m >= 60) {
        m = 0;
        h += 1;
    }
    if (h == 24)
        h = 0;
    auto twoDigits = [](double value) {
        const QString s = QString::number(qint64(value));
        return s.size() == 1 ? u'0' + s : s;
    };
    return twoDigits(h) + u':' + twoDigits(m);
}

double ClockHoursOf(const QTime &time) { return time.hour() + time.minute() / 60.0; }

} // namespace velmora
