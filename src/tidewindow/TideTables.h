#pragma once
// The tide window's texts beyond its day list: the month of high and low waters as the lines of
// its month list, the clipboard copies, the text files it saves, the layout of the printed month
// and the notice that goes with the tidal data on paper.
//
// The month list's lines are the month's table: the copy, the save and the print read them back
// line by line. Heights use "." and no digit grouping in every locale; names are English.

#include "tidewindow/TideWindowState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

struct ConfigurationRecord;

// The month list: " Months", "Prediction ", the port name's first 10 characters, "3/2026",
// then per day the separator "  ", its header "1 Mar (Sun)" with the short names of the user's
// language ("1 juin (lun.)") and one "HH:MM   h.hh" line per
// high or low water (one at the day's closing midnight as 23:59, TurningPointTimeText). Each
// day is predicted for its own date. When the port cannot be read or
// its constants give no usable heights, the four heading lines alone, with `error` set.
QStringList MonthTableLines(const QString &programFolder, const ConfigurationRecord &config,
                            const QString &portName, int month, int16_t year, QString *error = nullptr);

// Whether the month list holds a computed month (more than 10 lines).
bool MonthComputed(const QStringList &monthLines);

// The day copy's label of a springs-neaps lag in hours ("Springs +2 days"); empty outside 0-14.
QString SpringNeapLabel(double lag);

// The clipboard texts, lines ended by CR LF. The month copy is nothing until a month is
// computed; the sun copy writes the three heading lines into the day's text lines.
QString DayTidesCopyText(const TideWindowState &window, bool summerTime);
std::optional<QString> MonthTidesCopyText(const QStringList &monthLines, const TideWindowState &window,
                                          int16_t tideYear, bool summerTime);
QString SunTimesCopyText(TideWindowState &window, int16_t tideYear);

// The text files of the "Save" menu: tab-separated, CR LF, UTF-8. Only time lines ("HH:MM ...")
// are split into their time and height columns.
QByteArray HourlyDetailsText(const QString &portCaption, const QString &dateCaption,
                             const std::array<TidePoint, 501> &dayCurve);
QByteArray SunTimesText(const SunTable &table, int days);
QByteArray MonthTableText(const QStringList &monthLines);
// "Dover_Jan_2024".
QString MonthTableFileName(const QString &portName, int month, int16_t year);

// The printed month: the list's lines from day 1's header on, regrouped into 8-line day slots
// (header, events, separator, blanks) for the calendar grid, or left as they are for the raw
// form that a day with too many high and low waters for its slot needs.
struct MonthPrintLayout {
    bool Raw = false;
    QStringList Copied;    // list lines 5 to the last, then one empty closing entry
    QStringList DaySlots;  // the grid's slots, 8 entries a day, day 1 first
    int FirstWeekday = -1; // day 1's weekday, 0 Monday to 6 Sunday, as WeekdayInBrackets reads
                           // its header; -1 when the header names none
};
MonthPrintLayout LayOutMonthPrint(const QStringList &monthLines);

// The notice printed with the tidal data: the credit of its sources, the terms of reproducing
// it, and the publisher's line (name, a tab, web address).
struct TideDataNotice {
    QStringList Credit; // three lines
    QStringList Terms;  // two lines
    QString Publisher;
};
const TideDataNotice &TideNotice();

// The notes under printed tides.
QString ApproximateNote();                // "All data are derived ..."
QString SummerTimeNote(bool summerTime);  // "Times shown are WITH ..." / "... WITHOUT ..."
// The window's note under the curve: the heights line, CR LF, then the summer-time line.
QString DisclaimerText(bool summerTime);

} // namespace velmora
