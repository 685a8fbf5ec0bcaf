#pragma once
// The user's short-date pattern: the order of day, month and year and the separator of the
// locale's short date, reduced to one of twelve patterns by which dates are written and read.

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

// Every pattern the program works with; any other text means "not detected".
inline constexpr std::array<const char *, 12> DateFormatPatterns{
    "DD/MM/YYYY", "DD-MM-YYYY", "DD.MM.YYYY", "MM/DD/YYYY", "MM-DD-YYYY", "MM.DD.YYYY",
    "YYYY/MM/DD", "YYYY-MM-DD", "YYYY.MM.DD", "YYYY/DD/MM", "YYYY-DD-MM", "YYYY.DD.MM"};

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay, YearDayMonth };

// The order a pattern stands for; nothing for a text that is not one of the twelve patterns.
std::optional<DateOrder> DateOrderOfPattern(const QString &pattern);

// Reduces a Qt date format ("dd/MM/yyyy", "M/d/yy", "yyyy. MM. dd.") to one of the twelve
// patterns, or to empty text when it has no recognisable order or separator.
//  - Order: the order in which the day ("d", "dd") and month ("M" ... "MMMM") fields appear.
//  - Year: first only when the format begins with a four-digit year; a two-digit year, or one
//    anywhere else, counts as last.
//  - Separator: "." when the format's literal text holds one, else "-", else "/". Blanks and
//    other characters beside it are tolerated, so Hungarian "yyyy. MM. dd." is "YYYY.MM.DD".
//    A format with none of the three (such as "d MMM yyyy") gives empty text.
// Weekday names ("ddd", "dddd") are neither fields nor separators.
QString DateFormatFromShortFormat(const QString &shortFormat);

// The short-date pattern of a locale, from its short date format. The C/POSIX short date
// "d MMM yyyy", which has no separator, gets "DD/MM/YYYY". Empty text when the locale's format
// maps to none of the twelve patterns.
QString CheckDateFormat(const QLocale &locale = QLocale::system());

// Day of the year (1 to 366) of a date; 999 when the date does not exist or the pattern is not
// one of the twelve.
int16_t MakeLocalDate(int16_t day, int16_t month, int16_t year, const QString &pattern);

// The date written by the pattern: two-digit day and month, four-digit year, the pattern's
// separator ("03/01/2001" for 3 January 2001 and "DD/MM/YYYY"). Empty for an unknown pattern.
QString FormatDateByPattern(int16_t day, int16_t month, int16_t year, const QString &pattern);

// Reads a date written by the pattern: one- or two-digit day and month, four-digit year,
// the pattern's separator, blanks around the parts allowed. False, with the three numbers left
// unchanged, for any other text, a date that does not exist, or an unknown pattern.
bool ParseDateByPattern(const QString &text, const QString &pattern, int16_t &day,
                        int16_t &month, int16_t &year);

} // namespace velmora
