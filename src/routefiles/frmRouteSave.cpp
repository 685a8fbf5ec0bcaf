/*
 * Shows the current route's points for editing, then saves them as a GPX route file, copies them
 * as text or prints them. Form_Load takes m_points from RoutePointList(RouteLegs()), and
 * RefreshPointList redraws the list from m_points after each change. Clicking a row copies it into
 * the three entry boxes, and Change Selected writes the checked entries back into that row.
 * SaveRouteFile writes m_points and sets m_saved, which cmdOK_Click reads to avoid offering a
 * second save before it calls CompleteRouteNames. An event filter limits what the latitude and
 * longitude boxes take, and done refreshes the chart each time the window finishes.
 */
#include "routefiles/frmRouteSave.h"

#include "core/ChartServices.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/FileDialogs.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/Printer.h"
#include "platform/WindowSupport.h"
#include "records/RouteModel.h"
#include "records/UserFilesFolder.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Applies TrimAtNul, then drops the surrounding whitespace.
QString Trimmed(const QString &text) { return TrimAtNul(text).trimmed(); }

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without auto-default, Return in an entry box does not press whichever button last had the
    // focus.
    button->setAutoDefault(false);
    return button;
}

QPushButton *PictureButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &tip)
{
    // A picture button is a plain Button with no caption, given an icon and a tooltip instead.
    QPushButton *button = Button(parent, name, QString());
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(tip);
    return button;
}

} // namespace

frmRouteSave::frmRouteSave(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRouteSave"));
    setWindowTitle(QStringLiteral("Save Route"));

    auto *details = new QGroupBox(QStringLiteral("Waypoint Details"), this);
    details->setObjectName(QStringLiteral("Frame1"));
    txtWayName = new QLineEdit(details);
    txtWayName->setObjectName(QStringLiteral("txtWayName"));
    txtLat = new QLineEdit(details);
    txtLat->setObjectName(QStringLiteral("txtLat"));
    txtLong = new QLineEdit(details);
    txtLong->setObjectName(QStringLiteral("txtLong"));
    cmdClearName = Button(details, "cmdClearName", QStringLiteral("X"));
    cmdClearLat = Button(details, "cmdClearLat", QStringLiteral("X"));
    cmdClearLon = Button(details, "cmdClearLon", QStringLiteral("X"));
    Command1 = Button(details, "Command1", QStringLiteral("Change Selected"));
    auto *grid = new QGridLayout(details);
    grid->addWidget(new QLabel(QStringLiteral("Name"), details), 0, 0);
    grid->addWidget(txtWayName, 0, 1);
    grid->addWidget(cmdClearName, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Latitude"), details), 1, 0);
    grid->addWidget(txtLat, 1, 1);
    grid->addWidget(cmdClearLat, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Longitude"), details), 2, 0);
    grid->addWidget(txtLong, 2, 1);
    grid->addWidget(cmdClearLon, 2, 2);
    grid->addWidget(Command1, 3, 1);

    auto *contents = new QGroupBox(QStringLiteral("Route contents"), this);
    contents->setObjectName(QStringLiteral("Frame2"));
    lstRoutePoints = new QListWidget(contents);
    lstRoutePoints->setObjectName(QStringLiteral("lstRoutePoints"));
    cmdRemoveRoutePoint = Button(contents, "cmdRemoveRoutePoint", QStringLiteral("Remove Selected"));
    cmdClearList =
        PictureButton(contents, "cmdClearList", QStyle::SP_DialogResetButton, QStringLiteral("Clear route list"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->addWidget(lstRoutePoints);
    contentsLayout->addWidget(cmdRemoveRoutePoint);
    contentsLayout->addWidget(cmdClearList);

    cmdSave = PictureButton(this, "cmdSave", QStyle::SP_DialogSaveButton, QStringLiteral("Save Route"));
    cmdPrint = PictureButton(this, "cmdPrint", QStyle::SP_FileDialogDetailedView, QStringLiteral("Print Route"));
    cmdCopy = PictureButton(this, "cmdCopy", QStyle::SP_FileDialogContentsView,
                            QStringLiteral("Copy Route to Clipboard as text"));
    cmdExit = Button(this, "cmdExit", QStringLiteral("Exit"));
    cmdOK = Button(this, "cmdOK", QStringLiteral("OK"));

    auto *menuBar = new QMenuBar(this);
    QMenu *fileMenu = menuBar->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    mnuSaveAs = fileMenu->addAction(QStringLiteral("Save As"));
    mnuSaveAs->setObjectName(QStringLiteral("mnuSaveAs"));
    mnuPrint = fileMenu->addAction(QStringLiteral("Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    mnuExit = fileMenu->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    QMenu *editMenu = menuBar->addMenu(QStringLiteral("Edit"));
    editMenu->setObjectName(QStringLiteral("mnuEdit"));
    mnuCopyAll = editMenu->addAction(QStringLiteral("Copy All"));
    mnuCopyAll->setObjectName(QStringLiteral("mnuCopyAll"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCopy);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(details);
    layout->addWidget(contents, 1);
    layout->addLayout(buttons);

    txtLat->installEventFilter(this);
    txtLong->installEventFilter(this);
    connect(lstRoutePoints, &QListWidget::itemClicked, this, &frmRouteSave::lstRoutePoints_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRouteSave::Command1_Click);
    connect(cmdClearName, &QPushButton::clicked, txtWayName, &QLineEdit::clear);
    connect(cmdClearLat, &QPushButton::clicked, txtLat, &QLineEdit::clear);
    connect(cmdClearLon, &QPushButton::clicked, txtLong, &QLineEdit::clear);
    connect(cmdSave, &QPushButton::clicked, this, &frmRouteSave::cmdSave_Click);
    connect(mnuSaveAs, &QAction::triggered, this, &frmRouteSave::cmdSave_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmRouteSave::cmdOK_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmRouteSave::cmdCopy_Click);
    connect(mnuCopyAll, &QAction::triggered, this, &frmRouteSave::cmdCopy_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRouteSave::mnuPrint_Click);
    connect(mnuPrint, &QAction::triggered, this, &frmRouteSave::mnuPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);

    resize(460, 520);
    Form_Load();
}

void frmRouteSave::Form_Load()
{
    // Remove Selected and the clear button are hidden at every load, and nothing in this file
    // connects them.
    cmdClearList->hide();
    cmdRemoveRoutePoint->hide();
    lstRoutePoints->clear();
    CentreOnScreen(this);
    // Edits in this window change only m_points; the route's legs are read again only by
    // CompleteRouteNames on OK.
    m_points = RoutePointList(RouteLegs());
    RefreshPointList();
    // Cleared at each load so that OK offers a save until this window has written a file.
    m_saved = false;
}

void frmRouteSave::RefreshPointList()
{
    lstRoutePoints->clear();
    for (const GpxWaypoint &point : m_points) {
        // Each row reads as the shown name, ": ", " (", latitude, a comma, longitude and ")".
        lstRoutePoints->addItem(ShownGpxText(Trimmed(point.name)) + QStringLiteral(": ") + QStringLiteral(" (")
                                + LatitudeToText(point.lat) + u',' + LongitudeToText(point.lon) + u')');
    }
}

bool frmRouteSave::ValidatePointEntry() const
{
    // Each coordinate needs more than three characters after trimming and the name must not be
    // blank, so a three-character entry such as "50N" fails before any parsing.
    if (txtLat->text().trimmed().size() <= 3 || txtLong->text().trimmed().size() <= 3
        || txtWayName->text().trimmed().isEmpty())
        return false;
    // A position no chart has (91 degrees, 60 minutes) would be saved as a file that other
    // programs, and this one, refuse to read.
    bool latitudeWellFormed = false;
    bool longitudeWellFormed = false;
    // Only the well-formed flags are used here; Command1_Click parses the text again to get the
    // values.
    ParseLatitudeText(txtLat->text().trimmed(), &latitudeWellFormed);
    ParseLongitudeText(txtLong->text().trimmed(), &longitudeWellFormed);
    return latitudeWellFormed && longitudeWellFormed;
}

void frmRouteSave::lstRoutePoints_Click()
{
    const int row = lstRoutePoints->currentRow();
    if (row < 0 || row >= m_points.size())
        return;
    // The name is trimmed before it goes into the box, so an edit starts without the stored
    // padding.
    txtWayName->setText(m_points[row].name.trimmed());
    txtLat->setText(LatitudeToText(m_points[row].lat));
    txtLong->setText(LongitudeToText(m_points[row].lon));
}

void frmRouteSave::Command1_Click()
{
    // The entries are checked before the row, so bad entries raise the warning even when no row is
    // selected.
    if (!ValidatePointEntry()) {
        Messages::Show(QStringLiteral("Error in Waypoint name, latitude or longitude"), Messages::DefaultTitle(),
                       MessageIcon::Warning);
        return;
    }
    const int row = lstRoutePoints->currentRow();
    if (row < 0 || row >= m_points.size())
        return; // nothing chosen to change
    m_points[row].lat = ParseLatitudeText(txtLat->text());
    m_points[row].lon = ParseLongitudeText(txtLong->text());
    // The name is stored as typed, spaces included; the list, copy and print trim it when they
    // show it.
    m_points[row].name = txtWayName->text();
    RefreshPointList();
    // RefreshPointList clears the list and its selection, so the row is selected again and the
    // next Change Selected still targets the same point.
    lstRoutePoints->setCurrentRow(row);
}

bool frmRouteSave::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == txtLat || watched == txtLong) && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Editing and control keys (backspace, cursor keys, the clipboard's keys) pass.
        if (text.size() != 1 || text[0].unicode() < 32)
            return false;
        const QChar c = text[0];
        const bool latitude = watched == txtLat;
        const QString letters = latitude ? QStringLiteral("NS") : QStringLiteral("EW");
        // ASCII digits, the point and the box's own capital hemisphere letters go through
        // unchanged.
        if ((c.isDigit() && c.unicode() < 128) || c == u'.' || letters.contains(c))
            return false;
        auto *box = static_cast<QLineEdit *>(watched);
        // A lower-case hemisphere letter is inserted as its capital, and the original key press is
        // swallowed: "n" in the latitude box gives "N".
        if (letters.contains(c.toUpper())) {
            box->insert(QString(c.toUpper()));
            return true;
        }
        // Every other printable key is refused; only the longitude box beeps, and the latitude box
        // drops it silently.
        if (!latitude)
            QApplication::beep();
        return true;
    }
    // Events of other kinds and other objects go to the base filter.
    return QDialog::eventFilter(watched, event);
}

frmRouteSave::SaveOutcome frmRouteSave::SaveRouteFile()
{
    const SaveFileRequest request{QStringLiteral("Save Route"), UserFilesFolder(QStringLiteral("Routes")), QString(),
                                  QStringLiteral("GPX file (*.gpx)")};
    const std::optional<QString> chosen = FileDialogs::GetSaveFileName(this, request);
    // A cancelled dialog or a blank file name is NotSaved rather than Failed, so OK still goes on
    // after it.
    if (!chosen || QFileInfo(*chosen).fileName().trimmed().isEmpty())
        return SaveOutcome::NotSaved;
    const QString path = GpxPathFromChosen(*chosen);
    // A refused overwrite is NotSaved as well; only a failed write is Failed.
    if (FileExists(path)
        && Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo) != MessageAnswer::Yes)
        return SaveOutcome::NotSaved;
    QString error;
    if (!WriteGpxFile(path, WriteRouteGpx(m_points), &error)) {
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + u'\n' + error);
        return SaveOutcome::Failed;
    }
    // m_saved is set only after the file has been written.
    m_saved = true;
    return SaveOutcome::Saved;
}

void frmRouteSave::cmdSave_Click()
{
    // A route needs at least two points before Save will offer the file dialog.
    if (m_points.size() < 2) {
        Messages::Show(QStringLiteral("Nothing to save!"));
        return;
    }
    // Only a written file closes the window: after a cancelled dialog, a refused overwrite or a
    // failed write the list is still there, with the points the user renamed.
    if (SaveRouteFile() == SaveOutcome::Saved)
        close();
}

void frmRouteSave::cmdOK_Click()
{
    // If nothing has been saved yet, OK offers a save first: a cancel or a refused overwrite still
    // accepts, and only a failed write keeps the window open.
    if (!m_saved && SaveRouteFile() == SaveOutcome::Failed)
        return;
    // The names are completed on the route's own legs, not on m_points.
    CompleteRouteNames(RouteLegs());
    accept();
}

void frmRouteSave::cmdCopy_Click()
{
    QString text;
    for (const GpxWaypoint &point : m_points) {
        // One line per point, "name,latitude,longitude", each ending in CR LF.
        text += point.name.trimmed() + u',' + LatitudeToText(point.lat) + u',' + LongitudeToText(point.lon)
                + QStringLiteral("\r\n");
    }
    SetClipboardText(text);
}

void frmRouteSave::mnuPrint_Click()
{
    if (m_points.isEmpty())
        return;
    Printer printer;
    // Six calls of Print with no text come before the first point.
    for (int i = 0; i < 6; ++i)
        printer.Print();
    for (const GpxWaypoint &point : m_points) {
        // Each line starts one fifteenth of the printable width from the left: a width of 9000
        // units puts it at 600.
        printer.SetCurrentX(printer.ScaleWidth() / 15);
        // The printed line also carries the point's description, which the clipboard copy leaves
        // out.
        printer.Print(point.name.trimmed() + u',' + point.desc.trimmed() + u',' + LatitudeToText(point.lat) + u','
                      + LongitudeToText(point.lon));
    }
    // A failed EndDoc is reported with the printer's failure text.
    if (!printer.EndDoc())
        Messages::Show(Printer::FailureText(QStringLiteral("Printer Error")));
}

void frmRouteSave::done(int result)
{
    // Every way the dialog finishes passes here, including the close() after Save, which Qt routes
    // through reject, so the chart is refreshed after each one.
    QDialog::done(result);
    Chart().RefreshChart();
}

} // namespace velmora
