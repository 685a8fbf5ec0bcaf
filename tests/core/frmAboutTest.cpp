/*
 * Tests the quick-instructions window and the About box. kCard holds the 62 expected list lines;
 * cardText turns each into its tab form, listLines reads the window's "List" items, and expectCard
 * compares the two line by line. The QuickInstructionsPrint fixture sends printing to a PDF in a
 * temporary folder with an A4 portrait page and 30-point margins. The print tests read that PDF
 * back through PdfLines and PdfWords to check the words, the x position of each line and the
 * spacing down the page, while ScriptedMessages records any message box. The About test checks its
 * labels, its icon, its centring and that OK accepts it.
 */
#include "core/frmAbout.h"
#include "core/frmQuickInstructions.h"
#include "platform/Printer.h"

#include "PdfProbe.h"
#include "TestSupport.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// The instruction card as users know it: indent 0 (no tab), 1 (a tab) or 2 (two tabs), or a
// shortcut line (a tab, the key, a tab, the text); kBlank lines hold their text alone.
enum Kind { kBlank, kIndent0, kIndent1, kIndent2, kShortcut };
// key is used only by kShortcut lines; a null text marks the passage-plan note lines, which
// expectCard checks for form alone.
struct CardLine {
    Kind kind;
    const char *key;
    const char *text;
};

// Blank rows hold " ", "  " or "" exactly, so the comparison catches any change in trailing spaces
// as well as in words.
const CardLine kCard[] = {
    {kIndent1, "", "QUICK INSTRUCTIONS - (Note Help is available from the program Help menu item)"},
    {kBlank, "", " "},
    {kIndent1, "", "Mouse movement displays latitude and longitude in top banner."},
    {kIndent1, "", "Mouse Buttons - Left mouse button for most functions; right mouse button for editing route points."},
    {kIndent1, "", "Left Mouse Button Plus shift and click is used to lay down a route point"},
    {kIndent1, "", "(or set zero point if dividers in use)."},
    {kIndent1, "", "Pan by Mouse - Hold left mouse button and move mouse (the cursor changes to 4 way cross)."},
    {kBlank, "", "  "},
    {kIndent1, "", "Mouse Double Click (or with touch input pan chart cursor over item and select Details button)"},
    {kIndent1, "", "With cursor over a wreck/obstruction the details is displayed."},
    {kIndent1, "", "With cursor over a primary/secondary port location the tidal height is displayed."},
    {kIndent1, "", "With cursor over a tidal arrow base the tidal diamond details are displayed."},
    {kBlank, "", " "},
    {kIndent1, "", "Pan by keyboard use arrow keys."},
    {kIndent1, "", "Zoom by keyboard using the keys 0 to 9 (1 = lowest zoom 0 = 100% zoom)."},
    {kIndent1, "", "or using keyboard 'i' for In and 'o' for Out"},
    {kBlank, "", ""},
    {kIndent1, "", "Create a route by mouse - hold the keyboard shift key down and normal (LEFT) mouse click."},
    {kIndent1, "", "Add succesive route points as necessary, to remove the last route point use the keyboard Backspace key."},
    {kIndent1, "", "To calculate a route's Course to Steer or Optimium Departure Time use the Route menu and select the "},
    {kIndent1, "", "appropriate calculation. "},
    {kIndent1, "", "(NOTE :- Calculating a course over ground for a heading only applies to Leg 1 of a route)."},
    {kIndent1, "", "To clear a route from the screen press the 'Esc'(Escape) key, this also resets the time"},
    {kIndent1, "", "and date back to the PC's settings."},
    {kBlank, "", " "},
    {kIndent0, "", "Keyboard Shortcuts"},
    {kShortcut, "Esc", "Clears Current Route"},
    {kShortcut, "W", "Displays/Hides Waypoints"},
    {kShortcut, "S", "Displays/Hides Tidal Streams"},
    {kShortcut, "K", "Displays/Hides Wrecks"},
    {kShortcut, "B", "Displays/Hides Obstructions"},
    {kShortcut, "#", "Display wind barbs on/off (hash key)."},
    {kShortcut, "T", "If a predicted COG is shown on screen, locate the mouse over any point and press T"},
    {kIndent2, "", "the display prints the expected time at that point and adjusts the charts tidal streams"},
    {kIndent2, "", "to show the predictions at that time."},
    {kIndent2, "", "If a wind grid is displayed from a downloaded GRIB file then the wind display is also adjusted."},
    {kShortcut, "N", "Wind arrow and No sail area display over a route waypoint toggle on/off."},
    {kShortcut, "P", "P Displays/Hides primary and secondary port locations."},
    {kShortcut, "Backsp.", "Delete last route point."},
    {kShortcut, "Return", "With cursor over a primary/secondary port location the tidal height is displayed."},
    {kShortcut, "Return", "With cursor over a tidal arrow base the tidal diamond details are displayed."},
    {kIndent1, "", "F2, F3, F4, F5 and F6 are used with AIS operation."},
    {kShortcut, "F9", "Reduces Chart intensity for night viewing"},
    {kShortcut, "F10", "Increases Chart intensity"},
    {kIndent1, "", "Keyboard Arrows, Up, Down, Left and Right.  Move Chart View Point."},
    {kIndent2, "", "Note : Keys U(p), D(own), L(eft), R(ight) have the same function as the keyboard arrows"},
    {kIndent1, "", "Keys 1 2 3 4 5 6 7 8 9 0  Instant Zoom (0 = 100%)"},
    {kBlank, "", ""},
    {kIndent1, "", "To edit a route with the mouse"},
    {kIndent2, "", "1. Move mouse over route waypoint; the cursor will change to a cross when in range."},
    {kIndent2, "", "2. Hold the RIGHT mouse button down and SLOWLY drag the point to the required location "},
    {kIndent2, "", "  (Note the status bar at the bottom of the screen displays the route distance)"},
    {kBlank, "", " "},
    {kIndent2, "", "   Pressing the 'Insert' key along the route will insert a route point at the mouse position."},
    {kBlank, "", " "},
    {kIndent2, "", "   Pressing the 'Delete' key with the mouse over a route point deletes the point."},
    {kIndent2, "", "   "},
    {kIndent1, "", "To edit a route using the keyboard."},
    {kIndent2, "", "Use the Route Edit menu"},
    {kBlank, "", ""},
    {kIndent1, "", nullptr}, // the passage-plan note: its wording is ours, its form is checked
    {kIndent2, "", nullptr},
};
// The static_assert below ties this count to the table, so a row added or removed without changing
// the count stops the build.
constexpr int kCardLines = 62;
static_assert(std::size(kCard) == kCardLines);

// For example, {kShortcut, "F9", "Reduces Chart intensity for night viewing"} gives "\tF9\tReduces
// Chart intensity for night viewing", and a kIndent2 line gets two leading tabs. The final return
// is reached only for a kind outside the enum.
QString cardText(const CardLine &line)
{
    const QString text = QString::fromUtf8(line.text);
    switch (line.kind) {
    case kBlank:
    case kIndent0:
        return text;
    case kIndent1:
        return u'\t' + text;
    case kIndent2:
        return QStringLiteral("\t\t") + text;
    case kShortcut:
        return u'\t' + QString::fromUtf8(line.key) + u'\t' + text;
    }
    return text;
}

// Returns an empty list when there is no child named "List", so expectCard then fails on the size
// rather than dereferencing null.
QStringList listLines(QWidget &window)
{
    QStringList lines;
    const auto *list = window.findChild<QListWidget *>(QStringLiteral("List"));
    if (!list)
        return lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void expectCard(const QStringList &lines)
{
    // An ASSERT rather than an EXPECT, so that lines[i] below is never read out of range.
    ASSERT_EQ(lines.size(), kCardLines);
    for (int i = 0; i < kCardLines; ++i) {
        if (kCard[i].text) {
            EXPECT_EQ(lines[i], cardText(kCard[i])) << "line " << i + 1;
            continue;
        }
        // The passage-plan note: text after one tab (line 61) or two tabs (line 62).
        const QString lead = kCard[i].kind == kIndent1 ? QStringLiteral("\t") : QStringLiteral("\t\t");
        // The note line must start with exactly its lead, with no further tab after it, and carry
        // more than ten characters of text. For example, "\t" followed by 11 characters has size
        // 12, which passes because 12 > 1 + 10.
        EXPECT_TRUE(lines[i].startsWith(lead) && !lines[i].mid(lead.size()).startsWith(u'\t')
                    && lines[i].size() > lead.size() + 10)
            << "line " << i + 1;
    }
}

// Window positions in the tests are expected relative to the primary screen's geometry.
QRect screenGeometry() { return QGuiApplication::primaryScreen()->geometry(); }

class QuickInstructionsPrint : public ::testing::Test {
protected:
    // Each test starts from the default printer, points it at card.pdf and sets the page layout;
    // the print test computes its expected x and y positions from kMargin.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("card.pdf"));
        Printer::ResetToSystemDefault();
        Printer::PrintToPdf(pdf);
        Printer::Current().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                     QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point));
    }
    // Resetting afterwards means later tests do not inherit the PDF output or the custom page
    // layout.
    void TearDown() override { Printer::ResetToSystemDefault(); }

    static constexpr double kMargin = 30; // points
    QTemporaryDir dir;
    QString pdf;
    // Records the message boxes shown during a test; the tests read its messages() and texts().
    ScriptedMessages messages;
};

} // namespace

TEST(frmQuickInstructions, HoldsTheSixtyTwoLinesEveryTimeItOpens)
{
    // The window is built twice, to check that a second opening still holds exactly 62 lines and
    // not a repeated or grown list.
    for (int opening = 0; opening < 2; ++opening) {
        frmQuickInstructions window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quick Instructions"));
        expectCard(listLines(window));
        auto *ok = window.findChild<QPushButton *>(QStringLiteral("cmdOK"));
        auto *print = window.findChild<QPushButton *>(QStringLiteral("cmdPrint"));
        ASSERT_TRUE(ok && print);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        EXPECT_EQ(print->text(), QStringLiteral("Print"));
    }
}

TEST(frmQuickInstructions, SitsCentredAcrossTheTopOfTheScreenAndOkClosesIt)
{
    frmQuickInstructions window;
    const QRect screen = screenGeometry();
    // The window is centred across the screen with its top at the screen's top. For example, on a
    // 1920-wide screen a 600-wide window sits at x = 660.
    EXPECT_EQ(window.pos(), QPoint(screen.left() + (screen.width() - window.width()) / 2, screen.top()));
    window.show();
    window.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(QuickInstructionsPrint, PrintsEveryLineSixLinesDownWithItsTabs)
{
    frmQuickInstructions window;
    window.show();
    window.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
    // No message box is expected; if one appears, its texts joined by "|" show in the failure.
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.texts().join(u'|').toStdString();
    // After printing, the current row has moved to the last line, row 61.
    EXPECT_EQ(window.findChild<QListWidget *>(QStringLiteral("List"))->currentRow(), kCardLines - 1);

    // The lines that carry words, in order, as pdftotext reads them.
    const QList<PdfLine> printed = PdfLines(pdf);
    // Lines that trim to nothing produce no words in the PDF, so the n-th printed line pairs with
    // the n-th non-blank card line.
    QList<int> shown; // card index of each printed line
    const QStringList lines = listLines(window);
    for (int i = 0; i < kCardLines; ++i)
        if (!lines[i].trimmed().isEmpty())
            shown << i;
    ASSERT_EQ(printed.size(), shown.size());
    for (qsizetype n = 0; n < shown.size(); ++n)
        EXPECT_EQ(printed[n].text.toStdString(), lines[shown[n]].simplified().toStdString())
            << "card line " << shown[n] + 1;

    // The A4 width is 595 points, so this is about 39.7 points. column0 is then about 69.7, one
    // tab on is 123.7 and two tabs on is 177.7.
    const double leftMargin = QPageSize(QPageSize::A4).size(QPageSize::Point).width() / 15; // in points
    const double tab = 54; // three quarters of an inch
    const double column0 = kMargin + leftMargin;
    for (qsizetype n = 0; n < shown.size(); ++n) {
        const CardLine &line = kCard[shown[n]];
        // Only lines with text are skipped here; a null-text note line goes on to the position
        // check.
        if (line.text && line.text[0] == ' ')
            continue; // blanks after the tabs push the first word on
        double expected = column0;
        // A shortcut line starts with a tab, so its key stands in the first tab column.
        if (line.kind == kIndent1 || line.kind == kShortcut)
            expected += tab;
        else if (line.kind == kIndent2)
            expected += 2 * tab;
        // A tolerance of 2 points allows for rounding in the PDF reader's coordinates.
        EXPECT_NEAR(printed[n].x, expected, 2.0) << "card line " << shown[n] + 1;
    }
    // Shortcut texts stand in the second column whatever the key's width.
    const QList<PdfWord> words = PdfWords(pdf);
    // "Clears" belongs to the Esc line and "Delete" to the Backsp. line; the two keys differ in
    // width, yet both texts must start two tabs in.
    EXPECT_NEAR(FindWord(words, QStringLiteral("Clears")).xMin, column0 + 2 * tab, 2.0);
    EXPECT_NEAR(FindWord(words, QStringLiteral("Delete")).xMin, column0 + 2 * tab, 2.0);

    // Six empty lines come first: the first line stands six line steps below the page's top.
    ASSERT_EQ(printed[0].page, 1);
    const double step = printed[2].top - printed[1].top; // card lines 1, 3 and 4: 2 steps, then 1
    EXPECT_NEAR(printed[1].top - printed[0].top, 2 * step, 0.5);
    // With a 12-point step, for example, the first line's top must lie 72 points below the margin,
    // give or take 4.8.
    EXPECT_NEAR(printed[0].top - kMargin, 6 * step, 0.4 * step);
}

TEST_F(QuickInstructionsPrint, APrinterFailureSaysPrinterErrorAndKeepsTheWindow)
{
    // The folder does not exist, so the PDF cannot be written there.
    const QString unreachable = dir.filePath(QStringLiteral("no-such-folder/card.pdf"));
    Printer::PrintToPdf(unreachable);
    frmQuickInstructions window;
    window.show();
    window.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
    // Exactly one box is expected, so the failure is reported once and not once per line.
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text, test::UnwritablePdfMessage(QStringLiteral("Printer Error"), unreachable));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Velmora"));
    EXPECT_EQ(messages.messages()[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(window.isVisible());
    // The printing stopped at once, before the first line was reached.
    EXPECT_EQ(window.findChild<QListWidget *>(QStringLiteral("List"))->currentRow(), -1);
    // A failed print must leave no partial file behind.
    EXPECT_FALSE(QFile::exists(unreachable));
}

TEST(frmAbout, ShowsTheTitleAndVersionCentredAndOkClosesIt)
{
    frmAbout window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About"));
    // A missing label gives "<missing>", so the test fails on a comparison instead of
    // dereferencing null.
    const auto label = [&](const char *name) {
        const auto *l = window.findChild<QLabel *>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(label("lblTitle"), QStringLiteral("Velmora"));
    // This relies on string-literal concatenation, so VELMORA_EXPECTED_VERSION must expand to a
    // string literal.
    EXPECT_EQ(label("lblVersion"), QStringLiteral("Version " VELMORA_EXPECTED_VERSION));
    const auto *icon = window.findChild<QLabel *>(QStringLiteral("picIcon"));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_TRUE(window.findChild<QFrame *>(QStringLiteral("Line1")));

    const QRect screen = screenGeometry();
    // Unlike the quick-instructions window, the About box is centred in both directions.
    EXPECT_EQ(window.pos(), QPoint(screen.left() + (screen.width() - window.width()) / 2,
                                   screen.top() + (screen.height() - window.height()) / 2));
    window.show();
    auto *ok = window.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    ok->click();
    EXPECT_FALSE(window.isVisible());
    // OK closes the dialog with the Accepted result, not merely by hiding it.
    EXPECT_EQ(window.result(), QDialog::Accepted);
}
