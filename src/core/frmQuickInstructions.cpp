/*
 * Shows the quick instructions as rows of a list widget and prints them on request. The
 * constructor fills the list from instructionLines and sizes the dialog to the screen.
 * cmdPrint_Click walks the same rows with an 8-point font and 1080-twip tab stops, so the
 * tab-separated texts form two columns. It shows one message if any printer step fails.
 */
#include "core/frmQuickInstructions.h"

#include "platform/Messages.h"
#include "platform/Printer.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora {

namespace {

// At 1440 twips to the inch, 1080 is 0.75 inch. It is handed to SetTabWidth so that both columns
// line up on paper.
constexpr double kPrintTabWidth = 1080; // twips, three quarters of an inch

// Instruction lines start with a tab, shortcut lines with a tab, the key and a second tab,
// continuation lines with two tabs; the tabs line the texts up in two columns. The spellings
// are the ones users know from the printed card, and stay as they are.
QStringList instructionLines()
{
    // t and tt are the one- and two-tab prefixes. A continuation line with tt skips the key column
    // and starts in the text column.
    const QString t = QStringLiteral("\t");
    const QString tt = QStringLiteral("\t\t");
    // key("W", "Displays/Hides Waypoints") gives "\tW\tDisplays/Hides Waypoints": the key in the
    // first column, its text in the second.
    const auto key = [&](const QString &k, const QString &text) { return t + k + t + text; };
    // This order is the order of the rows on screen and on paper. Each blank entry, whether " ", "
    // " or empty, keeps one blank row.
    return {
        t + QStringLiteral("QUICK INSTRUCTIONS - (Note Help is available from the program Help menu item)"),
        QStringLiteral(" "),
        t + QStringLiteral("Mouse movement displays latitude and longitude in top banner."),
        t + QStringLiteral("Mouse Buttons - Left mouse button for most functions; right mouse button for editing route points."),
        t + QStringLiteral("Left Mouse Button Plus shift and click is used to lay down a route point"),
        t + QStringLiteral("(or set zero point if dividers in use)."),
        t + QStringLiteral("Pan by Mouse - Hold left mouse button and move mouse (the cursor changes to 4 way cross)."),
        QStringLiteral("  "),
        t + QStringLiteral("Mouse Double Click (or with touch input pan chart cursor over item and select Details button)"),
        t + QStringLiteral("With cursor over a wreck/obstruction the details is displayed."),
        t + QStringLiteral("With cursor over a primary/secondary port location the tidal height is displayed."),
        t + QStringLiteral("With cursor over a tidal arrow base the tidal diamond details are displayed."),
        QStringLiteral(" "),
        t + QStringLiteral("Pan by keyboard use arrow keys."),
        t + QStringLiteral("Zoom by keyboard using the keys 0 to 9 (1 = lowest zoom 0 = 100% zoom)."),
        t + QStringLiteral("or using keyboard 'i' for In and 'o' for Out"),
        QString(),
        t + QStringLiteral("Create a route by mouse - hold the keyboard shift key down and normal (LEFT) mouse click."),
        t + QStringLiteral("Add succesive route points as necessary, to remove the last route point use the keyboard Backspace key."),
        t + QStringLiteral("To calculate a route's Course to Steer or Optimium Departure Time use the Route menu and select the "),
        t + QStringLiteral("appropriate calculation. "),
        t + QStringLiteral("(NOTE :- Calculating a course over ground for a heading only applies to Leg 1 of a route)."),
        t + QStringLiteral("To clear a route from the screen press the 'Esc'(Escape) key, this also resets the time"),
        t + QStringLiteral("and date back to the PC's settings."),
        QStringLiteral(" "),
        QStringLiteral("Keyboard Shortcuts"),
        key(QStringLiteral("Esc"), QStringLiteral("Clears Current Route")),
        key(QStringLiteral("W"), QStringLiteral("Displays/Hides Waypoints")),
        key(QStringLiteral("S"), QStringLiteral("Displays/Hides Tidal Streams")),
        key(QStringLiteral("K"), QStringLiteral("Displays/Hides Wrecks")),
        key(QStringLiteral("B"), QStringLiteral("Displays/Hides Obstructions")),
        key(QStringLiteral("#"), QStringLiteral("Display wind barbs on/off (hash key).")),
        key(QStringLiteral("T"), QStringLiteral("If a predicted COG is shown on screen, locate the mouse over any point and press T")),
        tt + QStringLiteral("the display prints the expected time at that point and adjusts the charts tidal streams"),
        tt + QStringLiteral("to show the predictions at that time."),
        tt + QStringLiteral("If a wind grid is displayed from a downloaded GRIB file then the wind display is also adjusted."),
        key(QStringLiteral("N"), QStringLiteral("Wind arrow and No sail area display over a route waypoint toggle on/off.")),
        key(QStringLiteral("P"), QStringLiteral("P Displays/Hides primary and secondary port locations.")),
        key(QStringLiteral("Backsp."), QStringLiteral("Delete last route point.")),
        key(QStringLiteral("Return"), QStringLiteral("With cursor over a primary/secondary port location the tidal height is displayed.")),
        key(QStringLiteral("Return"), QStringLiteral("With cursor over a tidal arrow base the tidal diamond details are displayed.")),
        t + QStringLiteral("F2, F3, F4, F5 and F6 are used with AIS operation."),
        key(QStringLiteral("F9"), QStringLiteral("Reduces Chart intensity for night viewing")),
        key(QStringLiteral("F10"), QStringLiteral("Increases Chart intensity")),
        t + QStringLiteral("Keyboard Arrows, Up, Down, Left and Right.  Move Chart View Point."),
        tt + QStringLiteral("Note : Keys U(p), D(own), L(eft), R(ight) have the same function as the keyboard arrows"),
        t + QStringLiteral("Keys 1 2 3 4 5 6 7 8 9 0  Instant Zoom (0 = 100%)"),
        QString(),
        t + QStringLiteral("To edit a route with the mouse"),
        tt + QStringLiteral("1. Move mouse over route waypoint; the cursor will change to a cross when in range."),
        tt + QStringLiteral("2. Hold the RIGHT mouse button down and SLOWLY drag the point to the required location "),
        tt + QStringLiteral("  (Note the status bar at the bottom of the screen displays the route distance)"),
        QStringLiteral(" "),
        tt + QStringLiteral("   Pressing the 'Insert' key along the route will insert a route point at the mouse position."),
        QStringLiteral(" "),
        tt + QStringLiteral("   Pressing the 'Delete' key with the mouse over a route point deletes the point."),
        tt + QStringLiteral("   "),
        t + QStringLiteral("To edit a route using the keyboard."),
        tt + QStringLiteral("Use the Route Edit menu"),
        QString(),
        // No start-menu group or passage-plan form exists here: point to what the program ships.
        t + QStringLiteral("The full manual and the other help documents are available from the Help menu,"),
        tt + QStringLiteral("and as PDF files in the PDF folder of the program folder."),
    };
}

} // namespace

frmQuickInstructions::frmQuickInstructions(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuickInstructions"));
    setWindowTitle(QStringLiteral("Quick Instructions"));

    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("List"));
    List->addItems(instructionLines());

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so Enter closes the dialog; Print must be clicked.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // Unlike OK, Print does not close the dialog, so the list stays open and can be printed again.
    connect(cmdPrint, &QPushButton::clicked, this, &frmQuickInstructions::cmdPrint_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    // The list takes the stretch, so extra height goes to it and the buttons keep their size.
    layout->addWidget(List, 1);
    layout->addLayout(buttons);

    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->geometry();
    // The dialog asks for 900 by 680 but never more than the screen: on a 1366×768 screen that is
    // 900×680 at x 233, flush with the top.
    resize(qMin(900, screen.width()), qMin(680, screen.height()));
    // The horizontal centring uses width() after the resize, so it follows the clamped width.
    move(screen.left() + (screen.width() - width()) / 2, screen.top());
}

void frmQuickInstructions::cmdPrint_Click()
{
    Printer printer;
    // Small enough that the longest line, two tab stops in, still fits across the paper.
    printer.SetFontSize(8);
    printer.SetTabWidth(kPrintTabWidth);
    // The margin is one fifteenth of Printer::Width in its own unit: a width of 12000 gives 800.
    const double leftMargin = printer.Width() / 15;
    bool ok = true;
    // Six Print calls without text come before the first row. ok turns false at the first step
    // that fails, and every later Print is skipped.
    for (int i = 0; ok && i < 6; ++i)
        ok = printer.Print();
    for (int i = 0; ok && i < List->count(); ++i) {
        // Each row is selected as it prints, which moves the selection down the list and leaves
        // the last printed row selected.
        List->setCurrentRow(i);
        // The x position is set again for every row, so each row starts at the same left margin.
        printer.SetCurrentX(leftMargin);
        // Each row goes out as its item text, tabs included, so the printer's tab stops make the
        // two columns.
        ok = printer.Print(List->item(i)->text());
    }
    // EndDoc stands first in the && so it runs even after an earlier failure. Written the other
    // way round, it would be skipped.
    ok = printer.EndDoc() && ok;
    if (!ok)
        Messages::Show(Printer::FailureText(QStringLiteral("Printer Error")));
}

} // namespace velmora
