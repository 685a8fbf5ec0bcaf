#include "core/Calendar.h"

#include "platform/Numeric.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr std::array<int, 12> DaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

QString TwoDigits(int value) { return FormatWhole(value, 2); }

// " (9 Apr)"; a day outside its year leaves the day and month empty, which shows as " (0 )".
QString DayBracket(int16_t dayOfYear, int16_t year)
{
    int16_t dayOfMonth = 0;
    int16_t month = 0;
    QString abbreviation;
    DayOfYearToDate(dayOfYear, year, dayOfMonth, abbreviation, month);
    return QStringLiteral(" (") + QString::number(dayOfMonth) + u' ' + abbreviation + u')';
}

// Whole numbers only: "12.5" or "1e3" is no day, and a year is never read from a longer text.
std::optional<int> EnteredWholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 4)
        return std::nullopt;
    for (const QChar c : t) {
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    }
    return t.toInt();
}

} // namespace

QString LocalMonthName(int month, QLocale::FormatType length)
{
    return month >= 1 && month <= 12 ? QLocale().monthName(month, length) : QString();
}

QString LocalWeekdayName(int weekday, QLocale::FormatType length)
{
    return weekday >= 1 && weekday <= 7 ? QLocale().dayName(weekday, length) : QString();
}

int WeekdayInBrackets(const QString &line)
{
    const qsizetype open = line.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : line.indexOf(u')', open + 1);
    if (close < 0)
        return 0;
    const QString name = line.mid(open + 1, close - open - 1);
    const QLocale locale;
    for (int k = 1; k <= 7; ++k) {
        if (name == locale.dayName(k, QLocale::ShortFormat) || name == locale.dayName(k, QLocale::LongFormat))
            return k;
    }
    return 0;
}

QString MonthAbbreviation(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(MonthAbbreviations[month - 1]);
}

bool IsLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

int DaysInYear(int year)
{
    return IsLeapYear(year) ? 366 : 365;
}

bool IsUnpredictedYear(const QString &year)
{
    const std::optional<int> y = EnteredWholeNumber(year);
    return y && (*y < kFirstPredictedYear || *y > kLastPredictedYear);
}

std::optional<CalendarDate> ReadEnteredDate(const QString &day, const QString &month, const QString &year)
{
    const std::optional<int> d = EnteredWholeNumber(day);
    const std::optional<int> y = EnteredWholeNumber(year);
    const QString m = month.trimmed();
    int monthNumber = 0;
    for (int i = 0; i < 12 && monthNumber == 0; ++i) {
        if (m.compare(QLatin1String(MonthNames[size_t(i)]), Qt::CaseInsensitive) == 0
            || m.compare(QLatin1String(MonthAbbreviations[size_t(i)]), Qt::CaseInsensitive) == 0)
            monthNumber = i + 1;
    }
    if (!d || !y || monthNumber == 0 || *y < kFirstPredictedYear || *y > kLastPredictedYear || *d < 1)
        return std::nullopt;
    const int length = monthNumber == 2 && IsLeapYear(*y) ? 29 : DaysInMonth[size_t(monthNumber - 1)];
    if (*d > length)
        return std::nullopt;
    return CalendarDate{int16_t(*d), int16_t(monthNumber), int16_t(*y)};
}

QString WeekdayName(const CalendarDate &date)
{
    const QDate day(date.year, date.month, date.day);
    return day.isValid() ? QString::fromLatin1(WeekdayNames[size_t(day.dayOfWeek() - 1)]) : QString();
}

bool DayOfYearToDate(int16_t dayOfYear, int16_t year, int16_t &dayOfMonth,
                     QString &monthAbbreviation, int16_t &month)
{
    if (dayOfYear < 1 || dayOfYear > DaysInYear(year))
        return false;
    int remaining = dayOfYear;
    int m = 1;
    for (;; ++m) {
        const int length = DaysInMonth[m - 1] + (m == 2 && IsLeapYear(year) ? 1 : 0);
        if (remaining <= length)
            break;
        remaining -= length;
    }
    dayOfMonth = int16_t(remaining);
    month = int16_t(m);
    monthAbbreviation = MonthAbbreviation(m);
    return true;
}

AddedHours AddHoursToDate(int16_t dayOfYear, int16_t year, float timeOfDay, float hoursToAdd)
{
    const float t = timeOfDay + hoursToAdd;

    // Minutes are cut, not rounded, but a single-precision time carries its minutes only to its
    // last bits: 10:42 is held as 10.6999998 and would show as 10:41. A sum within that noise
    // below a whole minute therefore counts as that minute (a hair below midnight is midnight of
    // the next day); anything further below is cut.
    const float magnitude = std::max({std::fabs(timeOfDay), std::fabs(hoursToAdd), std::fabs(t)});
    const double noise = 2.0 * double(std::nextafter(magnitude, HUGE_VALF) - magnitude) * 60.0;
    double minutes = double(t) * 60.0;
    const double nearest = std::round(minutes);
    if (nearest > minutes && nearest - minutes <= noise)
        minutes = nearest;
    const double wholeDays = std::floor(minutes / 1440.0);
    const double minuteOfDay = std::floor(minutes - 1440.0 * wholeDays);

    double day = dayOfYear + wholeDays;
    int newYear = year;
    if (day >= DaysInYear(year) + 1) {
        day -= DaysInYear(year);
        newYear = year + 1;
    }

    AddedHours result;
    // Kept inside the day where single precision would round a hair either side of midnight
    // to 24 or below 0.
    result.timeOfDay = std::clamp(Single(double(t) - 24.0 * wholeDays), 0.0f,
                                  std::nextafter(24.0f, 0.0f));
    result.dayOfYear = ToInt16(day);
    result.year = ToInt16(newYear);

    const int hour = int(minuteOfDay) / 60;
    const int minute = int(minuteOfDay) % 60;
    result.text = TwoDigits(hour) + u':' + TwoDigits(minute);
    if (result.dayOfYear != dayOfYear)
        result.text += DayBracket(result.dayOfYear, result.year);
    return result;
}

QString RoundedClockText(const AddedHours &at, int16_t sinceDay, int16_t sinceYear)
{
    // The minutes as HoursToHHMM rounds them.
    const double hour = std::floor(double(at.timeOfDay));
    int minuteOfDay = int(hour) * 60 + int(RoundHalfEven(double(Single(double(at.timeOfDay) - hour)) * 60));
    int day = at.dayOfYear;
    int year = at.year;
    if (minuteOfDay >= 1440) {
        minuteOfDay -= 1440;
        if (++day > DaysInYear(year)) {
            day = 1;
            ++year;
        }
    }
    QString text = TwoDigits(minuteOfDay / 60) + u':' + TwoDigits(minuteOfDay % 60);
    if (day != sinceDay || year != sinceYear)
        text += DayBracket(ToInt16(day), ToInt16(year));
    return text;
}

int16_t DayOfYearOfDate(int16_t day, int16_t month, int16_t year)
{
    const QDate date(year, month, day);
    return date.isValid() ? int16_t(date.dayOfYear()) : int16_t(0);
}

QString WeekdayName(int16_t day, int16_t month, int16_t year)
{
    return WeekdayName(CalendarDate{day, month, year});
}

double JulianDay(int16_t day, int16_t month, int16_t year, int16_t hour, int16_t minute,
                 int16_t second)
{
    const double y = year < 1000 ? double(year) + 1900.0 : double(year);
    const double m = month;
    const double ut = double(hour) + double(minute) / 60.0 + double(second) / 3600.0;
    const double sign = 100.0 * y + m - 190002.5 > 0.0 ? 1.0 : -1.0;
    return 367.0 * y - std::floor(7.0 * (y + std::floor((m + 9.0) / 12.0)) / 4.0)
           + std::floor(275.0 * m / 9.0) + double(day) + 1721013.5 + ut / 24.0 - 0.5 * sign
           + 0.5;
}

CalendarDate JulianDayToDate(double julianDay)
{
    // Unlike JulianDayToDateTime, the Gregorian correction is applied to every day.
    const double t = julianDay + 0.5;
    const double alpha = std::floor((t - 1867216.25) / 36524.25);
    const double a = std::floor(t + 1.0 + alpha - std::floor(alpha / 4.0));
    const double b = std::floor(a + 1524.0);
    const double c = std::floor((b - 122.1) / 365.25);
    const double e0 = std::floor(c * 365.25);
    const double e = std::floor((b - e0) / 30.6001);

    const double month = e < 13.5 ? e - 1.0 : e - 13.0;
    CalendarDate date;
    date.day = ToInt16(b - e0 - std::floor(e * 30.6001));
    date.month = ToInt16(month);
    date.year = ToInt16(month <= 2.5 ? c - 4715.0 : c - 4716.0);
    return date;
}

DateTimeParts JulianDayToDateTime(double julianDay)
{
    const double t = julianDay + 0.5;
    double z = std::floor(t);
    const double f = t - z;

    // The time of day is cut to the whole second below. A Julian day carries a time only to its
    // last bit (some 40 microseconds today), and a whole second made by JulianDay or
    // AddSecondsToDate lands a bit either side of it; cutting that noise would turn 01:00:00
    // into 00:59:59 for about half of all whole seconds. So a time within two units of the last
    // bit below a whole second counts as that second; anything further below is cut.
    double seconds = f * 86400.0;
    const double resolution = 2.0 * (std::nextafter(t, HUGE_VAL) - t) * 86400.0;
    const double nearest = std::round(seconds);
    if (nearest > seconds && nearest - seconds <= resolution)
        seconds = nearest;
    double secondOfDay = std::floor(seconds);
    if (secondOfDay >= 86400.0) {
        z += 1.0;
        secondOfDay = 0.0;
    }

    // Meeus's method; days before the Gregorian reform are Julian-calendar dates.
    double a = z;
    if (z >= 2299161.0) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::floor(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double c = std::floor((b - 122.1) / 365.25);
    const double e0 = std::floor(c * 365.25);
    const double e = std::floor((b - e0) / 30.6001);
    const double month = e < 13.5 ? e - 1.0 : e - 13.0;

    // The date first: a Julian day that is no number or out of range fails here.
    DateTimeParts parts;
    parts.day = ToInt16(b - e0 - std::floor(e * 30.6001));
    parts.month = ToInt16(month);
    parts.year = ToInt16(month <= 2.5 ? c - 4715.0 : c - 4716.0);
    const int whole = int(secondOfDay);
    parts.hour = int16_t(whole / 3600);
    parts.minute = int16_t(whole / 60 % 60);
    parts.second = int16_t(whole % 60);
    return parts;
}

DateTimeParts AddSecondsToDate(int16_t day, int16_t month, int16_t year, double seconds)
{
    return JulianDayToDateTime(JulianDay(day, month, year, 0, 0, 0) + seconds / 86400.0);
}

CalendarDate DateFromDaysSince2000(int16_t days)
{
    const DateTimeParts parts = JulianDayToDateTime(JulianDay(1, 1, 2000, 0, 0, 0) + days);
    return {parts.day, parts.month, parts.year};
}

} // namespace velmora
