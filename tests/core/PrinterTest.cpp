/*
 * Prints through Printer into a PDF on an A4 page with 36-point margins, then reads the file back
 * with the PdfProbe helpers to check text positions, pages, fonts and drawn lines. Printer works
 * in twips, 20 to the point, measured from the printable area's top-left corner. Before each test
 * the fixture points the shared QPrinter, reached as Printer::Current, at the PDF file, and it
 * resets that printer afterwards. Each test makes a Printer, prints, and calls EndDoc before the
 * file is inspected.
 */
#include "platform/Printer.h"

#include "PdfProbe.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// 36 points is half an inch.
constexpr double kMargin = 36; // points on every side of the test page
// 1440 twips to the inch divided by 72 points to the inch.
constexpr double kTwipsPerPoint = 20;

// Sends the program's printouts to a PDF file on an A4 page with half-inch margins.
class PrinterToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here is fatal in SetUp, so googletest skips the test body.
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("out.pdf"));
        Printer::ResetToSystemDefault();
        Printer::PrintToPdf(pdf);
        Printer::Current().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                     QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point));
    }
    // Resetting here keeps one test's PDF target and page layout from reaching the next test.
    void TearDown() override { Printer::ResetToSystemDefault(); }

    // QTemporaryDir deletes the folder, and the PDF in it, when the fixture is destroyed.
    QTemporaryDir dir;
    QString pdf;
};

} // namespace

TEST_F(PrinterToPdf, MeasuresThePaperAndThePrintableAreaInTwips)
{
    Printer printer;
    const double width = printer.Width();
    const double height = printer.Height();
    // The printable area is the paper less both margins, 2 × 36 × 20 = 1440 twips in each
    // direction.
    EXPECT_NEAR(printer.ScaleWidth(), width - 2 * kMargin * kTwipsPerPoint, 1);
    EXPECT_NEAR(printer.ScaleHeight(), height - 2 * kMargin * kTwipsPerPoint, 1);
    // A job that prints nothing writes no file, so one word is printed before the page size is
    // read back.
    ASSERT_TRUE(printer.Print(QStringLiteral("x")));
    ASSERT_TRUE(printer.EndDoc());

    const QSizeF paper = PdfPageSize(pdf);
    EXPECT_NEAR(width, paper.width() * kTwipsPerPoint, 2);
    EXPECT_NEAR(height, paper.height() * kTwipsPerPoint, 2);
}

TEST_F(PrinterToPdf, PrintsEachLineAtItsPositionAndMovesDown)
{
    Printer printer;
    const double line = printer.TextHeight();
    // Print with no text advances one line, so six calls put CurrentY at six line heights.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(printer.Print());
    EXPECT_NEAR(printer.CurrentY(), 6 * line, 1e-6);
    // 1440 twips is 72 points, one inch right of the left margin. After each Print, CurrentX
    // returns to 0.
    printer.SetCurrentX(1440);
    ASSERT_TRUE(printer.Print(QStringLiteral("Alpha")));
    EXPECT_EQ(printer.CurrentX(), 0); // back to the left edge
    ASSERT_TRUE(printer.Print(QStringLiteral("Beta")));
    EXPECT_NEAR(printer.CurrentY(), 8 * line, 1e-6);
    ASSERT_TRUE(printer.EndDoc());

    const QList<PdfWord> words = PdfWords(pdf);
    const PdfWord alpha = FindWord(words, QStringLiteral("Alpha"));
    const PdfWord beta = FindWord(words, QStringLiteral("Beta"));
    ASSERT_EQ(alpha.page, 1);
    ASSERT_EQ(beta.page, 1);
    const double linePoints = line / kTwipsPerPoint;
    EXPECT_NEAR(alpha.xMin, kMargin + 72, 1.5);
    EXPECT_NEAR(beta.xMin, kMargin, 1.5);
    EXPECT_NEAR(beta.yMin - alpha.yMin, linePoints, 0.5);
    // Six empty lines above the first text: its top lies six lines below the printable top.
    EXPECT_NEAR(alpha.yMin - kMargin, 6 * linePoints, 0.4 * linePoints);
}

TEST_F(PrinterToPdf, TabsMoveToTheNextStopAndLineBreaksStartNewLines)
{
    Printer printer;
    const double linePoints = printer.TextHeight() / kTwipsPerPoint;
    // Tab stops lie every 1440 twips, 72 points, whatever the length of the text before them: a
    // first tab reaches 72 points and a second reaches 144.
    ASSERT_TRUE(printer.Print(QStringLiteral("\tKey\tFirst")));
    ASSERT_TRUE(printer.Print(QStringLiteral("\tLongerKey\tSecond")));
    ASSERT_TRUE(printer.Print(QStringLiteral("\t\tThird")));
    ASSERT_TRUE(printer.Print(QStringLiteral("one\r\ntwo")));
    // A "\r\n" inside the text starts a new line at the left margin. A trailing one leaves an
    // empty line, which puts "four" two lines below "three".
    ASSERT_TRUE(printer.Print(QStringLiteral("three\r\n"))); // the line break leaves an empty line
    ASSERT_TRUE(printer.Print(QStringLiteral("four")));
    ASSERT_TRUE(printer.EndDoc());

    const QList<PdfWord> words = PdfWords(pdf);
    const auto x = [&](const char *text) { return FindWord(words, QLatin1String(text)).xMin; };
    const auto y = [&](const char *text) { return FindWord(words, QLatin1String(text)).yMin; };
    EXPECT_NEAR(x("Key"), kMargin + 72, 1.5);
    EXPECT_NEAR(x("LongerKey"), kMargin + 72, 1.5);
    for (const char *second : {"First", "Second", "Third"})
        EXPECT_NEAR(x(second), kMargin + 144, 1.5) << second;
    EXPECT_NEAR(y("two") - y("one"), linePoints, 0.5);
    EXPECT_NEAR(y("three") - y("two"), linePoints, 0.5);
    EXPECT_NEAR(y("four") - y("three"), 2 * linePoints, 0.5);
    EXPECT_NEAR(x("two"), kMargin, 1.5);
}

TEST_F(PrinterToPdf, LinesPastTheBottomGoOnANewPage)
{
    Printer printer;
    // Whole lines that fit in the printable height. The next line, perPage + 1, must start page 2
    // near its top.
    const int perPage = static_cast<int>(printer.ScaleHeight() / printer.TextHeight());
    for (int i = 1; i <= perPage + 3; ++i)
        ASSERT_TRUE(printer.Print(QStringLiteral("L%1").arg(i)));
    ASSERT_TRUE(printer.EndDoc());

    ASSERT_EQ(PdfPageCount(pdf), 2);
    const QList<PdfWord> words = PdfWords(pdf);
    EXPECT_EQ(FindWord(words, QStringLiteral("L%1").arg(perPage)).page, 1);
    const PdfWord first = FindWord(words, QStringLiteral("L%1").arg(perPage + 1));
    EXPECT_EQ(first.page, 2);
    EXPECT_LT(first.yMin - kMargin, 0.5 * printer.TextHeight() / kTwipsPerPoint);
}

TEST_F(PrinterToPdf, NewPageFontsAndLinesReachThePaper)
{
    Printer printer;
    printer.SetFontSize(10);
    ASSERT_TRUE(printer.Print(QStringLiteral("small")));
    printer.SetFontSize(20);
    printer.SetFontBold(true);
    ASSERT_TRUE(printer.Print(QStringLiteral("large")));
    // SetDrawWidth is in printer dots, so 40 dots at 1200 dpi is 40 × 72 / 1200 = 2.4 points.
    printer.SetDrawWidth(40); // dots of the 1200 dpi PDF printer: 2.4 points
    // 2880 twips is 144 points, so the line runs across the printable area's top 144 points down,
    // from the left margin for 144 points. The pixel checks below sample it 72 points in, and 16
    // points lower.
    ASSERT_TRUE(printer.Line(0, 2880, 2880, 2880, 0x0000FF)); // red, 0x00BBGGRR
    // Line leaves the current position at its end point.
    EXPECT_EQ(printer.CurrentX(), 2880);
    ASSERT_TRUE(printer.NewPage());
    EXPECT_EQ(printer.CurrentY(), 0);
    ASSERT_TRUE(printer.Print(QStringLiteral("later")));
    ASSERT_TRUE(printer.EndDoc());

    ASSERT_EQ(PdfPageCount(pdf), 2);
    const QList<PdfWord> words = PdfWords(pdf);
    const PdfWord small = FindWord(words, QStringLiteral("small"));
    const PdfWord large = FindWord(words, QStringLiteral("large"));
    // 20-point text must stand about twice as tall as 10-point text.
    EXPECT_NEAR((large.yMax - large.yMin) / (small.yMax - small.yMin), 2.0, 0.2);
    EXPECT_EQ(FindWord(words, QStringLiteral("later")).page, 2);
    EXPECT_TRUE(PdfFonts(pdf).contains(QStringLiteral("Bold"))) << PdfFonts(pdf).toStdString();

    const QImage page = PdfPageImage(pdf, 1, 72); // one pixel per point
    ASSERT_FALSE(page.isNull());
    const QColor onLine = page.pixelColor(int(kMargin + 72), int(kMargin + 144));
    EXPECT_GT(onLine.red(), 200);
    EXPECT_LT(onLine.green(), 80);
    EXPECT_LT(onLine.blue(), 80);
    EXPECT_EQ(page.pixelColor(int(kMargin + 72), int(kMargin + 160)), QColor(Qt::white));
}

TEST_F(PrinterToPdf, AJobThatPrintedNothingSendsNothing)
{
    Printer printer;
    // Ending a job that printed nothing counts as success, and no file is written.
    EXPECT_TRUE(printer.EndDoc());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrinterToPdf, AFailedJobDoesNothingMoreAndReportsIt)
{
    // The folder does not exist, so the PDF cannot be created.
    const QString unreachable = dir.filePath(QStringLiteral("missing-folder/out.pdf"));
    Printer::PrintToPdf(unreachable);
    Printer printer;
    // The first Print fails and marks the job as failed. Later calls then return false without
    // trying again.
    EXPECT_FALSE(printer.Print(QStringLiteral("lost")));
    EXPECT_TRUE(printer.Failed());
    EXPECT_FALSE(printer.Print(QStringLiteral("also lost")));
    EXPECT_FALSE(printer.NewPage());
    EXPECT_FALSE(printer.Line(0, 0, 100, 100));
    // EndDoc reports the failure and clears it.
    EXPECT_FALSE(printer.EndDoc());
    EXPECT_FALSE(printer.Failed()); // the next job may try again
    EXPECT_FALSE(QFile::exists(unreachable));
}

// What a machine without printers gives: PDF output with no file to write. A job there fails,
// and the next job, once a file has been chosen, prints.
TEST_F(PrinterToPdf, AJobWithNoPrinterFailsAndTheNextPrintsToPdf)
{
    // A PDF printer with an empty output file name, which the job cannot print to.
    Printer::Current().setOutputFormat(QPrinter::PdfFormat);
    Printer::Current().setOutputFileName(QString());
    {
        Printer printer;
        EXPECT_FALSE(printer.Print(QStringLiteral("lost")));
        EXPECT_FALSE(printer.EndDoc());
    }
    // After the failed job the shared printer must not be left Active.
    EXPECT_NE(Printer::Current().printerState(), QPrinter::Active);

    // PrintToPdf sets the output file name, so the next job writes to the fixture's PDF.
    Printer::PrintToPdf(pdf);
    EXPECT_EQ(Printer::Current().outputFileName(), pdf);
    Printer printer;
    EXPECT_TRUE(printer.Print(QStringLiteral("next job")));
    EXPECT_TRUE(printer.EndDoc());
    const QList<PdfWord> words = PdfWords(pdf);
    // pdftotext reports "next" and "job" as two separate words.
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].text + u' ' + words[1].text, QStringLiteral("next job"));
}
