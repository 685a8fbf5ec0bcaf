/*
 * Builds the window that copies waypoints from one GPX file to another, and runs its actions on
 * the two arrays kept in m_lists: Source, first loaded from the configured current waypoint file,
 * and Destination, the file being built. Each action changes an array through a helper on m_lists
 * and then rebuilds the matching list widget with a Fill method. Because of that, widget rows
 * follow the array order and a selected row number indexes the array directly. Add, Add All, a
 * double click or Enter copy source waypoints across. Modify Entry rewrites the selected
 * destination waypoint from the detail boxes. A set DestinationChanged flag makes closing the
 * window offer a save first.
 */
#include "waypointwindows/frmWayPointCopy.h"

#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/UserFilesFolder.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"
#include "routefiles/WaypointFile.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

frmWayPointCopy::frmWayPointCopy(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWayPointCopy"));
    setWindowTitle(QStringLiteral("Copy Waypoints Between Files"));

    // The frame's caption promises click to view and double click to add; the double click is
    // connected further down to the same handler as Add.
    auto *sourceFrame =
        new QGroupBox(QStringLiteral("Waypoints in Source File (Click to view, Double Click to Add)"), this);
    sourceFrame->setObjectName(QStringLiteral("Frame4"));
    cmdOpenSourceFile = NamedButton(sourceFrame, QStringLiteral("cmdOpenSourceFile"), QStringLiteral("Open Source File"));
    List1 = NamedList(sourceFrame, QStringLiteral("List1"));
    lblFileName = NamedLabel(sourceFrame, QStringLiteral("lblFileName"), QStringLiteral("This File"));
    lblNumPoints = NamedLabel(sourceFrame, QStringLiteral("lblNumPoints"));
    auto *sourceLayout = new QVBoxLayout(sourceFrame);
    sourceLayout->addWidget(cmdOpenSourceFile);
    sourceLayout->addWidget(lblFileName);
    sourceLayout->addWidget(List1, 1);
    sourceLayout->addWidget(lblNumPoints);

    cmdAdd = Tipped(NamedButton(this, QStringLiteral("cmdAdd"), QStringLiteral("Add >")), QStringLiteral("Add to new list"));
    cmdAddAll =
        Tipped(NamedButton(this, QStringLiteral("cmdAddAll"), QStringLiteral("Add All  >>")), QStringLiteral("Add all to list"));

    auto *destinationFrame = new QGroupBox(QStringLiteral("Destination file contents"), this);
    destinationFrame->setObjectName(QStringLiteral("Frame1"));
    cmdOpenDest = NamedButton(destinationFrame, QStringLiteral("cmdOpenDest"), QStringLiteral("Open Existing File"));
    cmdRemoveRoutePoint =
        NamedButton(destinationFrame, QStringLiteral("cmdRemoveRoutePoint"), QStringLiteral("Remove Selected"));
    lstNewPoints = NamedList(destinationFrame, QStringLiteral("lstNewPoints"));
    auto *destinationLayout = new QVBoxLayout(destinationFrame);
    destinationLayout->addWidget(cmdOpenDest);
    destinationLayout->addWidget(lstNewPoints, 1);
    destinationLayout->addWidget(cmdRemoveRoutePoint);

    auto *details = new QGroupBox(QStringLiteral("Waypoint Details"), this);
    details->setObjectName(QStringLiteral("Frame2"));
    txtWayName = NamedLineEdit(details, QStringLiteral("txtWayName"));
    txtLat = NamedLineEdit(details, QStringLiteral("txtLat"));
    txtLong = NamedLineEdit(details, QStringLiteral("txtLong"));
    txtDescription = NamedLineEdit(details, QStringLiteral("txtDescription"));
    txtSymbol = NamedLineEdit(details, QStringLiteral("txtSymbol"));
    // The positions come from a destination row; typing into them is not offered.
    DropAllKeys(txtLat);
    DropAllKeys(txtLong);
    Command1 = NamedButton(details, QStringLiteral("Command1"), QStringLiteral("Modify Entry"));
    auto *detailLayout = new QGridLayout(details);
    // Captions and boxes are laid out one per grid row in this order, and Modify Entry spans both
    // columns under the last row.
    const std::pair<const char *, QLineEdit *> boxes[] = {{"Name", txtWayName},
                                                          {"Latitude", txtLat},
                                                          {"Longitude", txtLong},
                                                          {"Description", txtDescription},
                                                          {"Symbol", txtSymbol}};
    int row = 0;
    for (const auto &[caption, box] : boxes) {
        detailLayout->addWidget(new QLabel(QLatin1String(caption), details), row, 0);
        detailLayout->addWidget(box, row++, 1);
    }
    detailLayout->addWidget(Command1, row, 0, 1, 2);

    cmdSave = NamedButton(this, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdExit = NamedButton(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdAdd);
    middle->addWidget(cmdAddAll);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(destinationFrame, 1);
    right->addWidget(details);
    auto *columns = new QHBoxLayout;
    columns->addWidget(sourceFrame, 1);
    columns->addLayout(middle);
    columns->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // The filter lets Enter add the selected waypoint and the copy shortcut copy the whole source
    // list; see eventFilter.
    List1->installEventFilter(this);
    connect(cmdOpenSourceFile, &QPushButton::clicked, this, &frmWayPointCopy::cmdOpenSourceFile_Click);
    connect(cmdOpenDest, &QPushButton::clicked, this, &frmWayPointCopy::cmdOpenDest_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmWayPointCopy::cmdAdd_Click);
    // The clicked item is not passed on: cmdAdd_Click works from the selected row, which a double
    // click has just set.
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmWayPointCopy::cmdAdd_Click);
    connect(cmdAddAll, &QPushButton::clicked, this, &frmWayPointCopy::cmdAddAll_Click);
    connect(cmdRemoveRoutePoint, &QPushButton::clicked, this, &frmWayPointCopy::cmdRemoveRoutePoint_Click);
    // The boxes follow the selected row however it was selected, so that Modify Entry changes the
    // waypoint they show; with no row selected they show none.
    FollowSelectedRow(lstNewPoints, [this](int row) { lstNewPoints_Click(row); }, [this] {
        for (QLineEdit *box : {txtWayName, txtLat, txtLong, txtDescription, txtSymbol})
            box->clear();
    });
    connect(Command1, &QPushButton::clicked, this, &frmWayPointCopy::Command1_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmWayPointCopy::SaveDestinationFile);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    resize(900, 560);
    CentreOnScreen(this);
    // The window opens on the waypoint file the configuration names as current, with its file
    // name, extension included, in the label.
    const QString path = CurrentWaypointFilePath(Configuration());
    m_lists.Source = LoadFileWaypoints(path, GpxLongTexts::Keep);
    FillSourceList();
    lblFileName->setText(QFileInfo(path).fileName());
}

// The widget is rebuilt from the array in full, and the count follows the array: 12 points show
// "12 Waypoints".
void frmWayPointCopy::FillSourceList()
{
    List1->clear();
    for (const GpxWaypoint &w : m_lists.Source)
        List1->addItem(CopyRowText(w));
    lblNumPoints->setText(QString::number(m_lists.Source.size()) + QStringLiteral(" Waypoints"));
}

// Rebuilding the widget clears its selection, so callers that need a row selected set it again
// afterwards.
void frmWayPointCopy::FillDestinationList()
{
    lstNewPoints->clear();
    for (const GpxWaypoint &w : m_lists.Destination)
        lstNewPoints->addItem(CopyRowText(w));
}

// Both open buttons use this dialog, limited to GPX files in the Waypoints user folder; cancelling
// gives no value.
std::optional<QString> frmWayPointCopy::ChooseFile()
{
    CentreOnScreen(this);
    const OpenFileRequest request{QStringLiteral("Open Waypoint File"), UserFilesFolder(QStringLiteral("Waypoints")),
                                  QString(), QStringLiteral("GPX file (*.gpx)")};
    return ChosenFile(FileDialogs::GetOpenFileName(this, request));
}

void frmWayPointCopy::cmdOpenSourceFile_Click()
{
    const std::optional<QString> chosen = ChooseFile();
    if (!chosen)
        return;
    m_lists.Source = LoadFileWaypoints(*chosen, GpxLongTexts::Keep);
    FillSourceList();
    lblFileName->setText(QFileInfo(*chosen).fileName());
}

void frmWayPointCopy::cmdOpenDest_Click()
{
    const std::optional<QString> chosen = ChooseFile();
    if (!chosen)
        return;
    // The chosen file is handed to OpenDestination, and the list widget is then rebuilt from
    // whatever Destination now holds.
    OpenDestination(m_lists, *chosen);
    FillDestinationList();
}

void frmWayPointCopy::cmdAdd_Click()
{
    // SelectedRow gives -1 when no source row is selected, and that value goes to
    // AddSourceWaypoint unchanged.
    AddSourceWaypoint(m_lists, SelectedRow(List1));
    FillDestinationList();
}

void frmWayPointCopy::cmdAddAll_Click()
{
    AddAllSourceWaypoints(m_lists);
    FillDestinationList();
}

void frmWayPointCopy::cmdRemoveRoutePoint_Click()
{
    const int row = SelectedRow(lstNewPoints);
    if (row < 0)
        return;
    // The helper returns the row to select next; selecting it again after the rebuild, and
    // refilling the boxes from the current row, keeps the boxes on a waypoint that still exists.
    const int next = RemoveDestinationWaypoint(m_lists, row);
    FillDestinationList();
    SelectRow(lstNewPoints, next);
    lstNewPoints_Click(lstNewPoints->currentRow());
}

void frmWayPointCopy::lstNewPoints_Click(int row)
{
    // Rows outside the array are ignored, for example -1 when the list is empty after a removal.
    if (row < 0 || row >= m_lists.Destination.size())
        return;
    const GpxWaypoint &w = m_lists.Destination[row];
    txtWayName->setText(CleanText(w.name));
    txtDescription->setText(CleanText(w.desc));
    txtSymbol->setText(CleanText(w.sym));
    txtLat->setText(LatitudeToText(w.lat));
    txtLong->setText(LongitudeToText(w.lon));
}

void frmWayPointCopy::Command1_Click()
{
    const int row = SelectedRow(lstNewPoints);
    // The selected row must index Destination, because Modify Entry replaces that entry in place.
    if (row < 0 || row >= m_lists.Destination.size()) {
        Messages::Show(QStringLiteral("Select the waypoint to change"));
        return;
    }
    const QString latText = txtLat->text().trimmed();
    const QString lonText = txtLong->text().trimmed();
    // The check covers the position texts, name and description; ReportEntryFault reports any
    // fault itself, and the change goes ahead only when it returns true.
    if (!ReportEntryFault(CheckWaypointEntry(latText, lonText, txtWayName->text(), txtDescription->text())))
        return;
    // The waypoint is replaced whole, symbol included, and the flag marks the destination as
    // needing a save when the window closes.
    m_lists.DestinationChanged = true;
    m_lists.Destination[row] = GpxWaypoint{ParseLatitudeText(latText), ParseLongitudeText(lonText),
                                           CleanText(txtWayName->text()), CleanText(txtDescription->text()),
                                           CleanText(txtSymbol->text())};
    FillDestinationList();
}

void frmWayPointCopy::CopySourceList()
{
    QString text;
    // Each row's text ends in CRLF, so two rows "A" and "B" give "A\r\nB\r\n".
    for (int i = 0; i < List1->count(); ++i)
        text += List1->item(i)->text() + QStringLiteral("\r\n");
    // The last row is selected to show that the whole list, not only the selected row, was copied.
    SelectRow(List1, List1->count() - 1);
    SetClipboardText(text);
}

void frmWayPointCopy::SaveDestinationFile()
{
    // Saving starts in the configured waypoint folder, not in the Waypoints user folder the open
    // buttons use.
    const SaveFileRequest request{QStringLiteral("Save Waypoints"), CleanText(Configuration().WaypointFolder.text()),
                                  QString(), QStringLiteral("GPX file (*.gpx);;Text  Files (*.txt)")};
    SaveGpxAs(this, request, DestinationDocument(m_lists));
}

bool frmWayPointCopy::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the source list are handled here, and every other event goes to the base
    // class.
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdAdd_Click();
            // Returning true consumes the key, so Enter adds a waypoint and does not reach the
            // dialog itself.
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            CopySourceList();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWayPointCopy::done(int result)
{
    // Every way of closing goes through done, so the question comes up once, and m_closing keeps
    // it from being asked a second time if done runs again.
    if (!m_closing && m_lists.DestinationChanged) {
        m_closing = true;
        if (Messages::Ask(QStringLiteral("Changes have been made, do you wish to Save"), MessageButtons::YesNo,
                          Messages::DefaultTitle(), MessageIcon::None)
            == MessageAnswer::Yes)
            SaveDestinationFile();
    }
    // The dialog closes whatever the answer, and also when the save dialog is cancelled.
    QDialog::done(result);
}

} // namespace velmora
