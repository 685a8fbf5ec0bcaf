/*
 * The waypoint manager window. The constructor builds and wires the controls, then Form_Load lists
 * the folder's GPX files and leaves no file open. Clicking a file in File1 loads it into m_state
 * through OpenFile, and selecting a row in lstWaypoints fills the detail boxes. Apply Changes,
 * Delete, Create and Sort each build a changed copy of m_state.Waypoints and hand it to Store; the
 * list is refreshed only when the write succeeds. The file commands in frmWayPointEditFiles.cpp
 * share m_state, and its IgnoreFileClicks flag makes File1_Click return at once while a back-up
 * walks the file list.
 */
#include "waypointwindows/frmWayPointEdit.h"

#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "waypointwindows/WaypointDialogs.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Shown in lblFileName at start and restored by ShowNoFile whenever no file is open.
const QString kNoFileText = QStringLiteral("Click on the list to select a file for editing");

} // namespace

frmWayPointEdit::frmWayPointEdit(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWayPointEdit"));
    setWindowTitle(QStringLiteral("Waypoint Edit"));
    // BuildControls must run first: Form_Load reaches lblSym, File1 and the command buttons
    // through ShowNoFile and RefreshFileList.
    BuildControls();
    resize(980, 620);
    Form_Load();
}

void frmWayPointEdit::BuildControls()
{
    auto *fileFrame = new QGroupBox(QStringLiteral("Existing Files in Waypoint Folder"), this);
    fileFrame->setObjectName(QStringLiteral("Frame5"));
    File1 = NamedList(fileFrame, QStringLiteral("File1"));
    cmdFileDelete = NamedButton(fileFrame, QStringLiteral("cmdFileDelete"), QStringLiteral("X"));
    auto *fileLayout = new QVBoxLayout(fileFrame);
    fileLayout->addWidget(new QLabel(QStringLiteral("Click on a File Name to Display Waypoints"), fileFrame));
    fileLayout->addWidget(File1, 1);
    fileLayout->addWidget(cmdFileDelete, 0, Qt::AlignLeft);

    auto *pointFrame = new QGroupBox(QStringLiteral("Waypoints in File (Click to select)"), this);
    lstWaypoints = NamedList(pointFrame, QStringLiteral("lstWaypoints"));
    lblNumPoints = NamedLabel(pointFrame, QStringLiteral("lblNumPoints"));
    lblFileName = NamedLabel(this, QStringLiteral("lblFileName"), kNoFileText);
    auto *pointLayout = new QVBoxLayout(pointFrame);
    pointLayout->addWidget(new QLabel(QStringLiteral("Click to Select a Waypoint"), pointFrame));
    pointLayout->addWidget(lstWaypoints, 1);
    pointLayout->addWidget(lblNumPoints);

    auto *details = new QGroupBox(QStringLiteral("Waypoint Details"), this);
    txtLat = NamedLineEdit(details, QStringLiteral("txtLat"), 10);
    txtLong = NamedLineEdit(details, QStringLiteral("txtLong"), 11);
    txtWayName = NamedLineEdit(details, QStringLiteral("txtWayName"));
    txtDescription = NamedLineEdit(details, QStringLiteral("txtDescription"));
    txtSymbol = NamedLineEdit(details, QStringLiteral("txtSymbol"));
    lblSym = NamedLabel(details, QStringLiteral("lblSym"), QStringLiteral("e.g. BYB for (Black, Yellow, Black)"));
    auto *detailLayout = new QGridLayout(details);
    // Each entry gives the caption, the box, and the object name of the box's "X" button, which is
    // connected to QLineEdit::clear. Only the three text boxes connect textChanged below, so
    // clearing Latitude or Longitude does not offer Apply Changes.
    const std::tuple<const char *, QLineEdit *, const char *> boxes[] = {
        {"Latitude", txtLat, "cmdClearLat"},         {"Longitude", txtLong, "cmdClearLon"},
        {"Name", txtWayName, "cmdClearName"},        {"Description", txtDescription, "cmdClearDesc"},
        {"Symbol", txtSymbol, "cmdClearSym"},
    };
    int row = 0;
    for (const auto &[label, box, clearName] : boxes) {
        // Traced: Latitude takes row 0, Longitude row 1 and Name row 2, so the "Optional Fields"
        // heading lands on row 3 and Description and Symbol on rows 4 and 5, leaving row 6 for
        // lblSym.
        if (row == 3)
            detailLayout->addWidget(new QLabel(QStringLiteral("Optional Fields"), details), row++, 0, 1, 3);
        detailLayout->addWidget(new QLabel(QLatin1String(label), details), row, 0);
        detailLayout->addWidget(box, row, 1);
        QPushButton *clear = NamedButton(details, QLatin1String(clearName), QStringLiteral("X"));
        connect(clear, &QPushButton::clicked, box, &QLineEdit::clear);
        detailLayout->addWidget(clear, row++, 2);
    }
    detailLayout->addWidget(lblSym, row, 0, 1, 3);

    // An accepted key in a position box, or any change of a text box, offers Apply Changes.
    const auto positionRule = [this](const QString &letters) {
        return [this, letters](QChar c) -> std::optional<QString> {
            QString accepted;
            if ((c >= u'0' && c <= u'9') || c == u'.' || letters.contains(c.toUpper()))
                accepted = QString(c.toUpper());
            if (!accepted.isEmpty())
                cmdChangeSelected->setEnabled(true);
            return accepted;
        };
    };
    new KeyFilter(txtLat, positionRule(QStringLiteral("NS")));
    new KeyFilter(txtLong, positionRule(QStringLiteral("EW")));
    for (QLineEdit *box : {txtWayName, txtDescription, txtSymbol}) {
        // The characters <>".\,: are passed to DropKeys for each of the three free-text boxes.
        DropKeys(box, QStringLiteral("<>\".\\,:"));
        // setText and clear also emit textChanged, so code that fills or empties these boxes must
        // disable Apply Changes afterwards.
        connect(box, &QLineEdit::textChanged, this, [this] { cmdChangeSelected->setEnabled(true); });
    }

    cmdChangeSelected = NamedButton(this, QStringLiteral("cmdChangeSelected"), QStringLiteral("Apply Changes"));
    cmdDelete = NamedButton(this, QStringLiteral("cmdDelete"), QStringLiteral("Delete Selected Point"));
    cmdAdd = NamedButton(this, QStringLiteral("cmdAdd"), QStringLiteral("Create New Waypoint"));
    auto *sortFrame = new QGroupBox(this);
    cmdSort = NamedButton(sortFrame, QStringLiteral("cmdSort"), QStringLiteral("Sort"));
    optSortByName = NamedOption(sortFrame, QStringLiteral("optSortByName"), QStringLiteral("Sort By Name"));
    optSortByLat = NamedOption(sortFrame, QStringLiteral("optSortByLat"), QStringLiteral("Sort By Latitude"));
    optSortByLon = NamedOption(sortFrame, QStringLiteral("optSortByLon"), QStringLiteral("Sort By Longitude"));
    chkSortAscending = new QCheckBox(QStringLiteral("Lowest First"), sortFrame);
    chkSortAscending->setObjectName(QStringLiteral("chkSortAscending"));
    auto *sortLayout = new QVBoxLayout(sortFrame);
    for (QWidget *w : std::initializer_list<QWidget *>{optSortByName, optSortByLat, optSortByLon, chkSortAscending, cmdSort})
        sortLayout->addWidget(w);

    // Icon-only toolbar buttons: the icon comes from the current style's standard pixmaps and the
    // caption is left empty, so the tooltip is their only text.
    const auto picture = [this](const char *name, QStyle::StandardPixmap pixmap, const char *tip) {
        QPushButton *button = Tipped(NamedButton(this, QLatin1String(name), QString()), QLatin1String(tip));
        button->setIcon(style()->standardIcon(pixmap));
        return button;
    };
    cmdSave = picture("cmdSave", QStyle::SP_DialogSaveButton, "Save Route");
    Command1 = picture("Command1", QStyle::SP_FileDialogContentsView, "View a File in Notepad");
    cmdBackup = picture("cmdBackup", QStyle::SP_DriveHDIcon, "Back-up Waypoints");
    cmdOpenWayFile = picture("cmdOpenWayFile", QStyle::SP_DialogOpenButton, "Open Existing or Create New Waypoint File");
    cmdPrint = picture("cmdPrint", QStyle::SP_FileIcon, "Print destination file");
    cmdCopy = picture("cmdCopy", QStyle::SP_FileLinkIcon, "Copy waypoints as text (csv) to clipboard");
    cmdCancel = NamedButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Exit"));

    auto *menuBar = new QMenuBar(this);
    QMenu *fileMenu = menuBar->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    QMenu *editMenu = menuBar->addMenu(QStringLiteral("Edit"));
    editMenu->setObjectName(QStringLiteral("mnuEdit"));
    const auto item = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction *mnuFileOpen = item(fileMenu, "mnuFileOpen", QStringLiteral("Open File"));
    QAction *mnuSaveAs = item(fileMenu, "mnuSaveAs", QStringLiteral("Save as "));
    QAction *mnuPrint = item(fileMenu, "mnuPrint", QStringLiteral("Print"));
    QAction *mnuExit = item(fileMenu, "mnuExit", QStringLiteral("Exit"));
    QAction *mnuCopy = item(editMenu, "mnuCopy", QStringLiteral("Copy Selected"));
    QAction *mnuCopyAll = item(editMenu, "mnuCopyAll", QStringLiteral("Copy All"));

    auto *tools = new QHBoxLayout;
    for (QPushButton *b : {cmdOpenWayFile, cmdSave, Command1, cmdBackup, cmdPrint, cmdCopy})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(new QLabel(QStringLiteral("Current File:"), this));
    tools->addWidget(lblFileName);
    auto *commands = new QVBoxLayout;
    commands->addWidget(details);
    commands->addWidget(cmdChangeSelected);
    commands->addWidget(cmdDelete);
    commands->addWidget(cmdAdd);
    commands->addWidget(sortFrame);
    commands->addStretch();
    commands->addWidget(cmdCancel);
    auto *columns = new QHBoxLayout;
    columns->addWidget(fileFrame, 1);
    columns->addWidget(pointFrame, 1);
    columns->addLayout(commands, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(tools);
    layout->addLayout(columns, 1);

    // Lets eventFilter take the Copy key sequence on the waypoint list.
    lstWaypoints->installEventFilter(this);
    connect(File1, &QListWidget::itemClicked, this, &frmWayPointEdit::File1_Click);
    // The boxes follow the selected row however it was selected, so that Apply Changes and Delete
    // act on the waypoint they show; with no row selected they show none and neither is offered.
    FollowSelectedRow(lstWaypoints, [this](int row) { lstWaypoints_Click(row); }, [this] { ShowNoSelection(); });
    connect(cmdChangeSelected, &QPushButton::clicked, this, &frmWayPointEdit::cmdChangeSelected_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmWayPointEdit::cmdDelete_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmWayPointEdit::cmdAdd_Click);
    connect(cmdSort, &QPushButton::clicked, this, &frmWayPointEdit::cmdSort_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
    connect(cmdOpenWayFile, &QPushButton::clicked, this, &frmWayPointEdit::mnuFileOpen_Click);
    connect(mnuFileOpen, &QAction::triggered, this, &frmWayPointEdit::mnuFileOpen_Click);
    // The Save button and "Save as" both run mnuSaveAs_Click; edits are already written by Store,
    // so this only writes a further copy.
    connect(cmdSave, &QPushButton::clicked, this, &frmWayPointEdit::mnuSaveAs_Click);
    connect(mnuSaveAs, &QAction::triggered, this, &frmWayPointEdit::mnuSaveAs_Click);
    connect(cmdFileDelete, &QPushButton::clicked, this, &frmWayPointEdit::cmdFileDelete_Click);
    connect(Command1, &QPushButton::clicked, this, &frmWayPointEdit::Command1_Click);
    connect(cmdBackup, &QPushButton::clicked, this, &frmWayPointEdit::cmdBackup_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmWayPointEdit::mnuPrint_Click);
    connect(mnuPrint, &QAction::triggered, this, &frmWayPointEdit::mnuPrint_Click);
    connect(mnuCopy, &QAction::triggered, this, &frmWayPointEdit::mnuCopy_Click);
    connect(mnuCopyAll, &QAction::triggered, this, &frmWayPointEdit::mnuCopyAll_Click);
    // The Copy button copies all waypoints, not just the selected one.
    connect(cmdCopy, &QPushButton::clicked, this, &frmWayPointEdit::mnuCopyAll_Click);
}

void frmWayPointEdit::Form_Load()
{
    CentreOnScreen(this);
    // Lists the GPX files before the flags are reset and any previously loaded manager file is
    // closed by ShowNoFile.
    RefreshFileList();
    m_state.IgnoreFileClicks = false;
    m_state.ChangesMade = false;
    ShowNoFile();
    // Replaces the one-line symbol example set in BuildControls with the full colour legend.
    lblSym->setText(QStringLiteral("R=Red, G=Green, Y=Yellow, B=Black, W=White\r\n"
                                   "O=Orange, GREY = Grey, No entry defaults to Blue\r\n"
                                   "e.g. BYB for (Black, Yellow, Black)"));
}

void frmWayPointEdit::RefreshFileList()
{
    // The same cleaned folder text is prefixed directly to a listed name in File1_Click and
    // cmdFileDelete_Click, with no separator added.
    FillFileList(File1, CleanText(Configuration().WaypointFolder.text()), QStringLiteral("*.gpx"));
}

void frmWayPointEdit::ShowNoFile()
{
    // The manager state is closed before the widgets are emptied, so later commands that check
    // FileOpen do nothing.
    CloseManagerFile(m_state);
    lstWaypoints->clear();
    lblFileName->setText(kNoFileText);
    lblNumPoints->clear();
    cmdChangeSelected->setEnabled(false);
    cmdDelete->setEnabled(false);
    // A new waypoint needs a file to go to.
    cmdAdd->setEnabled(false);
}

void frmWayPointEdit::OpenFile(const QString &path)
{
    lstWaypoints->clear();
    QString error;
    // Only an Unreadable result stops here. Any other result goes on to show the loaded waypoints,
    // which may be none for a new file.
    if (LoadWaypointGpx(m_state, path, &error) == ManagerLoad::Unreadable) {
        // Left closed: a change would overwrite a file the manager could not read.
        ShowNoFile();
        Messages::Show(error);
        return;
    }
    RefreshWaypointList();
    ClearDetails();
    // ClearDetails emits textChanged on the text boxes, which offers Apply Changes; it is
    // withdrawn here because nothing is selected.
    cmdChangeSelected->setEnabled(false);
    cmdAdd->setEnabled(true);
}

bool frmWayPointEdit::Store(const QList<GpxWaypoint> &waypoints)
{
    QString error;
    // The caller passes a copy, so when the write fails, m_state.Waypoints still holds the list
    // shown and the edit is dropped.
    if (SaveWaypointFile(m_state, waypoints, &error))
        return true;
    ShowNothingSaved(error);
    return false;
}

void frmWayPointEdit::RefreshWaypointList()
{
    lstWaypoints->clear();
    // Rows are added in the order of m_state.Waypoints, so a row index is a waypoint index;
    // lstWaypoints_Click, cmdChangeSelected_Click, cmdDelete_Click and mnuCopy_Click rely on this.
    for (const GpxWaypoint &w : m_state.Waypoints)
        lstWaypoints->addItem(ListedText(w.name));
    // For example, 12 waypoints read "12 Waypoints"; an empty file reads "0 Waypoints".
    lblNumPoints->setText(QString::number(m_state.Waypoints.size()) + QStringLiteral(" Waypoints"));
}

void frmWayPointEdit::ClearDetails()
{
    for (QLineEdit *box : {txtDescription, txtWayName, txtSymbol, txtLat, txtLong})
        box->clear();
}

void frmWayPointEdit::ShowNoSelection()
{
    // Emptying the boxes offers Apply Changes as any change of them does: withdrawn after.
    ClearDetails();
    cmdChangeSelected->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmWayPointEdit::File1_Click()
{
    if (m_state.IgnoreFileClicks)
        return;
    const int row = SelectedRow(File1);
    if (row < 0)
        return;
    // The answer to the save question does not matter afterwards: the result of Store is ignored
    // and ChangesMade is cleared either way. ChangesMade is only set by a successful Apply
    // Changes.
    if (m_state.ChangesMade
        && Messages::Ask(QStringLiteral("Changes have been made, do you wish to Save"), MessageButtons::YesNo,
                         Messages::DefaultTitle(), MessageIcon::None)
               == MessageAnswer::Yes)
        Store(m_state.Waypoints);
    cmdChangeSelected->setEnabled(false);
    m_state.ChangesMade = false;
    const QString name = File1->item(row)->text();
    // A name without a dot is refused. The previously open file and label stay as they were, but
    // its unsaved flag has already been cleared.
    if (!name.contains(u'.')) {
        Messages::Show(QStringLiteral("Problem with the filename, no changes made"));
        return;
    }
    // The clicked entry is the file opened: "north.old.gpx" is never taken for "north.gpx".
    lblFileName->setText(name);
    OpenFile(CleanText(Configuration().WaypointFolder.text()) + name);
}

void frmWayPointEdit::lstWaypoints_Click(int row)
{
    // Rows outside the loaded list, including -1 for no selection, leave the boxes unchanged.
    if (row < 0 || row >= m_state.Waypoints.size())
        return;
    const GpxWaypoint &w = m_state.Waypoints[row];
    txtDescription->setText(CleanText(w.desc));
    txtWayName->setText(CleanText(w.name));
    txtSymbol->setText(CleanText(w.sym));
    txtLat->setText(LatitudeToText(w.lat));
    txtLong->setText(LongitudeToText(w.lon));
    // The setText calls above emitted textChanged and enabled Apply Changes; it is turned off so a
    // freshly shown waypoint offers nothing until edited.
    cmdChangeSelected->setEnabled(false);
    cmdDelete->setEnabled(true);
}

void frmWayPointEdit::CopyWaypointNames()
{
    QString text;
    for (int i = 0; i < lstWaypoints->count(); ++i)
        text += lstWaypoints->item(i)->text() + QStringLiteral("\r\n");
    SetClipboardText(text);
    if (lstWaypoints->count() > 0) {
        // After copying, the last row is selected and shown; with an empty list nothing is
        // selected.
        SelectRow(lstWaypoints, lstWaypoints->count() - 1);
        lstWaypoints_Click(lstWaypoints->currentRow());
    }
}

bool frmWayPointEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstWaypoints) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The cast is only used after the type is confirmed as KeyPress, because && stops the
        // matches call for other events.
        if (event->type() == QEvent::KeyPress && key->matches(QKeySequence::Copy)) {
            CopyWaypointNames();
            // Returning true consumes the key, so the list's own copy handling does not run.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWayPointEdit::cmdChangeSelected_Click()
{
    const int s = SelectedRow(lstWaypoints);
    if (s < 0 || s >= m_state.Waypoints.size()) {
        Messages::Show(QStringLiteral("Select the waypoint to change"));
        return;
    }
    // Recorded before the entry is checked, so cmdSort_Click later reselects this index even if
    // the change was refused.
    m_state.SelectedIndex = s;
    const QString latText = txtLat->text().trimmed();
    const QString lonText = txtLong->text().trimmed();
    // Latitude and longitude are checked in trimmed form, and the same trimmed text is parsed
    // below. ReportEntryFault returning false stops the change with nothing written.
    if (!ReportEntryFault(CheckWaypointEntry(latText, lonText, txtWayName->text(), txtDescription->text())))
        return;
    QList<GpxWaypoint> changed = m_state.Waypoints;
    GpxWaypoint &w = changed[s];
    w.lat = ParseLatitudeText(latText);
    w.lon = ParseLongitudeText(lonText);
    w.name = CleanText(txtWayName->text());
    w.desc = CleanText(txtDescription->text());
    w.sym = CleanText(txtSymbol->text());
    if (!Store(changed))
        return;
    m_state.ChangesMade = true;
    cmdChangeSelected->setEnabled(false);
    RefreshWaypointList();
    // The changed waypoint keeps its index. Re-showing it fills the boxes from the stored, cleaned
    // values rather than from what was typed.
    SelectRow(lstWaypoints, m_state.SelectedIndex);
    lstWaypoints_Click(lstWaypoints->currentRow());
}

void frmWayPointEdit::cmdDelete_Click()
{
    // Asked with nothing selected, the question would be answered for nothing.
    const int s = SelectedRow(lstWaypoints);
    if (s < 0 || s >= m_state.Waypoints.size()) {
        Messages::Show(QStringLiteral("Select the waypoint to delete"));
        return;
    }
    if (Messages::Ask(QStringLiteral("Are you sure you want to delete the selected point"), MessageButtons::YesNo,
                      QStringLiteral("Waypoint Manager"), MessageIcon::None)
        != MessageAnswer::Yes)
        return;
    QList<GpxWaypoint> changed = m_state.Waypoints;
    // With two waypoints and row 0 selected, the copy keeps only the former second waypoint, which
    // then becomes row 0.
    changed.removeAt(s);
    if (!Store(changed))
        return;
    RefreshWaypointList();
    // The selection is cleared and the boxes emptied explicitly, so no waypoint is shown after its
    // neighbour has been removed.
    SelectRow(lstWaypoints, -1);
    ShowNoSelection();
}

void frmWayPointEdit::cmdAdd_Click()
{
    WaypointHandOver &handOver = AddedWaypoint();
    // WaypointAdded is zeroed before frmWaypointAdd runs. A value of -1 afterwards means the
    // dialog left a new waypoint in NewWaypoint.
    handOver.WaypointAdded = 0;
    {
        frmWaypointAdd dialog(this);
        // The inner block destroys the dialog before the hand-over is read.
        dialog.exec();
    }
    if (handOver.WaypointAdded == -1 && m_state.FileOpen) {
        // Reset after taking the waypoint, so a later run cannot append it again. With no file
        // open nothing is appended.
        handOver.WaypointAdded = 0;
        QList<GpxWaypoint> changed = m_state.Waypoints;
        changed.append(handOver.NewWaypoint);
        // The result is not checked: the list is refreshed either way and shows m_state.Waypoints.
        Store(changed);
    }
    // The list comes back with no row selected, so the boxes show none.
    RefreshWaypointList();
    ShowNoSelection();
}

void frmWayPointEdit::cmdSort_Click()
{
    if (!m_state.FileOpen)
        return;
    WaypointSortKey key;
    // With no sort option checked, the handler returns and nothing is written.
    if (optSortByName->isChecked())
        key = WaypointSortKey::Name;
    else if (optSortByLat->isChecked())
        key = WaypointSortKey::Latitude;
    else if (optSortByLon->isChecked())
        key = WaypointSortKey::Longitude;
    else
        return;
    // The ascending flag comes from "Lowest First".
    if (!Store(SortedWaypoints(m_state.Waypoints, key, chkSortAscending->isChecked())))
        return;
    RefreshWaypointList();
    // Selects the row at m_state.SelectedIndex, an index into the newly sorted order.
    SelectRow(lstWaypoints, m_state.SelectedIndex);
    lstWaypoints_Click(lstWaypoints->currentRow());
}

} // namespace velmora
