/*
 * Builds the two waypoint entry dialogs on a shared base. WaypointEntryDialog lays out the five
 * boxes with their clear buttons, and each subclass adds its action button to the vertical layout
 * the base installs. The Add dialog checks the entry with CheckWaypointEntry, asks for
 * confirmation and fills the AddedWaypoint() hand-over, marking it with -1. The Edit dialog reads
 * its fields from WaypointEditLines()[WaypointEditIndex()] and writes the edited line back there.
 * Both close with accept() once the check passes, whatever the user answers to the question.
 */
#include "waypointwindows/WaypointDialogs.h"

#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "waypointwindows/WaypointManager.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

WaypointEntryDialog::WaypointEntryDialog(const QString &name, const QString &caption, int latLength, int lonLength,
                                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    auto *frame = new QGroupBox(QStringLiteral("Waypoint Details"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    txtLat = NamedLineEdit(frame, QStringLiteral("txtLat"), latLength);
    txtLong = NamedLineEdit(frame, QStringLiteral("txtLong"), lonLength);
    txtWayName = NamedLineEdit(frame, QStringLiteral("txtWayName"));
    txtDescription = NamedLineEdit(frame, QStringLiteral("txtDescription"));
    txtSymbol = NamedLineEdit(frame, QStringLiteral("txtSymbol"));
    FilterPositionKeys(txtLat, QStringLiteral("NS"), false);
    FilterPositionKeys(txtLong, QStringLiteral("EW"), true);
    lblSym = NamedLabel(frame, QStringLiteral("lblSym"), QStringLiteral("e.g. BYB for (Black, Yellow, Black)"));
    auto *layout = new QGridLayout(frame);
    // Each entry holds the row label, its box and the object name of its clear button; the table
    // order is the row order.
    const std::tuple<const char *, QLineEdit *, const char *> boxes[] = {
        {"Latitude", txtLat, "cmdClearLat"},
        {"Longitude", txtLong, "cmdClearLon"},
        {"Name", txtWayName, "cmdClearName"},
        {"Description", txtDescription, "cmdClearDesc"},
        {"Symbol Colours", txtSymbol, "cmdClearSym"},
    };
    int row = 0;
    for (const auto &[label, box, clearName] : boxes) {
        // Before the fourth box (Description) a heading spanning all three columns takes a row of
        // its own. Latitude, Longitude and Name therefore sit on rows 0 to 2, Description and
        // Symbol on rows 4 and 5, and lblSym on row 6.
        if (row == 3)
            layout->addWidget(new QLabel(QStringLiteral("Optional Fields"), frame), row++, 0, 1, 3);
        layout->addWidget(new QLabel(QLatin1String(label), frame), row, 0);
        layout->addWidget(box, row, 1);
        QPushButton *clear = NamedButton(frame, QLatin1String(clearName), QStringLiteral("X"));
        // Each X button clears only the box of its own entry.
        connect(clear, &QPushButton::clicked, box, &QLineEdit::clear);
        layout->addWidget(clear, row++, 2);
    }
    // lblSym goes below the last box, across the box and button columns.
    layout->addWidget(lblSym, row, 1, 1, 2);
    (new QVBoxLayout(this))->addWidget(frame);
}

frmWaypointAdd::frmWaypointAdd(QWidget *parent)
    : WaypointEntryDialog(QStringLiteral("frmWaypointAdd"), QStringLiteral("Add a Waypoint"), 10, 11, parent)
{
    m_action = NamedButton(this, QStringLiteral("cmdAdd"), QStringLiteral("Add Waypoint"));
    QPushButton *cmdExit = NamedButton(this, QStringLiteral("cmdExit"), QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_action);
    buttons->addWidget(cmdExit);
    // layout() is the QVBoxLayout the base constructor set on the dialog, so the cast holds; the
    // button row goes below the frame.
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(m_action, &QPushButton::clicked, this, &frmWaypointAdd::cmdAdd_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // The Add dialog replaces the base's short example with the full colour key.
    lblSym->setText(QStringLiteral("Symbol Colours\r\nR=Red, G=Green, Y=Yellow, B=Black, W=White\r\n"
                                   "O=Orange, GREY = Grey, No entry defaults to Blue\r\nExamples:\r\n"
                                   "   Y (for Yellow)\r\n   BYB (for Black, Yellow, Black)"));
    resize(420, 320);
    CentreOnScreen(this);
    txtLat->setFocus();
}

void frmWaypointAdd::cmdAdd_Click()
{
    // The check trims the position texts itself; on a fault the message is shown and the dialog
    // stays open for correction.
    if (!ReportEntryFault(
            CheckWaypointEntry(txtLat->text(), txtLong->text(), txtWayName->text(), txtDescription->text())))
        return;
    const MessageAnswer answer = Messages::Ask(QStringLiteral("Add waypoint?"), MessageButtons::YesNo,
                                               Messages::DefaultTitle(), MessageIcon::None);
    if (answer == MessageAnswer::Yes) {
        // Only a Yes fills the shared hand-over. The texts are cut at a NUL and trimmed, and the
        // positions are parsed from the trimmed texts the check has already accepted.
        WaypointHandOver &handOver = AddedWaypoint();
        handOver.NewWaypoint.lat = ParseLatitudeText(txtLat->text().trimmed());
        handOver.NewWaypoint.lon = ParseLongitudeText(txtLong->text().trimmed());
        handOver.NewWaypoint.name = CleanText(txtWayName->text());
        handOver.NewWaypoint.desc = CleanText(txtDescription->text());
        handOver.NewWaypoint.sym = CleanText(txtSymbol->text());
        // -1 tells the manager that NewWaypoint holds a confirmed waypoint; a No leaves the flag
        // as it was.
        handOver.WaypointAdded = -1;
    }
    // The dialog closes after either answer.
    accept();
}

frmWayEdit::frmWayEdit(QWidget *parent)
    : WaypointEntryDialog(QStringLiteral("frmWayEdit"), QStringLiteral("Edit Waypoint"), 11, 12, parent)
{
    m_action = NamedButton(this, QStringLiteral("cmdApply"), QStringLiteral("Apply Changes"));
    static_cast<QVBoxLayout *>(layout())->addWidget(m_action, 0, Qt::AlignRight);
    connect(m_action, &QPushButton::clicked, this, &frmWayEdit::cmdApply_Click);
    resize(420, 300);
    CentreOnScreen(this);
    // The shared list and index are read once, here at construction, so they must be set before
    // the dialog is made.
    const QStringList &lines = WaypointEditLines();
    const int index = WaypointEditIndex();
    // Without its line the dialog offers nothing to edit.
    if (index < 0 || index >= lines.size()) {
        m_action->setEnabled(false);
        return;
    }
    const QString &line = lines[index];
    // The line's order is name, latitude, longitude, description, symbol, so the boxes take fields
    // 2, 3, 1, 4 and 5. A line without a comma fills every box with "!".
    txtLat->setText(CsvField(line, 2));
    txtLong->setText(CsvField(line, 3));
    txtWayName->setText(CsvField(line, 1));
    txtDescription->setText(CsvField(line, 4));
    txtSymbol->setText(CsvField(line, 5));
}

void frmWayEdit::cmdApply_Click()
{
    if (!ReportEntryFault(
            CheckWaypointEntry(txtLat->text(), txtLong->text(), txtWayName->text(), txtDescription->text())))
        return;
    if (Messages::Ask(QStringLiteral("Accept modifications?"), MessageButtons::YesNo, Messages::DefaultTitle(),
                      MessageIcon::None)
        == MessageAnswer::Yes) {
        QStringList &lines = WaypointEditLines();
        // The list and index are read afresh at Apply. Out of range, nothing is written, but the
        // dialog still closes.
        const int index = WaypointEditIndex();
        // The rebuilt line keeps the field order that CsvField reads in the constructor.
        if (index >= 0 && index < lines.size())
            lines[index] = CleanText(txtWayName->text()) + u',' + txtLat->text() + u',' + txtLong->text() + u','
                           + txtDescription->text() + u',' + txtSymbol->text();
    }
    accept();
}

} // namespace velmora
