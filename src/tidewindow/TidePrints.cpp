/*
 * Lays out the tide window's printed documents on a Printer that puts each printed line at its
 * current X and Y, moved by SetCurrentX, SetCurrentY and blank Print() calls. The curve page moves
 * the scale's origin inside the page and draws lines and points in those units. The hourly, month
 * and sun pages write text in columns taken from the page width or from tab stops. Each public
 * function ends the document with Finish and returns what EndDoc returned. Every page closes with
 * the notes on approximation and summer time and the data notice, printed by PrintNotice, by
 * MonthPage::footer or inline.
 */
#include "tidewindow/TidePrints.h"

#include "core/Calendar.h"
#include "platform/Numeric.h"
#include "platform/Printer.h"
#include "records/ConfigurationRecord.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideTables.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The notes and the data's notice at the foot of a page, each line from `x`.
void PrintNotice(Printer &p, double x)
{
    // Credit lines, one blank, Terms, one blank, then the publisher; only the curve page uses
    // this, while the hourly and month pages print the notice with two blanks between credit and
    // terms and none before the publisher.
    const TideDataNotice &notice = TideNotice();
    for (const QString &line : notice.Credit) {
        p.SetCurrentX(x);
        p.Print(line);
    }
    p.Print();
    for (const QString &line : notice.Terms) {
        p.SetCurrentX(x);
        p.Print(line);
    }
    p.Print();
    p.SetCurrentX(x);
    p.Print(notice.Publisher);
}

// Whatever the font was before, it is plain once PrintAt returns, so bold never carries into the
// next line.
void PrintAt(Printer &p, double x, const QString &text, bool bold = false)
{
    p.SetCurrentX(x);
    p.SetFontBold(bold);
    p.Print(text);
    if (bold)
        p.SetFontBold(false);
}

// A number as it prints by itself: a blank for the sign when not negative, one blank after.
QString PrintedNumber(int value) { return (value < 0 ? QString::number(value) : u' ' + QString::number(value)) + u' '; }

// EndDoc's result is what every print function returns.
bool Finish(Printer &p) { return p.EndDoc(); }

} // namespace

bool PrintTideCurve(Printer &p, const TidePredictionTables &tables, const ConfigurationRecord &config,
                    const QString &portCaption, const QString &dateCaption, const QString &dayList)
{
    p.Print(); // opens the document, so the page's measures are the printer's
    const double pageWidth = p.ScaleWidth();
    const double pageHeight = p.ScaleHeight();
    // Negative scale edges of a twentieth of the width and a fifteenth of the height leave room
    // left of and above the box, whose corner is drawn at 0,0; e.g. a width of 12000 gives
    // ScaleLeft -600.
    p.SetScaleLeft(-pageWidth / 20);
    p.SetScaleTop(-pageHeight / 15);
    // Box of 0.9 of the width and half the height; the captions and notes go under its foot.
    const double boxWidth = 0.9 * pageWidth;
    const double boxHeight = pageHeight / 2;

    // The day, and the curve less draught and clearance for display option 3.
    const int option = config.TideCurveOption;
    // Copies, so raising the day and subtracting draught leave the tables untouched; entries 1 to
    // 500 are used, entry 0 never.
    std::array<TidePoint, 501> heights = tables.TideEvents;
    std::array<TidePoint, 501> clearance = heights;
    if (option == 3) {
        // Each clearance point sits Draught plus UnderKeelClearance below the predicted height;
        // e.g. 3.2 m less 1.5 and 0.5 gives 1.2 m.
        for (size_t i = 1; i <= 500; ++i)
            clearance[i].Height = Single(double(heights[i].Height) - config.Draught - config.UnderKeelClearance);
    }
    // Points 1 to count-1 give the extremes; both start at 0, so the maximum is never below 0 and
    // the minimum never above it.
    const int count = std::min<int>(tables.TideCurvePointCount, 500);
    double maxHeight = 0;
    double minHeight = 0;
    for (int i = 1; i <= count - 1; ++i) {
        maxHeight = std::max(maxHeight, double(heights[size_t(i)].Height));
        minHeight = std::min(minHeight, double(heights[size_t(i)].Height));
    }
    // A day below chart datum is drawn a metre higher so the box keeps datum at its foot.
    const int raised = minHeight < 0 ? 1 : 0;
    // E.g. a day from -0.3 to 4.2 m becomes 0.7 to 5.2 m, both curves shifted alike; the labels
    // below subtract raised again.
    if (raised) {
        maxHeight += 1;
        for (size_t i = 1; i <= 500; ++i) {
            heights[i].Height += 1;
            clearance[i].Height += 1;
        }
    }
    // One whole metre above the highest point: a raised maximum of 5.2 gives 6 metres, so
    // metreStep is boxHeight / 6; a flat day at 0 still gets one metre.
    const int topMetre = int(std::floor(maxHeight)) + 1;
    const double metreStep = boxHeight / topMetre;
    const double hourStep = boxWidth / 24;
    auto xOf = [hourStep](double t) { return t * hourStep; };
    // Y grows downward: height 0 lands 2 units above the box foot, and topMetre 2 units above its
    // top edge.
    auto yOf = [boxHeight, metreStep](double h) { return boxHeight - (h * metreStep + 2); };

    // Segments join points 2 through count-1; points 1 and count are not drawn.
    for (int i = 2; i <= count - 2; ++i) {
        p.Line(xOf(heights[size_t(i)].Time), yOf(heights[size_t(i)].Height), xOf(heights[size_t(i + 1)].Time),
               yOf(heights[size_t(i + 1)].Height));
    }
    if (option == 3) {
        p.SetDrawWidth(5);
        // Thick dots, skipping any clearance point that would fall below the box foot; the width
        // goes back to 1 for the grid.
        for (int i = 2; i <= count - 2; ++i) {
            const double y = yOf(clearance[size_t(i)].Height);
            if (y <= boxHeight)
                p.PSet(xOf(clearance[size_t(i)].Time), y);
        }
        p.SetDrawWidth(1);
    }
    // Seven full-height lines at 03:00 to 21:00, an eighth of the box apart; the next loop adds an
    // hour tick at the top and at the foot, 1/128 of the height long.
    for (int k = 1; k <= 7; ++k)
        p.Line(k * boxWidth / 8, 0, k * boxWidth / 8, boxHeight);
    for (int k = 1; k <= 24; ++k) {
        const double x = k * boxWidth / 24;
        p.Line(x, boxHeight, x, boxHeight - boxHeight / 128);
        p.Line(x, 0, x, boxHeight / 128);
    }
    for (int k = 1; k <= 7; ++k) {
        // The 3-hour labels, set 220 units left of their lines and 50 below the box.
        p.SetCurrentX(k * boxWidth / 8 - 220);
        p.SetCurrentY(boxHeight + 50);
        p.Print(FormatHourLabel(3 * k));
    }
    // A line for each whole metre from the foot up, with ten tenth-metre ticks on both sides; the
    // tenth tick falls on the next metre's line.
    for (int i = 0; i <= topMetre - 1; ++i) {
        const double y = boxHeight - i * metreStep;
        p.Line(0, y, boxWidth, y);
        for (int j = 1; j <= 10; ++j) {
            const double tick = boxHeight - (i + j / 10.0) * metreStep;
            p.Line(0, tick, boxWidth / 256, tick);
            p.Line(boxWidth - boxWidth / 256, tick, boxWidth, tick);
        }
    }
    p.Line(0, 0, boxWidth, 0);
    p.Line(boxWidth, 0, boxWidth, boxHeight);
    p.Line(boxWidth, boxHeight, 0, boxHeight);
    p.Line(0, boxHeight, 0, 0);
    // Line i from the top stands for topMetre - i on the drawn scale, labelled less raised; e.g.
    // topMetre 6 with raised 1 labels the first line down 4, the foot -1 and the top 5. Labels
    // print 200 units above their lines.
    for (int i = 1; i < topMetre; ++i) {
        p.SetCurrentX(boxWidth / 100);
        p.SetCurrentY(i * metreStep - 200);
        p.Print(PrintedNumber(topMetre - i - raised));
    }
    p.SetCurrentX(boxWidth / 100);
    p.SetCurrentY(boxHeight - 200);
    p.Print(raised ? QStringLiteral("-1") : QStringLiteral("0"));
    p.SetCurrentX(std::floor(boxWidth / 100));
    p.SetCurrentY(50);
    p.Print(PrintedNumber(topMetre - raised) + QStringLiteral("Metres"));

    // Captions start 400 units under the box in 9-point type.
    p.SetFontSize(9);
    p.SetCurrentY(boxHeight + 400);
    // The port line loses one of its blanks so that its colon stands under the date line's.
    PrintAt(p, 0, QString(portCaption).remove(5, 1));
    PrintAt(p, 0, dateCaption);
    if (option == 1 || option == 3)
        PrintAt(p, 0, QStringLiteral("Heights shown in Metres to Chart Datum"));
    else if (option == 2)
        PrintAt(p, 0, QStringLiteral("Heights shown in Metres"));
    if (option == 3) {
        PrintAt(p, 0,
                QStringLiteral("Dotted curve shows effect of Draft ") + FormatFixed(config.Draught, 1, 1)
                    + QStringLiteral("M + Under keel Clearance ") + FormatFixed(config.UnderKeelClearance, 1, 1)
                    + QStringLiteral("M. taken from prediction"));
    }
    PrintAt(p, 0, QString());
    // Any of the three line endings splits the day's list, so its lines print alike whatever ended
    // them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : dayList.split(lineBreak))
        PrintAt(p, 0, line);
    // The notes in 7 point; the size goes back to 9 before the document ends.
    p.SetFontSize(7);
    PrintAt(p, 0, ApproximateNote());
    PrintAt(p, 0, SummerTimeNote(config.PCClockSummerTime == -1));
    p.Print();
    PrintNotice(p, 0);
    p.SetFontSize(9);
    return Finish(p);
}

bool PrintHourlyDetails(Printer &p, const std::array<TidePoint, 501> &dayCurve, const QString &portCaption,
                        const QString &dateCaption, int curveOption, bool summerTime)
{
    // m is the left margin and first column, c the step from one column to the next; e.g. a width
    // of 7000 puts the columns at 1000, 2400, 3800 and 5200.
    const double W = std::floor(p.Width());
    const double m = W / 7;
    const double c = W / 5;
    QStringList rows;
    // Entries 1 to 144 of the curve, one a row; entry 0 is not printed.
    for (size_t i = 1; i <= 144; ++i)
        rows << FormatTideHour(dayCurve[i].Time).trimmed() + QStringLiteral("    ") + FormatFixed(dayCurve[i].Height, 1, 1);

    p.SetFontSize(9);
    p.SetFontBold(true);
    p.SetCurrentX(m);
    p.Print(QStringLiteral("\r\n"));
    PrintAt(p, m, portCaption, true);
    PrintAt(p, m, dateCaption, true);
    p.Print();
    p.SetFontBold(false);

    // Rows 1, 37, 73 and 109 open the four columns of 36 rows; (i - 1) / 36 is integer division,
    // giving offsets 0, c, 2c and 3c.
    double k = 0;
    double tableEnd = 0;
    for (int i = 1; i <= 144; ++i) {
        if (i == 1) {
            p.SetCurrentY(m / 1.5);
            k = 0; // the left edge, where the heading's empty line left the position
        } else if (i == 37 || i == 73 || i == 109) {
            // Saved before the Y jumps back up for column two.
            if (i == 37)
                tableEnd = p.CurrentY();
            // Later columns restart higher, at m/2, and spend two blank lines before their
            // heading.
            p.SetCurrentY(m / 2);
            k = c * ((i - 1) / 36);
        }
        if (i == 1) {
            PrintAt(p, k + m, QString());
            PrintAt(p, k + m, QStringLiteral("Time Height"), true);
            p.Print();
        } else if (i == 37 || i == 73 || i == 109) {
            p.Print();
            p.Print();
            PrintAt(p, k + m, QStringLiteral("Time  Height"), true);
            PrintAt(p, k + m, QString());
        }
        PrintAt(p, k + m, rows[i - 1]);
        // A blank line after every sixth row, so each hour's heights form a block.
        if (i % 6 == 0)
            p.Print();
    }

    // Under the first column, not under the longest.
    p.SetCurrentY(tableEnd);
    p.Print();
    p.Print();
    p.SetFontSize(7);
    PrintAt(p, m,
            curveOption == 1 ? QStringLiteral("Heights shown in Metres to Chart Datum")
                             : QStringLiteral("Heights shown in Metres to Chart Datum."));
    p.Print();
    PrintAt(p, m, ApproximateNote());
    PrintAt(p, m, SummerTimeNote(summerTime));
    p.Print();
    const TideDataNotice &notice = TideNotice();
    for (const QString &line : notice.Credit)
        PrintAt(p, m, line);
    p.Print();
    p.Print();
    for (const QString &line : notice.Terms)
        PrintAt(p, m, line);
    PrintAt(p, m, notice.Publisher);
    p.SetFontSize(9);
    return Finish(p);
}

namespace {

// Holds the printer and width for the month pages; column(k) is k sevenths of the width, so column
// 1 is the left margin.
struct MonthPage {
    Printer &p;
    double W;
    double column(int k) const { return k * W / 7; }

    // The raw header prints one blank line fewer and line1a instead, so both headers take six
    // lines and the grid starts at the same Y.
    void header(const QString &line1, const QString &line1a, const QString &line2, bool raw)
    {
        p.SetFontSize(9);
        p.SetFontBold(true);
        p.Print();
        if (!raw)
            p.Print();
        PrintAt(p, column(1), line1, true);
        if (raw)
            PrintAt(p, column(1), line1a, true);
        PrintAt(p, column(1), line2, true);
        p.Print();
        p.Print();
        p.SetFontBold(false);
        p.SetCurrentX(column(1));
    }

    // The month pages' notes in 7 point from column 1, the font set back to 9 for any following
    // page.
    void footer(bool summerTime)
    {
        p.SetFontSize(7);
        PrintAt(p, column(1), ApproximateNote());
        PrintAt(p, column(1), SummerTimeNote(summerTime));
        p.Print();
        const TideDataNotice &notice = TideNotice();
        for (const QString &line : notice.Credit)
            PrintAt(p, column(1), line);
        p.Print();
        p.Print();
        for (const QString &line : notice.Terms)
            PrintAt(p, column(1), line);
        PrintAt(p, column(1), notice.Publisher);
        p.SetFontSize(9);
    }
};

// The first line of each day's slot, within a week column.
bool SlotStart(int i) { return (i - 1) % 8 == 0; }

} // namespace

bool PrintMonthTable(Printer &p, const QStringList &monthLines, const QString &portName, int16_t year,
                     int curveOption, bool summerTime)
{
    // LayOutMonthPrint decides between the calendar of weeks and the raw lines; Raw selects the
    // latter.
    const MonthPrintLayout layout = LayOutMonthPrint(monthLines);
    MonthPage page{p, p.Width()};
    const QString line1 = QStringLiteral("Port : ") + portName + QStringLiteral("  ") + QStringLiteral(" Months Predictions");
    const QString line1a = QStringLiteral("(Complex predictions - print is unformated)");
    const QString line2 = QStringLiteral("Year : ") + QString::number(year)
                          + (curveOption == 1 ? QStringLiteral(" - Heights to Chart Datum") : QString());

    if (layout.Raw) {
        // Five columns of 57 lines a page, page after page until every line is out.
        const QStringList &lines = layout.Copied;
        // next counts the lines printed over all pages; a page holds 285, e.g. 400 lines give one
        // full page and 115 on the second, with a footer before each new page and after the last.
        int next = 0;
        while (next < lines.size()) {
            if (next > 0) {
                page.footer(summerTime);
                p.NewPage();
            }
            page.header(line1, line1a, line2, true);
            const double gridTop = p.CurrentY();
            for (int k = 1; k <= 5 && next < lines.size(); ++k) {
                p.SetCurrentY(gridTop);
                for (int row = 0; row < 57 && next < lines.size(); ++row, ++next) {
                    // The first line, and every line after a blank one, prints bold as a day
                    // heading.
                    const bool dayHeader = next == 0 || lines[next - 1].trimmed().isEmpty();
                    PrintAt(p, page.column(k), lines[next], dayHeader);
                }
            }
        }
        page.footer(summerTime);
        return Finish(p);
    }

    // slot(e) is the e-th slot line, 1-based and trimmed; past the end value() gives an empty
    // string, so reading beyond the list prints blanks.
    const QStringList &daySlots = layout.DaySlots;
    auto slot = [&daySlots](int e) { return daySlots.value(e - 1).trimmed(); };
    page.header(line1, line1a, line2, false);
    // Every week column starts at this Y; column 1 needs no reset, as the header left it here.
    const double gridTop = p.CurrentY();
    int e = 1;
    // Column 1 is the first week: 8 blank lines for each weekday before the first day, then the
    // remaining days; e.g. FirstWeekday 2 gives 16 blanks and 40 lines, five days. A negative
    // FirstWeekday leaves column 1 empty.
    if (layout.FirstWeekday >= 0) {
        for (int i = 0; i < 8 * layout.FirstWeekday; ++i)
            PrintAt(p, page.column(1), QString());
        for (int i = 1; i <= (7 - layout.FirstWeekday) * 8; ++i, ++e)
            PrintAt(p, page.column(1), slot(e), SlotStart(i));
    }
    // Columns 2 to 5 hold one week each, 56 lines of 8-line day slots.
    for (int k = 2; k <= 5; ++k) {
        p.SetCurrentY(gridTop);
        for (int i = 1; i <= 56; ++i, ++e)
            PrintAt(p, page.column(k), slot(e), SlotStart(i));
    }
    bool more = false;
    // The next 31 slot lines decide whether any day is left for a second page.
    for (int i = 0; i < 31; ++i)
        more = more || !slot(e + i).isEmpty();
    page.footer(summerTime);
    if (more) {
        p.NewPage();
        page.header(line1, line1a, line2, false);
        // The remaining days, in column 1 only, a line bold when WeekdayInBrackets gives non-zero
        // for it.
        for (int i = 1; i <= 56; ++i, ++e) {
            const QString text = slot(e);
            PrintAt(p, page.column(1), text, WeekdayInBrackets(text) != 0);
        }
        page.footer(summerTime);
    }
    return Finish(p);
}

bool PrintSunTimes(Printer &p, const SunTable &table, int days, const LunarPhases &moon, bool summerTime)
{
    // Stops close enough for the ten columns to fit the page, far enough apart that each date
    // runs past one stop, which puts the day's times under their headings.
    p.SetTabWidth(864);
    p.SetFontSize(9);
    p.Print();
    p.Print();
    // The name, latitude and longitude each start at a tab stop.
    p.Print(u'\t' + table.PortName + u'\t' + table.LatitudeText + u'\t' + table.LongitudeText);
    p.Print();
    p.Print();
    p.Print(QStringLiteral("\tDate\t\tSunrise\tSunset\t\tCivil Twilights\t\tNautical Twilights"));
    p.Print();
    // Days 1 up to days, kept below RowCount; row 0 is not printed.
    for (int d = 1; d <= days && d < SunTable::RowCount; ++d) {
        const auto &row = table.Text[size_t(d)];
        // Days 1 to 9 get a leading blank so their dates line up with two-digit ones.
        p.Print(u'\t' + (d < 10 ? QStringLiteral(" ") : QString()) + row[SunTable::DateColumn] + u'\t'
                + row[SunTable::Sunrise] + u'\t' + row[SunTable::Sunset] + QStringLiteral("\t\t")
                + row[SunTable::CivilDawn] + u'\t' + row[SunTable::CivilDusk] + QStringLiteral("\t\t")
                + row[SunTable::NauticalDawn] + u'\t' + row[SunTable::NauticalDusk]);
    }
    p.Print();
    p.Print();
    p.Print();
    // At most moon.Count lines, and never more than the list holds.
    for (int k = 0; k < moon.Count && k < int(moon.List.size()); ++k)
        p.Print(moon.List[size_t(k)].Line + u'\t');
    p.Print();
    p.Print();
    p.Print(ApproximateNote() + u'\t');
    p.Print(SummerTimeNote(summerTime) + u'\t');
    p.Print(TideNotice().Publisher);
    return Finish(p);
}

} // namespace velmora
