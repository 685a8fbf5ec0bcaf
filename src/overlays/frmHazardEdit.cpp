/*
 * Edits a list of hazard positions in a dialog and hands it to the chart's HazardArea. m_points
 * holds the working list, and m_list shows one "latitude,longitude" row per point. Every edit
 * rewrites the rows through FillHazardList and then shows the unsaved-changes banner through
 * MarkChanged. Files are picked through one shared chooser, read from .haz files with
 * ReadHazardGpx or from text, and written through WriteHazardFile. An empty list is kept in the
 * form EmptyHazardList gives and is recognised by IsEmptyHazardList. Nothing reaches HazardArea
 * until Set Hazard Area copies m_points and accepts the dialog.
 */
#include "overlays/frmHazardEdit.h"

#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/TextEditor.h"
#include "platform/WindowSupport.h"
#include "records/StartupValues.h"
#include "records/UserFilesFolder.h"
#include "routefiles/RouteFileNames.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Caption for the dialog's warning and question boxes.
const QString kTitle = QStringLiteral("Velmora");

// The chooser is a function-local static, built on first use and shared by every instance of the
// dialog. SetFileChooser replaces it for all later calls. It takes the save flag, the start folder
// and the filter, and returns the chosen path, or an empty string when the dialog is cancelled.
frmHazardEdit::FileChooser &Chooser()
{
    static frmHazardEdit::FileChooser chooser = [](bool save, const QString &folder, const QString &filter) {
        QWidget *parent = QApplication::activeWindow();
        // The window asks about overwriting in its own words.
        return save ? QFileDialog::getSaveFileName(parent, QString(), folder, filter, nullptr,
                                                   QFileDialog::DontConfirmOverwrite)
                    : QFileDialog::getOpenFileName(parent, QString(), folder, filter);
    };
    return chooser;
}

// Gives one row text, latitude text then a comma then longitude text. The list rows, Copy All and
// printing all use it.
QString RowText(const HazardPoint &p) { return LatitudeToText(p.lat) + u',' + LongitudeToText(p.lon); }

// Sets the object name so the widget can be found by name. A tooltip is set only when one is
// given.
QPushButton *Button(const QString &name, const QString &caption, const QString &tip = QString())
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

} // namespace

void frmHazardEdit::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

frmHazardEdit::frmHazardEdit(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHazardEdit"));
    setWindowTitle(QStringLiteral("Hazard Area Edit"));
    auto *layout = new QVBoxLayout(this);

    auto *menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    // Creates a menu item with its object name and connects triggering to the given slot.
    const auto action = [](QMenu *menu, const QString &name, const QString &caption, auto slot) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, slot);
        return a;
    };
    QMenu *file = menus->addMenu(QStringLiteral("File"));
    action(file, QStringLiteral("mnuFileOpen"), QStringLiteral("Open File"), [this] { OpenHazardFile(); });
    action(file, QStringLiteral("mnuSaveAs"), QStringLiteral("Save as "), [this] { SaveHazardFileAs(); });
    file->addSeparator();
    // Both export items run ExportText; the flag chooses decimal output over coordinate text.
    action(file, QStringLiteral("mnuExport1"), QStringLiteral("Export To Text as Coordinates"), [this] { ExportText(false); });
    action(file, QStringLiteral("mnuExportAsDecimal"), QStringLiteral("Export To Text as Decimal"), [this] { ExportText(true); });
    file->addSeparator();
    action(file, QStringLiteral("mnuImport"), QStringLiteral("Import from Text"), [this] { ImportText(); });
    file->addSeparator();
    // The menu item passes true and the Print button passes false. PrintList starts the page with
    // 7 or 6 blank lines accordingly.
    action(file, QStringLiteral("mnuPrint"), QStringLiteral("Print"), [this] { PrintList(true); });
    file->addSeparator();
    action(file, QStringLiteral("mnuExit"), QStringLiteral("Exit"), [this] { reject(); });
    QMenu *edit = menus->addMenu(QStringLiteral("Edit"));
    action(edit, QStringLiteral("mnuEditSelected"), QStringLiteral("Edit Selected"), [this] { EditSelected(); });
    edit->addSeparator();
    action(edit, QStringLiteral("mnuCopy"), QStringLiteral("Copy Selected"), [this] { CopySelected(); });
    action(edit, QStringLiteral("mnuCopyAll"), QStringLiteral("Copy All"), [this] { CopyAll(); });

    // Position entry.
    auto *details = new QGroupBox(QStringLiteral("Waypoint Details"));
    auto *grid = new QGridLayout(details);
    // Builds one row of the grid: label, entry box and a clear button that empties that box.
    const auto entry = [&](int row, const QString &label, const QString &name, const QString &clearName) {
        auto *box = new QLineEdit;
        box->setObjectName(name);
        auto *clear = Button(clearName, QString());
        connect(clear, &QPushButton::clicked, box, &QLineEdit::clear);
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(clear, row, 2);
        return box;
    };
    m_lat = entry(0, QStringLiteral("Latitude"), QStringLiteral("txtLat"), QStringLiteral("cmdClearLat"));
    m_lon = entry(1, QStringLiteral("Longitude"), QStringLiteral("txtLong"), QStringLiteral("cmdClearLon"));
    m_name = entry(2, QStringLiteral("Name"), QStringLiteral("txtWayName"), QStringLiteral("cmdClearName"));
    // The filter limits which keys the latitude and longitude boxes accept.
    m_lat->installEventFilter(this);
    m_lon->installEventFilter(this);
    layout->addWidget(details);

    auto *edits = new QHBoxLayout;
    QPushButton *add = Button(QStringLiteral("cmdAdd"), QStringLiteral("Add Waypoint"));
    QPushButton *change = Button(QStringLiteral("cmdChangeSelected"), QStringLiteral("Change Selected Point"));
    QPushButton *remove = Button(QStringLiteral("cmdDelete"), QStringLiteral("Delete Selected Point"));
    QPushButton *removeSelected = Button(QStringLiteral("cmdDeleteSelected"), QStringLiteral("Delete"),
                                         QStringLiteral("Delete selected waypoint"));
    connect(add, &QPushButton::clicked, this, &frmHazardEdit::AddPoint);
    connect(change, &QPushButton::clicked, this, &frmHazardEdit::ChangeSelected);
    connect(remove, &QPushButton::clicked, this, &frmHazardEdit::DeleteSelected);
    // Both delete buttons run the same DeleteSelected, including its confirmation.
    connect(removeSelected, &QPushButton::clicked, this, &frmHazardEdit::DeleteSelected);
    for (QPushButton *b : {add, change, remove, removeSelected})
        edits->addWidget(b);
    layout->addLayout(edits);

    auto *tools = new QHBoxLayout;
    QPushButton *open = Button(QStringLiteral("cmdOpenWayFile"), QStringLiteral("Open"),
                               QStringLiteral("Open Existing or Create New Waypoint File"));
    QPushButton *print = Button(QStringLiteral("cmdPrint"), QStringLiteral("Print"), QStringLiteral("Print destination file"));
    QPushButton *copy = Button(QStringLiteral("cmdCopy"), QStringLiteral("Copy"),
                               QStringLiteral("Copy new waypoints as text to clipboard"));
    connect(open, &QPushButton::clicked, this, &frmHazardEdit::OpenHazardFile);
    connect(print, &QPushButton::clicked, this, [this] { PrintList(false); });
    connect(copy, &QPushButton::clicked, this, &frmHazardEdit::CopyAll);
    for (QPushButton *b : {open, print, copy})
        tools->addWidget(b);
    layout->addLayout(tools);

    auto *files = new QGroupBox(QStringLiteral("Existing Files in Waypoint Folder"));
    auto *filesLayout = new QVBoxLayout(files);
    m_files = new QListWidget;
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setToolTip(QStringLiteral("Click on a file name to open waypoints"));
    // A single click on a file name reads that file through PickFile.
    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { PickFile(item->text()); });
    filesLayout->addWidget(m_files);
    layout->addWidget(files);

    auto *points = new QGroupBox(QStringLiteral("Points in File (Single click select, Double Click to Edit)"));
    auto *pointsLayout = new QVBoxLayout(points);
    auto *current = new QHBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("Current File:")));
    m_fileName = new QLabel;
    m_fileName->setObjectName(QStringLiteral("lblFileName"));
    current->addWidget(m_fileName, 1);
    m_numPoints = new QLabel;
    m_numPoints->setObjectName(QStringLiteral("lblNumPoints"));
    current->addWidget(m_numPoints);
    pointsLayout->addLayout(current);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("List1"));
    // The list's filter turns Up/Down into EditSelected and Ctrl+C into CopyRows.
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frmHazardEdit::EditSelected);
    pointsLayout->addWidget(m_list);
    layout->addWidget(points);

    m_changesMade = new QLabel(QStringLiteral("Changes Must Be Saved Use File Save As"));
    m_changesMade->setObjectName(QStringLiteral("lblChangesMade"));
    // Hidden until MarkChanged runs; a successful Save As hides it again.
    m_changesMade->setVisible(false);
    layout->addWidget(m_changesMade);

    auto *closing = new QHBoxLayout;
    QPushButton *set = Button(QStringLiteral("cmdSet"), QStringLiteral("Set Hazard Area"));
    QPushButton *cancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("Exit"));
    connect(set, &QPushButton::clicked, this, &frmHazardEdit::SetHazardArea);
    // Exit rejects the dialog and leaves HazardArea as it was; only Set Hazard Area writes it.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    closing->addWidget(set);
    closing->addWidget(cancel);
    layout->addLayout(closing);

    // Opening: the folder's files and the area the chart holds.
    CentreOnScreen(this);
    // Lists the .haz files of the waypoint folder.
    FillFileList(m_files, WaypointFolder(), QStringLiteral("*.haz"));
    // Copies the chart's area into the working list and rows, unless it is in the empty form. The
    // count label is not filled here.
    if (!IsEmptyHazardList(HazardArea())) {
        m_points = HazardArea();
        for (const HazardPoint &p : m_points)
            m_list->addItem(RowText(p));
    }
}

// The folder is read from the configuration on each call. PickFile appends a file name to it with
// no separator added.
QString frmHazardEdit::WaypointFolder() const { return Configuration().WaypointFolder.text(); }

// Returns -1 when there is no current item or the current item is not selected.
int frmHazardEdit::SelectedRow() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? m_list->row(item) : -1;
}

void frmHazardEdit::MarkChanged() { m_changesMade->setVisible(true); }

// Rebuilds every row from m_points. For the empty form it returns after clearing, before it
// touches the count label.
void frmHazardEdit::FillHazardList()
{
    m_list->clear();
    if (IsEmptyHazardList(m_points))
        return;
    for (const HazardPoint &p : m_points)
        m_list->addItem(RowText(p));
    m_numPoints->setText(QString::number(m_points.size()) + QStringLiteral(" Waypoints"));
}

// Both boxes must be non-empty after trimming. Latitude is checked first, so with both boxes empty
// only the latitude message appears. The parsed values are passed on without a range check here.
bool frmHazardEdit::ReadEnteredPosition(float &lat, float &lon)
{
    const QString latText = m_lat->text().trimmed();
    if (latText.isEmpty()) {
        Messages::Show(QStringLiteral("Check Latitude entry"), kTitle, MessageIcon::Warning);
        return false;
    }
    const QString lonText = m_lon->text().trimmed();
    if (lonText.isEmpty()) {
        Messages::Show(QStringLiteral("Check Longitude entry"), kTitle, MessageIcon::Warning);
        return false;
    }
    lat = ParseLatitudeText(latText);
    lon = ParseLongitudeText(lonText);
    return true;
}

void frmHazardEdit::AddPoint()
{
    float lat = 0, lon = 0;
    if (!ReadEnteredPosition(lat, lon))
        return;
    // The first point replaces the empty form outright instead of being appended to it.
    if (IsEmptyHazardList(m_points))
        m_points = {HazardPoint{lat, lon}};
    else
        m_points.append({lat, lon});
    FillHazardList();
    MarkChanged();
}

void frmHazardEdit::ChangeSelected()
{
    const int row = SelectedRow();
    if (row < 0) {
        Messages::Show(QStringLiteral("Select the waypoint to change"));
        return;
    }
    float lat = 0, lon = 0;
    if (!ReadEnteredPosition(lat, lon))
        return;
    // Changing a point refuses a parsed latitude of exactly 0; adding a point has no such check.
    if (lat == 0) {
        Messages::Show(QStringLiteral("Check Latitude entry"));
        return;
    }
    // Rows and points are kept in step, so a row past the end of m_points is ignored.
    if (row >= m_points.size())
        return;
    m_points[row] = {lat, lon};
    FillHazardList();
    MarkChanged();
}

void frmHazardEdit::DeleteSelected()
{
    // The question comes before the selection check. Answering Yes with nothing selected changes
    // nothing and does not mark the list changed.
    if (Messages::Ask(QStringLiteral("Are you sure you want to delete the selected point"), MessageButtons::YesNo,
                      QStringLiteral("Waypoint Manager"), MessageIcon::None) != MessageAnswer::Yes)
        return;
    const int row = SelectedRow();
    if (row < 0 || row >= m_points.size())
        return;
    m_points.removeAt(row);
    // A list emptied by the last delete takes the empty form that FillHazardList and
    // IsEmptyHazardList expect.
    if (m_points.isEmpty())
        m_points = EmptyHazardList();
    FillHazardList();
    MarkChanged();
}

// Copies the selected point into the latitude and longitude boxes; the name box is left as it is.
// Double-clicking a row and releasing Up/Down in the list both call it.
void frmHazardEdit::EditSelected()
{
    const int row = SelectedRow();
    if (row < 0 || row >= m_points.size())
        return;
    m_lat->setText(LatitudeToText(m_points[row].lat));
    m_lon->setText(LongitudeToText(m_points[row].lon));
}

void frmHazardEdit::CopyAll()
{
    QString text;
    for (const HazardPoint &p : m_points)
        text += RowText(p) + QStringLiteral("\r\n");
    SetClipboardText(text);
}

// Joins the latitude and longitude texts with no comma, unlike RowText.
void frmHazardEdit::CopySelected()
{
    const int row = SelectedRow();
    if (row < 0 || row >= m_points.size())
        return;
    SetClipboardText(LatitudeToText(m_points[row].lat) + LongitudeToText(m_points[row].lon));
}

// Copies the rows as shown in the list, one per line; Ctrl+C in the list calls it.
void frmHazardEdit::CopyRows()
{
    QString text;
    for (int i = 0; i < m_list->count(); ++i)
        text += m_list->item(i)->text() + QStringLiteral("\r\n");
    SetClipboardText(text);
}

// Opens a print job, feeds the blank lines, then prints each point as a row indented by one
// fifteenth of the page width. When EndDoc fails, the printer's failure text is shown.
void frmHazardEdit::PrintList(bool fromMenu)
{
    Printer printer;
    for (int i = 0; i < (fromMenu ? 7 : 6); ++i)
        printer.Print();
    const double margin = printer.Width() / 15;
    for (const HazardPoint &p : m_points) {
        printer.SetCurrentX(margin);
        printer.Print(RowText(p) + QStringLiteral("\r\n"));
    }
    if (!printer.EndDoc())
        Messages::Show(Printer::FailureText(QStringLiteral("Printer Error")));
}

// The chart takes the working list as it stands, including the empty form, and the dialog closes
// as accepted.
void frmHazardEdit::SetHazardArea()
{
    HazardArea() = m_points;
    accept();
}

// Only the BadGpx and Unreadable results show a message; any other status is silent.
void frmHazardEdit::ShowReadResult(HazardReadStatus status)
{
    if (status == HazardReadStatus::BadGpx)
        Messages::Show(QStringLiteral("Bad GPX file"));
    else if (status == HazardReadStatus::Unreadable)
        Messages::Show(QStringLiteral("The gpx file cannot be fully read\r\n(You could try opening in a text editor to "
                                      "correct the errors)."));
}

void frmHazardEdit::ShowNotSaved(const QString &error)
{
    Messages::Show(QStringLiteral("An error occurred nothing was saved \n") + error, kTitle, MessageIcon::Warning);
}

// Starts in the Waypoints user-files folder rather than the configured waypoint folder. For an
// existing file, it stores the path in the configuration's hazard file text, reads the file into
// m_points and refills the rows.
void frmHazardEdit::OpenHazardFile()
{
    CentreOnScreen(this);
    const QString chosen =
        Chooser()(false, UserFilesFolder(QStringLiteral("Waypoints")), QStringLiteral("GPX file (*.haz)"));
    if (chosen.isEmpty())
        return;
    if (FileExists(chosen)) {
        HazardFileText(Configuration()).setText(chosen);
        ShowReadResult(ReadHazardGpx(chosen, m_points));
        FillHazardList();
        return;
    }
    // A new file, exactly as named.
    QString error;
    // A name that does not exist yet is created holding an empty GPX, with no extension added.
    // Then the rows and the working list are emptied.
    if (!WriteHazardFile(chosen, EmptyHazardGpx(), &error)) {
        ShowNotSaved(error);
        return;
    }
    m_list->clear();
    m_points = EmptyHazardList();
}

void frmHazardEdit::PickFile(const QString &name)
{
    // With changes pending, Yes opens a save dialog and then returns without opening the clicked
    // file. Cancelling that dialog still clears the pending flag. A failed write keeps the flag
    // set.
    if (m_changesPending) {
        if (Messages::Ask(QStringLiteral("Changes have been made, do you wish to Save"), MessageButtons::YesNo, kTitle,
                          MessageIcon::None) == MessageAnswer::Yes) {
            const QString chosen = Chooser()(true, WaypointFolder(), QStringLiteral("GPX file (*.haz)"));
            QString error;
            // Changes that could not be written are still there to save.
            if (!chosen.isEmpty()
                && !WriteHazardFile(HazardPathWithExtension(chosen, QStringLiteral(".haz")), BuildHazardGpx(m_points),
                                    &error)) {
                ShowNotSaved(error);
                return;
            }
            m_changesPending = false;
            return;
        }
    }
    m_changesPending = false;
    // A name with no dot is refused, and the pending flag has already been cleared.
    if (!name.contains(u'.')) {
        Messages::Show(QStringLiteral("Problem with the filename, no changes made"));
        return;
    }
    // The part of the name CutAtFirstDot keeps, trimmed, gets ".haz" added. It is shown as the
    // current file and read from the waypoint folder.
    const QString base = CutAtFirstDot(name).trimmed() + QStringLiteral(".haz");
    m_fileName->setText(base);
    ShowReadResult(ReadHazardGpx(WaypointFolder() + base, m_points));
    FillHazardList();
}

void frmHazardEdit::SaveHazardFileAs()
{
    // The filter offers .gpx and .txt, but the saved path goes through HazardPathWithExtension
    // with ".haz". A cancelled dialog returns an empty path, which the name check below stops.
    const QString chosen =
        Chooser()(true, WaypointFolder(), QStringLiteral("GPX file (*.gpx);;Text  Files (*.txt)"));
    if (GetFileNameFromPath(chosen).trimmed().isEmpty())
        return;
    const QString name = HazardPathWithExtension(chosen, QStringLiteral(".haz"));
    // The chooser does not confirm overwriting, so the dialog asks here before writing over an
    // existing file.
    if (FileExists(name) && Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo, kTitle,
                                          MessageIcon::Question) != MessageAnswer::Yes)
        return;
    QString error;
    if (WriteHazardFile(name, BuildHazardGpx(m_points), &error))
        m_changesMade->setVisible(false);
    else
        ShowNotSaved(error);
}

void frmHazardEdit::ImportText()
{
    const QString chosen =
        Chooser()(false, WaypointFolder(), QStringLiteral("Text file (*.txt);;Text  Files (*.txt)"));
    if (GetFileNameFromPath(chosen).trimmed().isEmpty())
        return;
    // The chosen path goes through HazardPathWithExtension with ".txt" and must name an existing
    // file.
    const QString name = HazardPathWithExtension(chosen, QStringLiteral(".txt"));
    if (!FileExists(name)) {
        Messages::Show(QStringLiteral("File does not exist"), kTitle, MessageIcon::Warning);
        return;
    }
    // A successful import refills the rows. It does not show the unsaved-changes banner.
    if (ImportHazardText(name, m_points)) {
        FillHazardList();
        return;
    }
    // A failed import offers to open the file in the text editor.
    if (Messages::Ask(QStringLiteral("The file did not import correctly\r\nWould you like to view it in Notepad and "
                                     "correct the errors? "),
                      MessageButtons::YesNo, kTitle, MessageIcon::Question) == MessageAnswer::Yes)
        TextEditor::Open(name);
}

void frmHazardEdit::ExportText(bool decimal)
{
    const QString chosen =
        Chooser()(true, WaypointFolder(), QStringLiteral("Text file (*.txt);;Text  Files (*.txt)"));
    if (GetFileNameFromPath(chosen).trimmed().isEmpty())
        return;
    const QString name = HazardPathWithExtension(chosen, QStringLiteral(".txt"));
    if (FileExists(name) && Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo, kTitle,
                                          MessageIcon::Question) != MessageAnswer::Yes)
        return;
    QString error;
    // The text is built in coordinate or decimal form as the flag says. On success the written
    // file is opened in the text editor.
    if (WriteHazardFile(name, BuildHazardText(m_points, decimal), &error))
        TextEditor::Open(name);
    else
        ShowNotSaved(error);
}

// In the latitude and longitude boxes, keys that are not a single printable character, and
// Backspace, pass through. ASCII digits, '.', and the box's own upper-case hemisphere letters are
// let through too. The lower-case form of a hemisphere letter is inserted in upper case. Any other
// character is swallowed, with a beep only in the longitude box. In the latitude box, 'n' becomes
// "N", while 'E' and '-' vanish silently.
bool frmHazardEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_lat || watched == m_lon)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.size() != 1 || key->key() == Qt::Key_Backspace || !text[0].isPrint())
            return false; // editing and moving keys
        const QChar c = text[0];
        const bool latitude = watched == m_lat;
        const QString hemispheres = latitude ? QStringLiteral("NS") : QStringLiteral("EW");
        const QChar upper = c.toUpper();
        if ((c.isDigit() && c.unicode() < 128) || c == u'.' || hemispheres.contains(c)) {
            return false;
        }
        if (hemispheres.contains(upper)) {
            static_cast<QLineEdit *>(watched)->insert(QString(upper));
            return true;
        }
        if (!latitude)
            QApplication::beep();
        return true;
    }
    if (watched == m_list) {
        // Up/Down act on release, when the current row has already moved, so EditSelected loads
        // the new row.
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                EditSelected();
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Ctrl+C in the list is consumed here after copying the shown rows.
            if (key->key() == Qt::Key_C && key->modifiers().testFlag(Qt::ControlModifier)) {
                CopyRows();
                return true;
            }
        }
    }
    // Every other event goes on to the base class's handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora
