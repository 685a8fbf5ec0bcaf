#pragma once
// Calendar arithmetic of the chart time (a day of the year, a year and hours of the day) and the
// Julian days on which all other date arithmetic is done. Julian days start at noon, so midnight
// of a date ends in .5 (1 January 2000 12:00 is 2451545.0).

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

// English whatever the locale: the texts and reports that show them are laid out for these.
inline constexpr std::array<const char *, 12> MonthAbbreviations{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

inline constexpr std::array<const char *, 12> MonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Monday first, as QDate::dayOfWeek counts.
inline constexpr std::array<const char *, 7> WeekdayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                          "Friday", "Saturday", "Sunday"};

// "Jan" for 1 ... "Dec" for 12; empty text for any other number.
QString MonthAbbreviation(int month);

// Names in the user's language (the default locale, which is the system's unless the program
// set another), for the reports that name days and months in the user's own words. A short name
// is the language's own abbreviation ("juin", "juil."), never the first letters of the full
// name, which need not tell two months apart. `weekday` counts from 1 for Monday to 7 for
// Sunday, as QDate::dayOfWeek does; a number out of range gives an empty text.
QString LocalMonthName(int month, QLocale::FormatType length);
QString LocalWeekdayName(int weekday, QLocale::FormatType length);
// The weekday (1 Monday ... 7 Sunday) whose short or full name in the user's language stands
// between a line's first "(" and the ")" after it, as in "1 juin 2026 (lun.)"; 0 when none does.
int WeekdayInBrackets(const QString &line);

struct CalendarDate {
    int16_t day = 0;
    int16_t month = 0;
    int16_t year = 0;
    friend bool operator==(const CalendarDate &, const CalendarDate &) = default;
};

struct DateTimeParts {
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    int16_t day = 0;
    int16_t month = 0;
    int16_t year = 0;
    friend bool operator==(const DateTimeParts &, const DateTimeParts &) = default;
};

// Gregorian rule: divisible by 400, or by 4 and not by 100.
bool IsLeapYear(int year);
int DaysInYear(int year);

// The years the program predicts for: those its Julian days are exact for.
inline constexpr int kFirstPredictedYear = 1801;
inline constexpr int kLastPredictedYear = 2099;

// A date typed or picked in the date entry: the day and the year as whole numbers, the month as
// its English name or three-letter abbreviation in any case, blanks around each allowed. Nothing
// when the texts name no real date from kFirstPredictedYear to kLastPredictedYear.
std::optional<CalendarDate> ReadEnteredDate(const QString &day, const QString &month, const QString &year);
// Whether a date entry's year text is a year (a whole number of up to four digits, blanks around
// it allowed) outside kFirstPredictedYear to kLastPredictedYear, such as 2100.
bool IsUnpredictedYear(const QString &year);
// "Monday" ... "Sunday"; empty for a date that does not exist.
QString WeekdayName(const CalendarDate &date);

// Day of month, month abbreviation and month number of a day of the year (1 on 1 January).
// A day outside 1..365 (366 in a leap year) writes nothing, so the caller's values stay as they
// were; the result tells which case happened.
bool DayOfYearToDate(int16_t dayOfYear, int16_t year, int16_t &dayOfMonth,
                     QString &monthAbbreviation, int16_t &month);

struct AddedHours {
    QString text;        // "01:45", or "01:45 (10 Apr)" when the day changed
    float timeOfDay = 0; // hours, 0 <= time < 24
    int16_t dayOfYear = 0;
    int16_t year = 0;
};

// Adds hours (negative too) to a chart time. Past the year's end the day is carried into the next
// year, once only; a day before 1 January is not carried back and stays 0 or below, and its text
// then shows "(0 )" with no month. Minutes in the text are cut, not rounded (9.4999 shows 09:29),
// except that a time within single-precision noise below a whole minute shows as that minute.
AddedHours AddHoursToDate(int16_t dayOfYear, int16_t year, float timeOfDay, float hoursToAdd);

// The time of `at` as HoursToHHMM shows a time, to the nearest minute (halves to even), with
// " (10 Apr)" when that minute falls on another day than `sinceDay` of `sinceYear`. A time that
// rounds to 24:00 is 00:00 of the next day (and of the next year after its last day).
QString RoundedClockText(const AddedHours &at, int16_t sinceDay, int16_t sinceYear);

// Day of the year (1 on 1 January) of a date; 0 when the date does not exist.
int16_t DayOfYearOfDate(int16_t day, int16_t month, int16_t year);

// The English name of the date's weekday ("Friday"); empty when the date does not exist.
QString WeekdayName(int16_t day, int16_t month, int16_t year);

// Julian day of a date and time of day. A year below 1000 has 1900 added (99 is 1999). Exact for
// 1801 to 2099; outside it drifts by a day for each century year that is not a leap year.
double JulianDay(int16_t day, int16_t month, int16_t year, int16_t hour, int16_t minute,
                 int16_t second);

// Date of a Julian day in the Gregorian calendar, also before 1582; the time of day is dropped.
CalendarDate JulianDayToDate(double julianDay);

// Date and time of a Julian day; Julian-calendar dates before 15 October 1582. Hours, minutes and
// seconds are cut, not rounded, so a Julian day a hair below a whole second gives the second
// before it; only a Julian day within its own last bits of a whole second counts as that second.
DateTimeParts JulianDayToDateTime(double julianDay);

// The date at midnight plus a number of seconds (negative too), with the time of day reached.
DateTimeParts AddSecondsToDate(int16_t day, int16_t month, int16_t year, double seconds);

// Day 0 is 1 January 2000; the 16-bit count reaches from 1910 to 2089.
CalendarDate DateFromDaysSince2000(int16_t days);

} // namespace velmora
