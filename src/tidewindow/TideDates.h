#pragma once
// The tide window's dates and times: how its date box writes a date, the moves of its date
// (load, day steps, the date entry, the layers switch), and the hour texts of its prints and
// saves. Days of the year and weekdays come from the core's Gregorian calendar, never from
// reading a date text back; month and weekday names are English, as the printed month
// recognises them.

#include "core/Calendar.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace velmora {

struct ProgramState;
struct TideWindowState;

// The date as day, month abbreviation and year, in the order of the short-date pattern, joined
// by single blanks ("Jan 5 2024" for "MM/DD/YYYY"). A pattern outside the twelve gives day,
// month, year. With `twoBlanksBeforeYear` the day-first patterns put two blanks before the
// year, as the window's layers switch writes its date.
QString TideDateText(int day, int month, int year, const QString &pattern, bool twoBlanksBeforeYear = false);

// "Date   : " + date text + " (" + English weekday + ")".
QString TideDateCaption(const QString &dateText, int day, int month, int year);
// The load step's date box, always day, month, year: "Date   : 5 Jan 2024 (Friday)".
QString TideLoadDateCaption(int day, int month, int year);

// The window's date from the prediction date when the window loads: TideDay, TideMonth,
// TideYear, TideDayOfYear and the tide-window day all name that one date (today's when the
// prediction date holds none). When the prediction time follows the clock, its selected Julian
// day becomes the present one.
void LoadTideWindowDate(TideWindowState &window, int16_t &tideYear, ProgramState &state, const QDate &today);

// "Next day" (+1) and "Prev day" (-1): the window's date moves one day across month and year
// ends, the tide-window day with it, and the prediction time's Julian day one day (its time of
// day kept) and its year to that day's year. A step out of the years the program predicts for
// (past 31 December 2099, before 1 January 1801) is not taken: false, nothing moved.
bool StepTideDay(int direction, TideWindowState &window, int16_t &tideYear, ProgramState &state);

// "Tides are predicted for the years 1801 to 2099."
QString PredictedYearsText();

// The layers switch's date: a day of the year one past the year's end becomes 1 January of the
// next year; TideDay and TideMonth follow the day of the year.
void RollTideDayOfYear(TideWindowState &window, int16_t &tideYear);

// The date entry's three boxes, trimmed and joined by single blanks in the pattern's order
// (day, month, year for a pattern outside the twelve).
QString ChosenDateText(const QString &dayText, const QString &monthText, const QString &yearText,
                       const QString &pattern);
// The date entry's O.K. on a date it has read: the window's date, the tide-window day, and the
// prediction time's year and Julian day (midnight at the start of the date).
void ApplyChosenDate(const CalendarDate &date, TideWindowState &window, int16_t &tideYear, ProgramState &state);

// Days of a month of a year (leap years by the Gregorian rule); nothing for a month outside 1
// to 12.
std::optional<int> DaysInTideMonth(int month, int year);

// An hour of a day shifted by a port's offset, with the day before or after.
struct ShiftedHour {
    double hour = 0;
    int day = 0;
};
ShiftedHour AddTimeOffset(double hour, int day, int offset);

// A whole hour as "07:00"; two digits only where the hour has one (24 gives "24:00").
QString FormatHourLabel(int hour);

// Decimal hours as "HH:MM", minutes rounded half to even, 60 carried into the hour, hour 24
// shown as 00. Values outside the day are not brought into it (-0.5 gives "-1:30").
QString FormatTideHour(double hours);

// The clock's time of day in decimal hours, whole minutes only.
double ClockHoursOf(const QTime &time);

} // namespace velmora
