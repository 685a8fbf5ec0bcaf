/*
 * Produces the tide window's texts other than the day list. MonthTableLines predicts each day of a
 * month from the configured home port's harmonic record and writes the lines of the month list.
 * The copy, file and print functions read those lines back by position. Index 5 is day 1's header,
 * so the copy and print functions start there, and the month file starts at index 2. Day and sun
 * copies read TideWindowState's text arrays from index 1. Lines end in CR LF, and file texts are
 * returned as UTF-8 bytes.
 */
#include "tidewindow/TideTables.h"

#include "core/Calendar.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideDayModel.h"

#include <QDate>
#include <QRegularExpression>

namespace velmora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString HeadingPort(const TideWindowState &window) { return QStringLiteral("Port : ") + window.TidePortName.trimmed(); }

QString HeadingDate(const TideWindowState &window, int16_t tideYear)
{
    // Day, month and year with no zero padding, e.g. "Date : 5/3/" followed by the tide year.
    return QStringLiteral("Date : %1/%2/%3").arg(window.TideDay).arg(window.TideMonth).arg(tideYear);
}

// A line of the hourly details or the month list that starts with a time "HH:MM".
bool IsTimeLine(const QString &line)
{
    // Static, so the pattern is compiled once; it asks for two digits, a colon and two digits at
    // the very start.
    static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d"));
    return time.match(line).hasMatch();
}

// TAB, the time, TAB, the rest from the line's eighth character on.
QString SplitTimeLine(const QString &line) { return u'\t' + line.left(5) + u'\t' + line.mid(7); }

} // namespace

// The four headings come first. `error` may be null, in which case failures are only seen as a
// list of four lines.
QStringList MonthTableLines(const QString &programFolder, const ConfigurationRecord &config,
                            const QString &portName, int month, int16_t year, QString *error)
{
    QStringList lines{QStringLiteral(" Months"), QStringLiteral("Prediction "), portName.left(10),
                      QStringLiteral("%1/%2").arg(month).arg(year)};
    const auto port = ReadHarmonicRecord(ConfiguredAreaFilePath(programFolder, config.TidePortsFileName.text()),
                                         config.HomePortRecord, error);
    // An unreadable port record returns the headings alone; whatever ReadHarmonicRecord put in
    // `error` is passed on unchanged.
    if (!port)
        return lines;
    int16_t days = 0;
    int16_t firstDay = 0;
    QString monthName;
    // DaysInMonth gives the month's length and a starting day number; the loop passes firstDay + m
    // - 1, one more for each day of the month.
    DaysInMonth(year, int16_t(month), days, firstDay, monthName);
    const QString monthShort = LocalMonthName(month, QLocale::ShortFormat);
    const bool summerTime = config.PCClockSummerTime == -1;
    TidePredictionTables tables;
    QStringList dayLines;
    for (int m = 1; m <= days; ++m) {
        // The one tables object is reused; each day's prediction overwrites the last before its
        // turning points are read.
        PredictDayHeights(*port, year, int16_t(month), int16_t(firstDay + m - 1), summerTime, tables);
        // One unusable day drops the whole month, including days already listed: only the four
        // headings come back, with an error naming the port, month and year.
        if (!DayHeightsUsable(tables)) {
            if (error) {
                *error = QStringLiteral("The harmonic constants of %1 give no usable tidal heights for %2 %3. "
                                        "The port's record may be damaged: check it in the harmonic-constants editor.")
                             .arg(port->PortName.text(), QLatin1String(MonthNames[size_t(month - 1)]))
                             .arg(year);
            }
            return lines;
        }
        int16_t points = 0;
        float range = 0;
        // FindTurningPoints fills HighLowWaterList from index 1 up to the returned count, which is
        // why the loop below starts at 1.
        const int count = FindTurningPoints(points, tables, range);
        // The separator goes before each header, so the list reads: headings at 0-3, "  " at 4,
        // day 1's header at 5.
        dayLines << QStringLiteral("  ")
                  << QString::number(m) + u' ' + monthShort + QStringLiteral(" (")
                         + LocalWeekdayName(QDate(year, month, m).dayOfWeek(), QLocale::ShortFormat) + u')';
        for (int e = 1; e <= count; ++e) {
            const TidePoint &event = tables.HighLowWaterList[size_t(e)];
            dayLines << TurningPointTimeText(event.Time) + QStringLiteral("   ") + FormatFixed(event.Height, 1, 2);
        }
    }
    return lines + dayLines;
}

// A heading-only list has 4 lines, so a failed or empty month never counts as computed.
bool MonthComputed(const QStringList &monthLines) { return monthLines.size() > 10; }

// Rows are tested in order with inclusive bounds, so a lag exactly on a boundary takes the earlier
// row: 0.3 gives "Springs". A negative lag, a lag above 14 or NaN matches nothing.
QString SpringNeapLabel(double lag)
{
    struct Row {
        double low, high;
        const char *label;
    };
    static const Row rows[] = {
        {0, 0.3, "Springs"},           {0.3, 1.4, "Springs +1 day"},  {1.4, 1.9, "Springs +2 days"},
        {1.9, 2.5, "Springs +3 days"}, {2.5, 3.3, "Neaps -3 days"},   {3.3, 4.3, "Neaps -2 days"},
        {4.3, 5.2, "Neaps -1days"},    {5.2, 6.8, "Neaps"},           {6.8, 7.7, "Neaps +1 day"},
        {7.7, 8.5, "Neaps +2 days"},   {8.5, 9.3, "Neaps +3 days"},   {9.3, 10.2, "Springs -3 days"},
        {10.2, 10.9, "Springs -2 days"}, {10.9, 14, "Springs -1 day"},
    };
    for (const Row &row : rows) {
        if (row.low <= lag && lag <= row.high)
            return QString::fromLatin1(row.label);
    }
    return QString();
}

QString DayTidesCopyText(const TideWindowState &window, bool summerTime)
{
    QString text;
    // Index 0 is never used. The loop stops at DayTextLineCount or at the array's end, whichever
    // comes first, so an oversized count reads nothing past the array.
    for (int line = 1; line <= window.DayTextLineCount && line < int(window.DayTextLines.size()); ++line)
        text += window.DayTextLines[size_t(line)] + kCrLf;
    text += (summerTime ? QStringLiteral("(Summer Time)") : QStringLiteral("(Standard Time)")) + kCrLf;
    text += SpringNeapLabel(window.SpringNeapLag) + kCrLf;
    return text;
}

std::optional<QString> MonthTidesCopyText(const QStringList &monthLines, const TideWindowState &window,
                                          int16_t tideYear, bool summerTime)
{
    if (!MonthComputed(monthLines))
        return std::nullopt;
    // The list's four headings are replaced by the window's port and date headings; the copy then
    // continues from day 1's header at index 5.
    QString text = HeadingPort(window) + kCrLf + HeadingDate(window, tideYear) + kCrLf + kCrLf;
    for (int i = 5; i < monthLines.size(); ++i)
        text += monthLines[i] + kCrLf;
    text += kCrLf;
    text += (summerTime ? QStringLiteral("(Summer Time)") : QStringLiteral("(Standard Time)")) + kCrLf;
    return text;
}

QString SunTimesCopyText(TideWindowState &window, int16_t tideYear)
{
    // Overwrites entries 1 to 3 of the day's text lines as a side effect, so DayTextLines must
    // hold at least four entries.
    window.DayTextLines[1] = HeadingPort(window);
    window.DayTextLines[2] = HeadingDate(window, tideYear);
    window.DayTextLines[3].clear();
    return window.DayTextLines[1] + kCrLf + window.DayTextLines[2] + kCrLf + kCrLf + QStringLiteral("Sun rise : ")
           + HoursToHHMM(Single(window.SunriseTime)) + kCrLf + QStringLiteral("Sun set  : ")
           + HoursToHHMM(Single(window.SunsetTime)) + kCrLf;
}

// Only curve entries 1 to 144 are written. A line whose formatted time does not start as HH:MM
// goes out unsplit.
QByteArray HourlyDetailsText(const QString &portCaption, const QString &dateCaption,
                             const std::array<TidePoint, 501> &dayCurve)
{
    QString text = portCaption + kCrLf + dateCaption + kCrLf;
    for (size_t m = 1; m <= 144; ++m) {
        const QString line = FormatTideHour(dayCurve[m].Time).trimmed() + QStringLiteral("  ")
                             + FormatFixed(dayCurve[m].Height, 1, 2);
        // SplitTimeLine keeps characters 0-4 and drops 5 and 6: "06:10  1.23" becomes TAB "06:10"
        // TAB "1.23". In the month list's three-space lines, one blank stays before the height.
        text += (IsTimeLine(line) ? SplitTimeLine(line) : line) + kCrLf;
    }
    return text.toUtf8();
}

QByteArray SunTimesText(const SunTable &table, int days)
{
    QString text = u'\t' + table.PortName + u'\t' + table.LatitudeText + u'\t' + table.LongitudeText + kCrLf;
    text += QStringLiteral("\tDate\t\tSunrise\tSunset\tCivil Twilights\tNautical Twilights") + kCrLf;
    // Rows 1 to days are written, capped below RowCount; row 0 of the table is not written.
    for (int d = 1; d <= days && d < SunTable::RowCount; ++d) {
        const auto &row = table.Text[size_t(d)];
        text += u'\t' + row[SunTable::DateColumn] + u'\t' + row[SunTable::Sunrise] + u'\t' + row[SunTable::Sunset]
                + u'\t' + row[SunTable::CivilDawn] + u'\t' + row[SunTable::CivilDusk] + u'\t'
                + row[SunTable::NauticalDawn] + u'\t' + row[SunTable::NauticalDusk] + kCrLf;
    }
    return text.toUtf8();
}

QByteArray MonthTableText(const QStringList &monthLines)
{
    QString text;
    // Starting at 2 skips " Months" and "Prediction ", keeping the port name and the month; the
    // blank day separators are dropped.
    for (int i = 2; i < monthLines.size(); ++i) {
        const QString &line = monthLines[i];
        if (line.trimmed().isEmpty())
            continue;
        text += (IsTimeLine(line) ? SplitTimeLine(line) : line) + kCrLf;
    }
    return text.toUtf8();
}

QString MonthTableFileName(const QString &portName, int month, int16_t year)
{
    return portName.trimmed() + u'_' + MonthAbbreviation(month) + u'_' + QString::number(year);
}

// Separators stand before each day, so the empty entry added at the end closes the last day. Each
// blank then ends the day above it.
MonthPrintLayout LayOutMonthPrint(const QStringList &monthLines)
{
    MonthPrintLayout layout;
    layout.Copied = monthLines.mid(5);
    layout.Copied << QString();

    // Day lengths from separator to separator: a day's header, its events and its separator.
    int previous = 0;
    int longest = 0;
    int firstDayLength = 0;
    // position is the count of entries up to and including this blank. Day 1 with a header, 4
    // events and a blank at index 5 gives firstDayLength 6. Each later gap is the next day's
    // header, events and separator.
    for (int i = 0; i < layout.Copied.size(); ++i) {
        if (!layout.Copied[i].trimmed().isEmpty())
            continue;
        const int position = i + 1;
        if (previous == 0)
            firstDayLength = position;
        else
            longest = std::max(longest, position - previous);
        previous = position;
    }
    // A slot has 8 lines: a day after the first with five or more events, or a first day with
    // seven or more (it has no separator of its own before it), does not fit the grid.
    layout.Raw = longest >= 7 || firstDayLength >= 9;

    int count = 0;
    // Each day's entries are copied and then padded with blanks to 8. A day already at 8 or more
    // gets no padding and runs into the next slot, which is the raw case.
    for (const QString &entry : layout.Copied) {
        layout.DaySlots << entry;
        ++count;
        if (entry.trimmed().isEmpty()) {
            for (; count < 8; ++count)
                layout.DaySlots << QString();
            count = 0;
        }
    }

    layout.FirstWeekday = WeekdayInBrackets(layout.Copied.value(0)) - 1;
    return layout;
}

// A function-local static, built on the first call and then returned by reference.
const TideDataNotice &TideNotice()
{
    static const TideDataNotice notice{
        {QStringLiteral("Tidal constants: Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4: TIdal CONstants "
                        "based on GESLA-4 sea-level records,"),
         QStringLiteral("SEANOE, https://doi.org/10.17882/109129, through the Neaps tide database "
                        "(https://github.com/openwatersio/tide-database)."),
         QStringLiteral("Licensed CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/). Modified: converted to "
                        "this program's port records.")},
        {QStringLiteral("The constants may be copied and shared under CC BY 4.0 with this credit; the providers of the "
                        "source data have not verified"),
         QStringLiteral("the data as reproduced here and accept no liability for it. Not for navigation: use official "
                        "tide tables.")},
        QStringLiteral("\u00A9 Velmora Dezudazere Software\thttps://www.velmora.example"),
    };
    return notice;
}

QString ApproximateNote()
{
    return QStringLiteral("All data are derived and should therefore be considered as approximate");
}

QString SummerTimeNote(bool summerTime)
{
    return summerTime ? QStringLiteral("Times shown are WITH SUMMER TIME CORRECTION")
                      : QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION");
}

// The two lines are joined by CR LF. The summer-time line starts with a blank and the
// standard-time line does not.
QString DisclaimerText(bool summerTime)
{
    return QStringLiteral("Heights in Metres, all data are derived and should therefore be considered as approximate")
           + kCrLf
           + (summerTime ? QStringLiteral(" Times shown are with Summer Time correction")
                         : QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION"));
}

} // namespace velmora
