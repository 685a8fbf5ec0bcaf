/*
 * Turns a diamond, a day's stream series and the reference-port state into the text lines that the
 * diamond information window and its printout show. The table functions read the diamond's
 * thirteen slot rows. The day finders scan the 144 ten-minute entries of a StreamSeries, and the
 * month reports repeat that scan for each day under a date line that ends in the weekday in
 * brackets. LayOutReportForPrint and DecodeDayPrintPos key on that bracket, and DayOfMonthOfLine
 * reads back the leading day number, so the reports and the print layout depend on the same
 * date-line form. DiamondInfo holds the window's state for the whole run.
 */
#include "streams/DiamondReports.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "streams/DiamondFiles.h"
#include "streams/StreamTexts.h"

#include <QDate>
#include <QFile>
#include <QLocale>

namespace velmora {

namespace {

const QString kTab = QStringLiteral("\t");

// Entry k of a day's series is (k - 1) / 6 hours after midnight.
QString EntryTime(int k) { return HoursToHHMM(Single((k - 1) / 6.0)); }

QString TurnLine(int k, float rate) { return EntryTime(k) + QStringLiteral("      ") + FormatFixed(rate, 1, 1) + QStringLiteral("kn."); }

QString Rate00(float value) { return QStringLiteral("  ") + FormatFixed(value, 1, 1); }

// Day 60 of 2024 is 1 Jan plus 59 days, which is 29 Feb. A year of 0 gives an invalid date, and
// WeekdayName checks for that.
QDate DateOfDay(int16_t dayOfYear, int16_t year) { return QDate(year, 1, 1).addDays(dayOfYear - 1); }

} // namespace

// A function-local static, made on the first call and kept until the program ends, so the window's
// choices survive its closing.
DiamondInfoState &DiamondInfo()
{
    static DiamondInfoState state;
    return state;
}

// Entry 0 is skipped, and so is every record without a stream. Because best starts at 9999, a
// diamond at that distance or farther (in RangeBearing's distance) is never picked. The strict
// comparison keeps the lowest index on a tie.
int NearestDiamondStream(const QList<DiamondStreamRecord> &streams, ProgramState::Position point)
{
    int nearest = 0;
    float best = 9999;
    for (qsizetype i = 1; i < streams.size(); ++i) {
        if (!streams[i].HasStream)
            continue;
        const float d = RangeBearing(point.Lat, point.Lon, Single(streams[i].Lat), Single(streams[i].Lon)).distance;
        if (d < best) {
            best = d;
            nearest = int(i);
        }
    }
    return nearest;
}

QString RangeSentence(const Diamond &d)
{
    return QStringLiteral("Spring Range ") + FormatFixed(d.Sprange, 1, 1) + QStringLiteral("M, Neap Range ") +
           FormatFixed(d.Nprange, 1, 1) + QStringLiteral("M.");
}

QString SlotLabel(int slot)
{
    // Slots before 7 give negative numbers that carry their own minus sign; from 7 on a plus is
    // written, so the middle slot reads "+0".
    return slot < 7 ? QString::number(slot - 7) : u'+' + QString::number(slot - 7);
}

QStringList DiamondTableRows(const Diamond &d)
{
    QStringList rows;
    for (int s = 1; s <= 13; ++s) {
        // Rows 1 to 13 of StreamTable are read; entry 0 is not part of the table.
        const auto &row = d.StreamTable[size_t(s)];
        rows << SlotLabel(s) + kTab + FormatFixed(row[Diamond::kDirection], 3, 0) + kTab +
                    Rate00(row[Diamond::kSpringRate]) + kTab + Rate00(row[Diamond::kNeapRate]);
    }
    return rows;
}

QStringList DiamondTableLines(const Diamond &d, const QString &refPortName, const QString &streamId,
                              const QString &latText, const QString &lonText)
{
    QStringList lines;
    lines << kTab + QStringLiteral("Ref Port ") + kTab + refPortName + QStringLiteral(" (") + GeneralNumberText(d.RefPort) + u')';
    lines << kTab + RangeSentence(d);
    lines << kTab + QStringLiteral("ID : ") + streamId;
    lines << kTab + latText + u',' + lonText;
    lines << QString();
    lines << kTab + QStringLiteral("Slot\tDir\tSp Rate\tNp Rate");
    for (const QString &row : DiamondTableRows(d))
        lines << kTab + row;
    return lines;
}

// Each window is three consecutive entries, i to i + 2 for i from 1 to 142, so entries 1 and 144
// are never the turning one. A strict fall into b with no rise after it makes b a slack. On a flat
// bottom only the plateau's first entry is named: rates 0.5, 0.2, 0.2, 0.4 at entries 1 to 4 give
// one line, at entry 2.
QStringList SlackLines(const StreamSeries &series)
{
    QStringList lines;
    for (int i = 1; i <= 142; ++i) {
        const float a = series[size_t(i)].Rate, b = series[size_t(i + 1)].Rate, c = series[size_t(i + 2)].Rate;
        if (a > b && b <= c)
            lines << TurnLine(i + 1, b);
    }
    return lines;
}

// The mirror of SlackLines: a strict rise into b with no fall after it. On a flat top only the
// plateau's first entry is named.
QStringList MaximumLines(const StreamSeries &series)
{
    QStringList lines;
    for (int i = 1; i <= 142; ++i) {
        const float a = series[size_t(i)].Rate, b = series[size_t(i + 1)].Rate, c = series[size_t(i + 2)].Rate;
        if (a < b && b >= c)
            lines << TurnLine(i + 1, b);
    }
    return lines;
}

// Compares consecutive pairs, from entries 1 and 2 up to entries 142 and 143, in double. The first
// entry of a pair must be strictly on one side and the second at or past the threshold, so a pair
// that starts exactly on the threshold gives nothing and a touch is not counted twice. With
// threshold 0.6, rates 0.5, 0.6, 0.7 give one Above line, at the time of the 0.6 entry.
QStringList ThresholdLines(const StreamSeries &series, double threshold, const QString &rateText)
{
    QStringList lines;
    for (int i = 1; i <= 142; ++i) {
        const double a = series[size_t(i)].Rate, b = series[size_t(i + 1)].Rate;
        if (a < threshold && b >= threshold)
            lines << QStringLiteral("Above  ") + rateText + QStringLiteral("kn at ") + EntryTime(i + 1);
        else if (a > threshold && b <= threshold)
            lines << QStringLiteral("Below   ") + rateText + QStringLiteral("kn at ") + EntryTime(i + 1);
    }
    return lines;
}

// Decided from entry 1 alone; a first rate exactly at the threshold reads as below.
QString NoCrossingLine(const StreamSeries &series, double threshold)
{
    return double(series[1].Rate) > threshold ? QStringLiteral("Rate is always above threshold")
                                              : QStringLiteral("Rate is always below threshold");
}

QString SlotLine(int slot)
{
    // Slot 0 takes the second branch and reads "+0 hours"; negative slots bring their own minus
    // sign.
    return slot < 0 ? QStringLiteral("Dep Slot HW ") + QString::number(slot) + QStringLiteral(" hours")
                    : QStringLiteral("Dep Slot HW +") + QString::number(slot) + QStringLiteral(" hours");
}

QStringList RefPortLines(const RefPortStateRecord &port)
{
    QStringList lines{QStringLiteral("Tidal Height Prediction"), QStringLiteral("Port Name ") + port.PortName};
    // The loop is also capped at kMaxTurningPoints, so a larger count reads no entries past that
    // limit.
    for (int k = 1; k <= port.TurningPointCount && k <= RefPortStateRecord::kMaxTurningPoints; ++k)
        lines << port.TurningPoints[size_t(k)].Time + kTab + port.TurningPoints[size_t(k)].Height;
    lines << QString();
    lines << QStringLiteral("Days Range ") + FormatFixed(port.RangeValue, 1, 1) + QStringLiteral(" Metres");
    lines << SlotLine(port.Slot);
    return lines;
}

QString StreamRateLine(const DiamondStreamRecord &stream)
{
    return QStringLiteral("Tidal Stream = ") + GeneralNumberText(stream.Rate) + QStringLiteral("kn @") +
           GeneralNumberText(stream.Direction) + QStringLiteral("°T");
}

int16_t DayOfYearOf(int day, int month, int year)
{
    // QDate marks a date such as 31 February invalid, and the function then returns 999.
    const QDate date(year, month, day);
    return date.isValid() ? int16_t(date.dayOfYear()) : int16_t(999);
}

QString DateText(int16_t dayOfYear, int16_t year)
{
    int16_t day = 0;
    int16_t month = 0;
    QString abbreviation;
    // DayOfYearToDate fills the day, the month abbreviation and the month number through its
    // reference arguments; only the first two are used here.
    DayOfYearToDate(dayOfYear, year, day, abbreviation, month);
    return QString::number(day) + u' ' + abbreviation + u' ' + QString::number(year);
}

QString WeekdayName(int16_t dayOfYear, int16_t year, QLocale::FormatType length)
{
    const QDate date = DateOfDay(dayOfYear, year);
    return date.isValid() ? LocalWeekdayName(date.dayOfWeek(), length) : QString();
}

bool IsDateLine(const QString &line)
{
    // A date line has at least one space and none of the listed words. The check is
    // case-sensitive, so "Day" rejects the "Days Range" lines but not weekday names such as
    // Monday, and ":" rejects the time lines.
    if (line.trimmed().isEmpty() || !line.contains(u' '))
        return false;
    static const QStringList kNotDates{QStringLiteral(":"),     QStringLiteral("Tidal"), QStringLiteral("="),
                                       QStringLiteral("Day"),   QStringLiteral("Above"), QStringLiteral("Below"),
                                       QStringLiteral("Rate"),  QStringLiteral("Port"),  QStringLiteral("Slot")};
    for (const QString &word : kNotDates)
        if (line.contains(word))
            return false;
    return true;
}

int DayOfMonthOfLine(const QString &line)
{
    // Only the text up to and including the first space is read, so "12 Mar 2026 (Thu)" gives 12;
    // the number is rounded half to even.
    return int(RoundHalfEven(LeadingNumber(line.left(line.indexOf(u' ') + 1))));
}

QStringList MonthHeightReport(const HarmonicConstantsRecord &port, int16_t year, int16_t month, bool summerTime,
                              MonthTable &table)
{
    QStringList lines{QStringLiteral("Monthly Tidal Height Times")};
    // The table is cleared first so that no day of an earlier month is left in it.
    ClearMonthTable(table);
    int16_t dayCount = 0;
    int16_t firstDay = 0;
    QString monthName;
    // DaysInMonth gives the number of days and the day of the year of the 1st. Day n of the month
    // is then day firstDay + n - 1: with firstDay 60 for 1 March 2026, 5 March is day 64.
    DaysInMonth(year, month, dayCount, firstDay, monthName);
    const QString monthShort = LocalMonthName(month, QLocale::ShortFormat);
    // The prediction tables are made once and passed to each day's prediction and turning-point
    // search.
    TidePredictionTables tables;
    for (int n = 1; n <= dayCount; ++n) {
        const auto d = int16_t(firstDay + n - 1);
        int16_t points = PredictDayHeights(port, year, month, d, summerTime, tables);
        float range = 0;
        const int events = FindTurningPoints(points, tables, range);
        lines << QStringLiteral("  ");
        lines << QString::number(n) + u' ' + monthShort + u' ' + QString::number(year) + QStringLiteral(" (") +
                     WeekdayName(d, year, QLocale::ShortFormat) + u')';
        // At most 15 high and low waters of a day are listed or stored, whatever FindTurningPoints
        // counted.
        for (int e = 1; e <= events && e <= 15; ++e) {
            const TidePoint &p = tables.HighLowWaterList[size_t(e)];
            const QString time = TurningPointTimeText(p.Time);
            const QString height = FormatFixed(p.Height, 1, 2);
            // Rows are written only while n is below the table's size. A table with fewer rows
            // than the month's days plus one therefore leaves the last days out of the table,
            // while their lines are still written.
            if (n < int(table.size())) {
                table[size_t(n)][1][size_t(e)] = time;
                table[size_t(n)][2][size_t(e)] = height;
            }
            lines << time + QStringLiteral("   ") + height;
        }
        lines << QStringLiteral("Days Range = ") + FormatFixed(range, 1, 1) + u'M';
        if (n < int(table.size()))
            table[size_t(n)][3][1] = u' ' + QString::number(events);
    }
    return lines;
}

QStringList MonthStreamDayLines(const StreamSeries &series, int16_t dayOfYear, int16_t year, StreamReportOption option,
                                float threshold, const QString &rateText)
{
    // The weekday in brackets makes this a date line for LayOutReportForPrint.
    QStringList lines{DateText(dayOfYear, year) + QStringLiteral(" (") + WeekdayName(dayOfYear, year) + u')'};
    switch (option) {
    case StreamReportOption::Slack:
        lines << SlackLines(series);
        break;
    case StreamReportOption::Maximum:
        lines << MaximumLines(series);
        break;
    case StreamReportOption::Threshold: {
        const QStringList crossings = ThresholdLines(series, threshold, rateText);
        lines << crossings;
        // Only the threshold option has a fallback line, so a day without crossings still says on
        // which side the rate stayed.
        if (crossings.isEmpty())
            lines << NoCrossingLine(series, threshold);
        break;
    }
    }
    // A line of one space closes each day.
    lines << QStringLiteral(" ");
    return lines;
}

QString DiamondCsvLine(const Diamond &d, ProgramState::Position marked)
{
    // Eight leading fields come first, then every value of rows 1 to 13 of the stream table. The
    // position written is the marked point, not the diamond's own lat and Lon. The closing comma
    // is added after the join.
    QStringList fields{QStringLiteral("1"),
                       GeneralNumberText(d.chartNumber),
                       GeneralNumberText(d.DiaRef),
                       GeneralNumberText(marked.Lat),
                       GeneralNumberText(marked.Lon),
                       GeneralNumberText(d.RefPort),
                       GeneralNumberText(d.Nprange),
                       GeneralNumberText(d.Sprange)};
    for (int s = 1; s <= 13; ++s)
        for (float v : d.StreamTable[size_t(s)])
            fields << GeneralNumberText(v);
    return fields.join(u',') + u',';
}

bool AppendSampleDiamond(const QString &programFolder, const QString &line, QString *error)
{
    // The whole file is read and written back with the line added, so a failed read writes nothing
    // and the file is changed only through WriteFileSafely.
    const QString path = programFolder + QStringLiteral("/SampleDiamonds.csv");
    const auto content = ReadWholeFile(path, true, error);
    return content && WriteFileSafely(path, *content + line.toUtf8() + "\r\n", error);
}

Diamond TemplateDiamond()
{
    // Fields not set here keep the values of a default Diamond.
    Diamond d;
    d.chartNumber = 999;
    d.DiaRef = 190;
    d.RefPort = 9;
    d.Sprange = 3.9f;
    d.Nprange = 1.9f;
    d.lat = 50.5f;
    d.Lon = 0;
    return d;
}

std::optional<int> AppendTemplateDiamond(const QString &path, QString *error)
{
    int recordNo = 0;
    // AddDiamond's bool result and record-number output are turned into one optional.
    if (!AddDiamond(path, TemplateDiamond(), error, &recordNo))
        return std::nullopt;
    return recordNo;
}

DiamondEntryLines ShowDiamondEntryLines(const Diamond &d, const QList<int16_t> &refPortList,
                                        const QList<RefPortStateRecord> &states, const QString &streamId,
                                        const QString &refPortName)
{
    DiamondEntryLines out;
    // Walks the list and the states in step from index 1, up to the shorter of the two. The int16
    // port is widened to float to compare with RefPort. Each matching index adds its own block, so
    // a port listed twice is shown twice.
    for (qsizetype j = 1; j < refPortList.size() && j < states.size(); ++j) {
        if (float(refPortList[j]) != d.RefPort)
            continue;
        const RefPortStateRecord &s = states[j];
        out.Tides << QStringLiteral("Port Name ") + s.PortName << QStringLiteral("HW Time  ") + s.HighWaterTime
                  << QString() << SlotLine(s.Slot) << QStringLiteral("Mins left in Slot ") + QString::number(s.MinutesLeft)
                  << QString();
        for (int k = 1; k <= s.TurningPointCount && k <= RefPortStateRecord::kMaxTurningPoints; ++k)
            out.Tides << s.TurningPoints[size_t(k)].Time + kTab + s.TurningPoints[size_t(k)].Height;
        out.Tides << QString() << QStringLiteral("Days Range ") + FormatFixed(s.RangeValue, 1, 1) + QStringLiteral(" Metres");
    }
    out.Table << QStringLiteral("Ref Port ") + kTab + refPortName + QStringLiteral(" (") + GeneralNumberText(d.RefPort) + u')';
    out.Table << QStringLiteral("Spring Range ") + FormatFixed(d.Sprange, 1, 1) + QStringLiteral(", Neap Range") +
                     FormatFixed(d.Nprange, 1, 1);
    // A null id leaves the ID line out; an empty but non-null id still writes "ID : ".
    if (!streamId.isNull())
        out.Table << QStringLiteral("ID : ") + streamId;
    out.Table << LatitudeToText(d.lat) + u',' + LongitudeToText(d.Lon);
    out.Table << QString();
    out.Table << QStringLiteral("Slot\tDir\tSp Rate\tNp Rate");
    out.Table << DiamondTableRows(d);
    return out;
}

void DecodeDayPrintPos(double textUnit, double pageUnit, const QString &line, int16_t &weekCounter,
                       int16_t &weekRow, double &y)
{
    const int k = WeekdayInBrackets(line);
    if (k == 0)
        return;
    // With textUnit 10 and pageUnit 1000, a Thursday (k = 4) gives y = 10 / 1000 * 11 * 4 = 0.44.
    y = textUnit / pageUnit * 11 * k;
    if (weekCounter == 0)
        weekCounter = 1;
    // The week takes the counter before Sunday's increment, so a Sunday stays in its week and the
    // following Monday starts the next one. A counter of 0 means no date line has been seen yet,
    // and it becomes 1.
    weekRow = weekCounter;
    if (k == 7)
        ++weekCounter;
}

QList<PrintedReportLine> LayOutReportForPrint(const QStringList &lines, double textUnit, double pageUnit)
{
    QList<PrintedReportLine> out;
    int16_t counter = 0;
    int16_t row = 0;
    double y = 0;
    int column = 0;
    bool secondPage = false;
    for (const QString &line : lines) {
        PrintedReportLine p;
        p.Text = line;
        // Every line with "(" counts as a date line, but DecodeDayPrintPos leaves row and y
        // unchanged when no weekday is found in it.
        p.DateLine = line.contains(u'(');
        if (p.DateLine) {
            DecodeDayPrintPos(textUnit, pageUnit, line, counter, row, y);
            p.PageFraction = y;
        }
        // Here row is the week number, not a weekday. Week 1 goes in column 0 and weeks 2 to 5 in
        // columns 1 to 4. Week 6 goes back to column 0 on a second page, and weeks 7 to 10 fill
        // columns 1 to 4 of that page. Lines before the first date line (row 0) or past week 10
        // keep the column in use.
        switch (row) {
        case 1:
            column = 0;
            break;
        case 2:
        case 7:
            column = 1;
            break;
        case 3:
        case 8:
            column = 2;
            break;
        case 4:
        case 9:
            column = 3;
            break;
        case 5:
        case 10:
            column = 4;
            break;
        case 6:
            column = 0;
            // Only the first line of week 6 gets the page break; secondPage stops later lines of
            // that week from asking again.
            if (!secondPage) {
                secondPage = true;
                p.NewPageBefore = true;
            }
            break;
        default:
            break;
        }
        p.Column = column;
        out << p;
    }
    return out;
}

} // namespace velmora
