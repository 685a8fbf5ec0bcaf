// The tide window's prints, sent to PDF and read back with poppler's pdftotext: the hourly
// table's columns, the curve page with and without its one-metre raise, the calendar of a month
// that starts on a Sunday and of one that fills four weeks exactly, the raw form, and the sun
// page.

#include "core/Calendar.h"
#include "platform/FileDialogs.h"
#include "platform/Numeric.h"
#include "platform/Printer.h"
#include "records/ConfigurationRecord.h"
#include "streams/DiamondReports.h"
#include "tides/TideHtPrediction.h"
#include "tidewindow/SunMoon.h"
#include "tidewindow/TidePrints.h"
#include "tidewindow/TideWindowState.h"

#include "PdfProbe.h"
#include "TideWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

using test::PdfWord;
using test::TideWindowTest;

// The first word that starts a run of words with these texts in reading order (page, line, left
// to right), on a page (0: any).
std::optional<PdfWord> FindRun(const QList<PdfWord> &found, const QStringList &run, int page = 0)
{
    // Words are sorted into reading order, then each start is tried in turn. A page of 0 accepts
    // any page, and every word of a run must lie on the first word's page, so a run never spans a
    // page break.
    const QList<PdfWord> words = test::InReadingOrder(found);
    for (int i = 0; i + run.size() <= words.size(); ++i) {
        bool match = page == 0 || words[i].page == page;
        for (int k = 0; match && k < run.size(); ++k)
            match = words[i + k].text == run[k] && words[i + k].page == words[i].page;
        if (match)
            return words[i];
    }
    return std::nullopt;
}

// Counts the words whose text the pattern matches anywhere; anchors in the pattern make it
// whole-word.
int CountMatching(const QList<PdfWord> &words, const QRegularExpression &pattern)
{
    int count = 0;
    for (const PdfWord &w : words)
        count += pattern.match(w.text).hasMatch() ? 1 : 0;
    return count;
}

class TidePrints : public TideWindowTest {
protected:
    QList<PdfWord> Print(const char *action)
    {
        // The old PDF is removed so the existence check proves this print wrote it. The confirming
        // question is answered Yes beforehand.
        QFile::remove(PdfPath());
        messages.answer(MessageAnswer::Yes);
        trigger(action);
        EXPECT_TRUE(QFile::exists(PdfPath()));
        return test::PdfWords(PdfPath());
    }
    // The line is split on single spaces and matched as consecutive words, so spacing in the PDF
    // does not matter.
    bool Has(const QList<PdfWord> &words, const QString &line) { return FindRun(words, line.split(u' ')).has_value(); }
};

TEST_F(TidePrints, HourlyDetailsInFourColumns)
{
    const QList<PdfWord> words = Print("mnuhrprint");
    EXPECT_EQ(test::PdfPageCount(PdfPath()), 1);
    EXPECT_EQ(messages.texts(), QStringList{"Print rise at 10 minute intervals?"});
    EXPECT_EQ(messages.messages().front().title, QStringLiteral("Print"));
    // Ten-minute intervals give 6 × 24 = 144 times. Four columns of 36 put 00:00 to 05:50 in the
    // first.
    EXPECT_EQ(CountMatching(words, QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))), 144);
    const auto first = FindRun(words, {"00:00"});
    const auto second = FindRun(words, {"06:00"});
    const auto third = FindRun(words, {"12:00"});
    const auto fourth = FindRun(words, {"18:00"});
    const auto endOfFirst = FindRun(words, {"05:50"});
    ASSERT_TRUE(first && second && third && fourth && endOfFirst);
    EXPECT_LT(first->xMin, second->xMin);
    EXPECT_LT(second->xMin, third->xMin);
    EXPECT_LT(third->xMin, fourth->xMin);
    // 05:50 ends the first column: it sits under 00:00, lower on the page.
    EXPECT_NEAR(endOfFirst->xMin, first->xMin, 1);
    EXPECT_GT(endOfFirst->yMin, first->yMin);
    int titles = 0;
    for (const PdfWord &w : words)
        titles += w.text == QStringLiteral("Time") ? 1 : 0;
    // One "Time" heading over each of the four columns.
    EXPECT_EQ(titles, 4);
    EXPECT_TRUE(Has(words, QStringLiteral("Port : Portsmouth")));
    EXPECT_TRUE(Has(words, QStringLiteral("Date : 31 Mar 2026 (Tuesday)")));
    // Display option 2: the sentence with its full stop; the footer under the first column.
    const auto heights = FindRun(words, {"Heights", "shown", "in", "Metres", "to", "Chart", "Datum."});
    ASSERT_TRUE(heights);
    EXPECT_GT(heights->yMin, endOfFirst->yMin);
    EXPECT_TRUE(Has(words, QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION")));
    EXPECT_TRUE(FindRun(words, {"Tidal", "constants:", "Hart-Davis,"}));

    // No: nothing printed.
    QFile::remove(PdfPath());
    // Answering No to the question prints nothing.
    messages.answer(MessageAnswer::No);
    trigger("mnuhrprint");
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

TEST_F(TidePrints, TheCurvePageRaisedOnlyBelowChartDatum)
{
    struct Case {
        int port;
        bool raised;
    };
    // Port 1 has no height below chart datum and port 3 has some, so each case exercises one
    // branch of the raise.
    for (const Case &c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.port);
        Configuration().HomePortRecord = int16_t(c.port);
        Configuration().TideCurveOption = 3;
        Open();
        double highest = 0;
        double lowest = 0;
        for (int m = 1; m <= 146; ++m) {
            highest = std::max(highest, double(TidePrediction().TideEvents[size_t(m)].Height));
            lowest = std::min(lowest, double(TidePrediction().TideEvents[size_t(m)].Height));
        }
        // The case's raised flag must match the predictions, or the checks below would test the
        // wrong branch.
        ASSERT_EQ(lowest < 0, c.raised);
        const QList<PdfWord> words = Print("mnudayprint");
        EXPECT_EQ(test::PdfPageCount(PdfPath()), 1);
        // The top label gives the true metres at the box's top whether raised or not.
        const auto top = FindRun(words, {QString::number(int(std::floor(highest)) + 1) + QStringLiteral("Metres")});
        const auto topApart = FindRun(words, {QString::number(int(std::floor(highest)) + 1), QStringLiteral("Metres")});
        EXPECT_TRUE(top || topApart);
        // A "-1" label appears only when the curve is raised.
        EXPECT_EQ(FindRun(words, {"-1"}).has_value(), c.raised);
        EXPECT_TRUE(Has(words, QStringLiteral("Heights shown in Metres to Chart Datum")));
        EXPECT_TRUE(Has(words, QStringLiteral("Dotted curve shows effect of Draft 0.5M + Under keel Clearance 0.5M. "
                                              "taken from prediction")));
        EXPECT_TRUE(Has(words, QStringLiteral("Predictions")));
        EXPECT_TRUE(FindRun(words, {"03:00"}) && FindRun(words, {"21:00"}));
        EXPECT_TRUE(Has(words, QStringLiteral("All data are derived and should therefore be considered as approximate")));
    }
    // The question is asked once for each of the two prints.
    EXPECT_EQ(messages.texts().count(QStringLiteral("Print curve?")), 2);
}

TEST_F(TidePrints, MarchStartingOnASundayTakesASecondPage)
{
    // The month is computed first, since the month print refuses without one.
    trigger("mnumonth");
    const QList<PdfWord> words = Print("mnumonthprint");
    EXPECT_EQ(messages.messages().front().title, QStringLiteral("Print Monthly Calculation"));
    EXPECT_EQ(test::PdfPageCount(PdfPath()), 2);
    EXPECT_TRUE(Has(words, QStringLiteral("Port : Portsmouth Months Predictions")));
    EXPECT_TRUE(Has(words, QStringLiteral("Year : 2026")));
    // March 2026 starts on a Sunday.
    const auto day1 = FindRun(words, {"1", "Mar", "(Sun)"}, 1);
    const auto day2 = FindRun(words, {"2", "Mar", "(Mon)"}, 1);
    const auto day8 = FindRun(words, {"8", "Mar", "(Sun)"}, 1);
    const auto day29 = FindRun(words, {"29", "Mar", "(Sun)"}, 1);
    const auto day30 = FindRun(words, {"30", "Mar", "(Mon)"}, 2);
    const auto day31 = FindRun(words, {"31", "Mar", "(Tue)"}, 2);
    ASSERT_TRUE(day1 && day2 && day8 && day29 && day30 && day31);
    // Day 1 in column 1's Sunday slot, level with the next Sunday in column 2.
    EXPECT_NEAR(day1->yMin, day8->yMin, 1);
    EXPECT_GT(day8->xMin, day1->xMin);
    EXPECT_LT(day2->yMin, day8->yMin);
    EXPECT_NEAR(day2->xMin, day8->xMin, 1);
    // Days 30 and 31 on page 2 in the Monday and Tuesday slots of one column.
    EXPECT_NEAR(day30->xMin, day31->xMin, 1);
    EXPECT_LT(day30->yMin, day31->yMin);
    // The formatted calendar has no raw-form heading.
    EXPECT_FALSE(FindRun(words, {"(Complex"}));
}

TEST_F(TidePrints, AMonthInFrenchPrintsItsDaysInTheirWeekdaySlots)
{
    // The list names days in the user's language, and the print reads those names back.
    test::ScopedSystemLocale french("fr_FR.UTF-8");
    if (!french.installed())
        GTEST_SKIP() << "fr_FR.UTF-8 is not installed (locales-all)";
    trigger("mnumonth");
    // The list's own lines are already in French, with the abbreviated weekday in brackets.
    EXPECT_EQ(child<QListWidget>("monthspredictions")->item(5)->text(), QStringLiteral("1 mars (dim.)"));
    const QList<PdfWord> words = Print("mnumonthprint");
    EXPECT_EQ(test::PdfPageCount(PdfPath()), 2);
    const auto day1 = FindRun(words, {"1", "mars", "(dim.)"}, 1);
    const auto day2 = FindRun(words, {"2", "mars", "(lun.)"}, 1);
    const auto day8 = FindRun(words, {"8", "mars", "(dim.)"}, 1);
    const auto day30 = FindRun(words, {"30", "mars", "(lun.)"}, 2);
    const auto day31 = FindRun(words, {"31", "mars", "(mar.)"}, 2);
    ASSERT_TRUE(day1 && day2 && day8 && day30 && day31);
    EXPECT_NEAR(day1->yMin, day8->yMin, 1);
    EXPECT_GT(day8->xMin, day1->xMin);
    EXPECT_NEAR(day2->xMin, day8->xMin, 1);
    EXPECT_NEAR(day30->xMin, day31->xMin, 1);
    EXPECT_LT(day30->yMin, day31->yMin);
}

TEST_F(TidePrints, FebruaryStartingOnAMondayFillsFourColumns)
{
    Configuration().TideCurveOption = 1;
    Configuration().PCClockSummerTime = -1;
    // 1 February 2027 is a Monday, so its 28 days fill exactly four Monday-to-Sunday columns.
    OpenOn(10, 2, 2027);
    trigger("mnumonth");
    const QList<PdfWord> words = Print("mnumonthprint");
    EXPECT_EQ(test::PdfPageCount(PdfPath()), 1);
    // Display option 1 and the summer-time setting change the headings' wording.
    EXPECT_TRUE(Has(words, QStringLiteral("Year : 2027 - Heights to Chart Datum")));
    EXPECT_TRUE(Has(words, QStringLiteral("Times shown are WITH SUMMER TIME CORRECTION")));
    const auto day1 = FindRun(words, {"1", "Feb", "(Mon)"});
    const auto day8 = FindRun(words, {"8", "Feb", "(Mon)"});
    const auto day22 = FindRun(words, {"22", "Feb", "(Mon)"});
    const auto day28 = FindRun(words, {"28", "Feb", "(Sun)"});
    ASSERT_TRUE(day1 && day8 && day22 && day28);
    // Days 1 and 22 head their columns; day 28, a Sunday, lies under day 22 in the last column.
    EXPECT_NEAR(day1->yMin, day22->yMin, 1);
    EXPECT_LT(day1->xMin, day8->xMin);
    EXPECT_NEAR(day28->xMin, day22->xMin, 1);
}

TEST_F(TidePrints, TheMonthPrintNeedsAMonth)
{
    messages.answer(MessageAnswer::Yes);
    trigger("mnumonthprint");
    // With no month computed, the print is refused with a message and no file is written.
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Calculate a months tides\rbefore choosing this option"));
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

// A month list whose days hold `events` high and low waters each.
QStringList MonthOf(int days, int events)
{
    // Four heading lines open the list. Each day then adds a two-space separator, its day line,
    // and `events` lines of a time and a fixed height. The hour is 3 × e and the minute is the day
    // mod 60, so every line is distinct.
    QStringList lines{" Months", "Prediction ", "Portsmouth", "4/2026"};
    for (int d = 1; d <= days; ++d) {
        lines << QStringLiteral("  ") << QStringLiteral("%1 Apr (%2)").arg(d).arg(QDate(2026, 4, d).toString(u"ddd"));
        for (int e = 0; e < events; ++e)
            lines << QStringLiteral("%1:%2   1.25").arg(e * 3, 2, 10, QLatin1Char('0')).arg(d % 60, 2, 10, QLatin1Char('0'));
    }
    return lines;
}

TEST_F(TidePrints, TheRawFormGoesOnToNewPagesAndLosesNoLine)
{
    const QStringList month = MonthOf(30, 8);
    // 30 days of 8 events give 4 + 30 × 10 = 304 lines, or 299 after the first five are taken off.
    ASSERT_GT(month.size() - 5, 285);
    {
        // Closing the scope destroys the Printer before the PDF is read back.
        Printer printer;
        ASSERT_TRUE(PrintMonthTable(printer, month, QStringLiteral("Portsmouth"), 2026, 2, false));
    }
    const QList<PdfWord> words = test::PdfWords(PdfPath());
    EXPECT_EQ(test::PdfPageCount(PdfPath()), 2);
    // All 240 event times come out across the pages: none is lost at the break.
    EXPECT_EQ(CountMatching(words, QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))), 30 * 8);
    // The raw form carries its heading on the first page, and the month's last day reaches the
    // second.
    EXPECT_TRUE(FindRun(words, {"(Complex", "predictions", "-", "print", "is", "unformated)"}, 1));
    EXPECT_TRUE(FindRun(words, {"30", "Apr", "(Thu)"}, 2));
}

TEST_F(TidePrints, TheSunPage)
{
    messages.answer(MessageAnswer::Yes);
    trigger("mnusunprint");
    // Without a computed sun table, the sun print is refused with a message.
    EXPECT_EQ(messages.texts(), QStringList{"Calculate suntimes\rbefore choosing this option"});

    TideWindowState &window = TideWindow();
    // The table and moon phases are filled directly for Portsmouth in March 2026, so the print has
    // data without the sun dialogs.
    FillSunTable(window.Sun, 50.8f, -1.1167f, 3, 2026, 0, false, QStringLiteral("Portsmouth"),
                 QStringLiteral("50.48.00N"), QStringLiteral("001.07.00W"));
    window.Moon = LunarPhasesOfMonth(3, 2026);
    messages.clear();
    const QList<PdfWord> words = Print("mnusunprint");
    EXPECT_EQ(messages.texts(), QStringList{"Print Sun and Lunar times?"});
    EXPECT_EQ(messages.messages().front().title, QStringLiteral("Monthly Calculation"));
    EXPECT_EQ(test::PdfPageCount(PdfPath()), 1);
    EXPECT_TRUE(FindRun(words, {"Portsmouth", "50.48.00N", "001.07.00W"}));
    EXPECT_TRUE(FindRun(words, {"Date", "Sunrise", "Sunset", "Civil", "Twilights", "Nautical", "Twilights"}));
    // One- and two-digit days, each with the sunrise time the table holds for it.
    for (int d : {1, 9, 10, 31})
        EXPECT_TRUE(FindRun(words, {QString::number(d), "Mar", "2026", window.Sun.Text[size_t(d)][SunTable::Sunrise]}))
            << d;
    EXPECT_TRUE(FindRun(words, {"NEW", "MOON"}));
    EXPECT_TRUE(Has(words, QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION")));
}

// A high or low water at the day's closing midnight is predicted for that day and stays in it:
// every list of the day and of the month shows it as 23:59, none as the 00:00 that would read as
// the start of the day.
TEST_F(TidePrints, ATurningPointAtMidnightStaysInItsDayAs2359)
{
    // The first day of 2026 whose last turning point is the curve's closing sample, 24:00.
    const HarmonicConstantsRecord port = test::TideWindowPorts()[0];
    TidePredictionTables tables;
    int16_t day = 0;
    int16_t month = 0;
    int16_t dayOfMonth = 0;
    float height = 0;
    // The search stops at the first day whose last turning point lies at 24.0 hours; day stays 0
    // if none is found.
    for (int16_t d = 1; d <= 365 && day == 0; ++d) {
        QString abbreviation;
        ASSERT_TRUE(DayOfYearToDate(d, 2026, dayOfMonth, abbreviation, month));
        PredictDayHeights(port, 2026, month, d, false, tables);
        int16_t points = 0;
        float range = 0;
        const int count = FindTurningPoints(points, tables, range);
        // FindTurningPoints returns the count, and the list is 1-based, so index count is the last
        // turning point.
        if (count > 0 && tables.HighLowWaterList[size_t(count)].Time == 24.0f) {
            day = d;
            height = tables.HighLowWaterList[size_t(count)].Height;
        }
    }
    ASSERT_NE(day, 0);
    // The expected line: 23:59, three spaces, and the height with one decimal.
    const QString event = QStringLiteral("23:59   ") + FormatFixed(height, 1, 2);

    OpenOn(dayOfMonth, month, 2026);
    EXPECT_TRUE(text("daystide1").contains(QStringLiteral("   23:59   "))) << text("daystide1").toStdString();
    EXPECT_FALSE(text("daystide1").contains(QStringLiteral("00:00")));

    trigger("mnumonth");
    QStringList lines;
    const QListWidget *list = child<QListWidget>("monthspredictions");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    // The day's header line in the month list. The search starts from it for the next two-space
    // separator; for the month's last day there is none, so the block ends at the list's end.
    const qsizetype header = lines.indexOf(QRegularExpression(QStringLiteral("%1 \\w+ \\(\\w+\\)").arg(dayOfMonth)));
    ASSERT_GT(header, 0);
    const qsizetype next = lines.indexOf(QStringLiteral("  "), header);
    EXPECT_EQ(lines[(next < 0 ? lines.size() : next) - 1], event);
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^00:00 "))).isEmpty());

    QString saved = home.filePath(QStringLiteral("month.txt"));
    // The save dialog is answered with a path in the test home, and the previous handler is
    // restored after the save.
    const auto previous = FileDialogs::SetSaveHandler([&](QWidget *, const FileRequest &) { return std::optional(saved); });
    trigger("mnusavmonth");
    FileDialogs::SetSaveHandler(previous);
    // The saved month separates its fields by tabs.
    EXPECT_TRUE(test::ReadBytes(saved).contains("\t23:59\t"));
    EXPECT_FALSE(test::ReadBytes(saved).contains("\t00:00\t"));

    const QList<PdfWord> words = Print("mnumonthprint");
    EXPECT_TRUE(FindRun(words, {QStringLiteral("23:59"), FormatFixed(height, 1, 2)}));
    EXPECT_FALSE(FindRun(words, {QStringLiteral("00:00")}));

    // The diamond window's month of heights at a reference port lists it the same way.
    MonthTable table;
    const QStringList report = MonthHeightReport(port, 2026, month, false, table);
    EXPECT_TRUE(report.contains(event));
    EXPECT_TRUE(report.filter(QRegularExpression(QStringLiteral("^00:00 "))).isEmpty());
    // The month table's column 1 for that day holds the 23:59 time.
    EXPECT_TRUE(std::ranges::find(table[size_t(dayOfMonth)][1], QStringLiteral("23:59")) != table[size_t(dayOfMonth)][1].end());
}

TEST_F(TidePrints, APrinterThatFailsIsReported)
{
    // The folder does not exist, so the PDF cannot be created.
    const QString unwritable = home.filePath(QStringLiteral("no such folder/printed.pdf"));
    Printer::PrintToPdf(unwritable);
    messages.answer(MessageAnswer::Yes);
    trigger("mnudayprint");
    EXPECT_EQ(messages.texts().last(),
              QStringLiteral("Printer error\r\nThe PDF file \"%1\" could not be written. Choose a printer, or a PDF "
                             "file to print to, with File > Select Printer on the chart, then print again.")
                  .arg(QDir::toNativeSeparators(unwritable)));
}

// Without a printer a print fails and says how to choose one; once one is chosen, printing works.
TEST_F(TidePrints, APrintWithNoPrinterSaysHowToChooseOneAndTheNextPrints)
{
    // The printer is reset, then given a PDF format with no file name.
    Printer::ResetToSystemDefault();
    // What a machine without printers gives, set here so that no real printer is ever used.
    Printer::Current().setOutputFormat(QPrinter::PdfFormat);
    Printer::Current().setOutputFileName(QString());
    messages.answer(MessageAnswer::Yes);
    trigger("mnudayprint");
    EXPECT_EQ(messages.texts().last(),
              QStringLiteral("Printer error\r\nNo printer has been chosen. Choose a printer, or a PDF file to print to, "
                             "with File > Select Printer on the chart, then print again."));

    // File > Select Printer, answered with a PDF file.
    const auto previous = Printer::SetChooseHandler([this](QWidget *) {
        Printer::PrintToPdf(PdfPath());
        return true;
    });
    EXPECT_TRUE(Printer::ChoosePrinter(nullptr));
    Printer::SetChooseHandler(previous);
    messages.clear();
    const QList<PdfWord> words = Print("mnudayprint");
    EXPECT_TRUE(Has(words, QStringLiteral("All data are derived and should therefore be considered as approximate")));
    // After the printer is chosen, only the confirming question is asked: no error follows.
    EXPECT_EQ(messages.texts(), QStringList{"Print curve?"});
}

} // namespace
} // namespace velmora
