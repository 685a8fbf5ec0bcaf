/*
 * Builds and runs the My Sites editor over a SiteCursor opened on the user sites database. Boxes
 * reads the nine boxes as one SiteBoxes and SetBoxes fills them, and every add, save, delete and
 * move goes through the cursor before the row and the record count are shown again. Form_Load runs
 * at construction and again after New Record and Delete, and chooses what to show from the static
 * OpenMode, which the toolbar's moves and a successful add set back to 0. Keys typed into the
 * latitude and longitude boxes pass through this window's event filter, and each resize re-places
 * the four note boxes in twips. Closing through done reloads the chart's sites once.
 */
#include "wrecks/frmUserSites.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "platform/Beep.h"
#include "platform/KeyFilter.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/WindowSupport.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "wrecks/frmImageMain.h"
#include "wrecks/SiteKml.h"
#include "wrecks/UserDiveSites.h"
#include "wrecks/WrecksModule.h"
#include "wrecks/WrecksWindowSupport.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace velmora {

namespace {

// A toolbar button's tag, which Toolbar1_ButtonClick dispatches on, and its tooltip text.
struct ToolButton {
    const char *tag;
    const char *tip;
};

// One entry per toolbar button, in toolbar order. A tag added here needs a branch in
// Toolbar1_ButtonClick, because an unmatched tag falls into its navigation branch and only sets
// OpenMode to 0.
constexpr ToolButton kToolButtons[] = {
    {"NewRecord", "Create a new record (add a site)"},
    {"NewFolder", "Create an image folder of site name (My Pictures\\Dive Sites)"},
    {"Save", "Saves changes to record"},
    {"Copy", "Copy record to clipboard"},
    {"OpenFolder", "Open image folder"},
    {"First", "Move to first record"},
    {"Previous", "Previous record"},
    {"Next", "Next record"},
    {"Last", "Last record"},
};

// Converts pixels to twips at 1440 per inch, using the primary screen's logical DPI for the chosen
// axis, or 96 when there is no screen: at 96 DPI, 100 pixels give 1500 twips.
double PixelsToTwips(int pixels, bool vertical)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? (vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX()) : 96.0;
    return pixels * 1440.0 / dpi;
}

QLabel *Label(const QString &name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

frmUserSites::frmUserSites(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserSites"));
    setWindowTitle(QStringLiteral("My Sites"));

    auto *menuBar = new QMenuBar(this);
    QMenu *mnuFile = menuBar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // Wraps a member handler that takes no arguments in a lambda, so the menu entry calls it on
    // this window.
    const auto action = [&](QMenu *menu, const char *name, const char *caption, void (frmUserSites::*handler)()) {
        return AddMenuItem(menu, name, QString::fromLatin1(caption), [this, handler] { (this->*handler)(); });
    };
    action(mnuFile, "mnuNewRecord", "Add New Record", &frmUserSites::mnuNewRecord_Click);
    action(mnuFile, "mnuSaveChanges", "Save Changes to Current Record", &frmUserSites::mnuSaveChanges_Click);
    mnuFile->addSeparator();
    action(mnuFile, "mnuRecordDelete", "Delete this record", &frmUserSites::mnuRecordDelete_Click);
    mnuFile->addSeparator();
    action(mnuFile, "mnuImageViewerOpen", "Open Image Viewer", &frmUserSites::mnuImageViewerOpen_Click);
    action(mnuFile, "mnuFolderCreate", "Create Folder with Current Site Name", &frmUserSites::mnuFolderCreate_Click);
    AddMenuItem(mnuFile, "mnuExit", QStringLiteral("Exit"), [this] { reject(); });
    QMenu *mnuEdit = menuBar->addMenu(QStringLiteral("Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    action(mnuEdit, "mnuCopy", "Copy", &frmUserSites::mnuCopy_Click);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // Every button sends its tag to the one dispatcher.
    for (const ToolButton &b : kToolButtons)
        AddToolButton(Toolbar1, b.tag, b.tip, [this](const QString &tag) { Toolbar1_ButtonClick(tag); });

    m_client = new QWidget(this);
    // Makes a named line box with starting text; a limit of 0 leaves Qt's default maximum length,
    // as for the read-only record box.
    const auto line = [&](const char *name, int limit, const char *initial) {
        auto *box = new QLineEdit(QString::fromLatin1(initial), m_client);
        box->setObjectName(QString::fromLatin1(name));
        if (limit > 0)
            box->setMaxLength(limit);
        return box;
    };
    const auto notes = [&](const char *name, const char *initial) {
        auto *box = new QPlainTextEdit(QString::fromLatin1(initial), m_client);
        box->setObjectName(QString::fromLatin1(name));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return box;
    };
    txtRecords = line("txtRecords", 0, "Record No");
    txtRecords->setReadOnly(true);
    txtRecords->setStyleSheet(QStringLiteral("background-color: #e0e0e0"));
    txtName = line("txtName", 50, "Name");
    txtLatitude = line("txtLatitude", 15, "Latitude");
    txtLongitude = line("txtLongitude", 15, "Longitude");
    txtDepth = line("txtDepth", 15, "Depth");
    txtSeabed = line("txtSeabed", 25, "Seabed");
    txtNotes = notes("txtNotes", "Notes");
    txtAdditionalNotes = notes("txtAdditionalNotes", "Additional Notes\r\n");
    txtObservations = notes("txtObservations", "Observations");
    txtLocation = notes("txtLocation", "Location Details\r\n");
    cmdGoogleEarth = new QPushButton(QStringLiteral("Export to Google Earth File"), m_client);
    cmdGoogleEarth->setObjectName(QStringLiteral("cmdGoogleEarth"));
    cmdGoogleEarth->setAutoDefault(false);
    cmdGPS = new QPushButton(QStringLiteral("Send Coords to GPS"), m_client);
    cmdGPS->setObjectName(QStringLiteral("cmdGPS"));
    cmdGPS->setAutoDefault(false);

    // Fixed twip positions; Form_Resize later moves only the four note boxes and their labels.
    PlaceTwips(txtRecords, 4920, 120, 1815, 285);
    PlaceTwips(cmdGoogleEarth, 7800, 600, 2415, 735);
    PlaceTwips(cmdGPS, 7800, 1440, 2415, 735);
    PlaceTwips(txtName, 1800, 840, 5415, 285);
    PlaceTwips(txtLatitude, 1800, 1200, 1215, 285);
    PlaceTwips(txtLongitude, 5040, 1200, 1215, 285);
    PlaceTwips(txtDepth, 1800, 1560, 1215, 285);
    PlaceTwips(txtSeabed, 1800, 1920, 2415, 285);
    PlaceTwips(txtNotes, 1800, 2400, 8415, 885);
    PlaceTwips(txtAdditionalNotes, 1800, 3480, 8415, 885);
    PlaceTwips(txtObservations, 1800, 4560, 8415, 885);
    PlaceTwips(txtLocation, 1800, 5640, 8415, 855);
    PlaceTwips(Label(QStringLiteral("lblWreckName"), QStringLiteral("Site Name"), m_client), 240, 840, 1455, 285);
    PlaceTwips(Label(QStringLiteral("lblLatitude"), QStringLiteral("Latitude"), m_client), 240, 1200, 1455, 285);
    PlaceTwips(Label(QStringLiteral("lblLongitude"), QStringLiteral("Longitude"), m_client), 3600, 1200, 1335, 285);
    PlaceTwips(Label(QStringLiteral("lblDepth"), QStringLiteral("Depth"), m_client), 240, 1560, 1455, 285);
    PlaceTwips(Label(QStringLiteral("lblSeabed"), QStringLiteral("Seabed Type"), m_client), 240, 1920, 1455, 285);
    lblNotes = Label(QStringLiteral("lblNotes"), QStringLiteral("Notes"), m_client);
    lblAdditionalNotes = Label(QStringLiteral("lblAdditionalNotes"), QStringLiteral("Additional Notes"), m_client);
    lblObservations = Label(QStringLiteral("lblObservations"), QStringLiteral("Observations"), m_client);
    lblLocation = Label(QStringLiteral("lblLocation"), QStringLiteral("Location Details"), m_client);
    for (QLabel *label : {lblNotes, lblAdditionalNotes, lblObservations, lblLocation})
        label->setWordWrap(true);
    PlaceTwips(lblNotes, 240, 2400, 1455, 570);
    PlaceTwips(lblAdditionalNotes, 240, 3480, 1455, 570);
    PlaceTwips(lblObservations, 240, 4560, 1455, 570);
    PlaceTwips(lblLocation, 240, 5640, 1455, 570);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(Toolbar1);
    layout->addWidget(m_client, 1);

    // Lets eventFilter judge each key typed into the two position boxes.
    txtLatitude->installEventFilter(this);
    txtLongitude->installEventFilter(this);
    connect(cmdGPS, &QPushButton::clicked, this, &frmUserSites::cmdGPS_Click);
    connect(cmdGoogleEarth, &QPushButton::clicked, this, &frmUserSites::cmdGoogleEarth_Click);

    // The client area as laid out; the window can be made smaller, as the note boxes allow.
    const QSize client = TwipsToPixelsSize(11130, 7590);
    // The height adds the menu bar's and toolbar's hint heights to the client area, since both sit
    // above it in the vertical layout.
    resize(client.width(), client.height() + menuBar->sizeHint().height() + Toolbar1->sizeHint().height());
    // Runs last, so every box exists before the first row is shown.
    Form_Load();
}

namespace {
// A note box's text with its line breaks as CR LF, as the sites have always stored them.
QString NoteText(const QPlainTextEdit *box)
{
    QString text = box->toPlainText();
    // Turning CR LF into LF first keeps stored pairs from becoming CR CR LF: "a\r\nb\nc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}
} // namespace

SiteBoxes frmUserSites::Boxes() const
{
    // Brace order fills SiteBoxes' members in declaration order, so it must stay in step with the
    // members SetBoxes reads by name.
    return {txtName->text(),      txtLatitude->text(),           txtLongitude->text(),
            txtDepth->text(),     txtSeabed->text(),             NoteText(txtNotes),
            NoteText(txtAdditionalNotes), NoteText(txtObservations), NoteText(txtLocation)};
}

void frmUserSites::SetBoxes(const SiteBoxes &boxes)
{
    txtName->setText(boxes.name);
    txtLatitude->setText(boxes.latitude);
    txtLongitude->setText(boxes.longitude);
    txtDepth->setText(boxes.depth);
    txtSeabed->setText(boxes.seabed);
    txtNotes->setPlainText(boxes.notes);
    txtAdditionalNotes->setPlainText(boxes.additionalNotes);
    txtObservations->setPlainText(boxes.observations);
    txtLocation->setPlainText(boxes.location);
}

// Centres the window, opens the cursor on the sites database in the startup data folder, and fills
// the boxes by mode. If the open fails, the error number and text are shown and the boxes and
// record text stay as they were.
void frmUserSites::Form_Load()
{
    CentreOnScreen(this);
    // The hand-over belongs to this opening alone: one that fails must not store the wreck at
    // a later plain opening.
    const int16_t mode = OpenMode;
    if (mode == 4)
        OpenMode = 0;
    if (!m_cursor.open(UserSitesDatabasePath(Startup().DataFolder))) {
        Messages::Show(QStringLiteral("An unexpected error has occurred ") + QString::number(m_cursor.error().number) +
                       QStringLiteral("\r\n") + m_cursor.error().description);
        return;
    }
    switch (mode) {
    case 1:
        // New-record view: the boxes are emptied and OpenMode stays at 1, so the next Save adds a
        // row.
        SetBoxes({});
        break;
    case 4:
        // Builds the handed-over wreck's boxes from what the Additional Notes box holds now and
        // stores them at once. The last row is then shown: the added wreck when the add succeeded,
        // otherwise the last stored site.
        SetBoxes(WreckHandOverBoxes(txtAdditionalNotes->toPlainText()));
        AddSiteRecord();
        m_cursor.moveLast();
        ShowSiteRecord();
        break;
    default:
        // With no stored sites the boxes are emptied instead of showing a row.
        if (m_cursor.rowCount() == 0) {
            SetBoxes({});
        } else {
            m_cursor.moveFirst();
            ShowSiteRecord();
        }
        break;
    }
    WriteRecordText();
}

void frmUserSites::Form_Unload()
{
    // The guard makes the site reload and the chart refresh happen once, even if done is reached
    // again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    LoadUserSites();
    Chart().RefreshChart();
}

void frmUserSites::done(int result)
{
    // In QDialog, Exit's reject and the window's close button both lead to done, so the chart is
    // refreshed however the window closes.
    Form_Unload();
    QDialog::done(result);
}

void frmUserSites::WriteRecordText() { txtRecords->setText(SiteRecordText(m_cursor)); }

void frmUserSites::ShowSiteRecord()
{
    // With the cursor on no row, nothing changes and the boxes keep what they hold.
    const std::optional<SiteCursor::Row> row = m_cursor.current();
    if (row)
        SetBoxes(ShowSiteRow(*row, State()));
}

bool frmUserSites::PositionBoxesAccepted(bool blankAccepted, const QString &consequence)
{
    // Asks SitePositionFault about both boxes. No fault means the boxes are accepted; otherwise
    // the fault text is shown above the consequence line.
    const std::optional<QString> fault = SitePositionFault(txtLatitude->text(), txtLongitude->text(), blankAccepted);
    if (!fault)
        return true;
    Messages::Show(*fault + QStringLiteral("\r\n") + consequence);
    return false;
}

void frmUserSites::AddSiteRecord()
{
    // Blank positions may be added; a box holding text that is no position stops the add.
    if (!PositionBoxesAccepted(true, QStringLiteral("The site was not added.")))
        return;
    if (!m_cursor.add(Boxes())) {
        Messages::Show(QStringLiteral("Error adding to database ") + m_cursor.error().description);
        return;
    }
    // The window leaves the new-record view only after a successful add.
    OpenMode = 0;
    MoveToLastSite();
}

void frmUserSites::MoveToNextSite()
{
    // Each move changes the row and redisplays it only when the cursor is not already past that
    // end. The record text is rewritten only while the cursor sits on a row, so past either end
    // the last shown site and count stay.
    if (!m_cursor.eof()) {
        m_cursor.moveNext();
        ShowSiteRecord();
    }
    if (m_cursor.onRow())
        WriteRecordText();
}

void frmUserSites::MoveToPreviousSite()
{
    if (!m_cursor.bof()) {
        m_cursor.movePrevious();
        ShowSiteRecord();
    }
    if (m_cursor.onRow())
        WriteRecordText();
}

void frmUserSites::MoveToFirstSite()
{
    if (!m_cursor.bof()) {
        m_cursor.moveFirst();
        ShowSiteRecord();
    }
    if (m_cursor.onRow())
        WriteRecordText();
}

void frmUserSites::MoveToLastSite()
{
    if (!m_cursor.eof()) {
        m_cursor.moveLast();
        ShowSiteRecord();
    }
    if (m_cursor.onRow())
        WriteRecordText();
}

void frmUserSites::mnuNewRecord_Click()
{
    // Switches to the new-record view by reloading with mode 1.
    OpenMode = 1;
    Form_Load();
}

void frmUserSites::mnuSaveChanges_Click()
{
    // In the new-record view, Save adds the boxes as a new row instead of overwriting the current
    // one.
    if (OpenMode == 1) {
        AddSiteRecord();
        return;
    }
    if (!PositionBoxesAccepted(true, QStringLiteral("Nothing was saved.")))
        return;
    if (!m_cursor.save(Boxes()))
        Messages::Show(QStringLiteral("Error updating database ") + m_cursor.error().description);
}

void frmUserSites::mnuRecordDelete_Click()
{
    // The new-record view shows no stored site: deleting would remove a row the user cannot see.
    if (OpenMode == 1) {
        Messages::Show(QStringLiteral("Error deleting record ") + NoCurrentRecordError().description);
        return;
    }
    if (!m_cursor.remove()) {
        Messages::Show(QStringLiteral("Error deleting record ") + m_cursor.error().description);
        return;
    }
    // Reloads in the default mode: the cursor is reopened and the first remaining site is shown,
    // or empty boxes when none remain.
    Form_Load();
}

void frmUserSites::mnuImageViewerOpen_Click()
{
    // Set before the viewer is built, because the viewer takes its site folder from this name.
    State().ImageFileName = txtName->text().trimmed();
    // Modal: the editor waits until the viewer closes.
    frmImageMain viewer(this);
    viewer.exec();
}

void frmUserSites::mnuFolderCreate_Click()
{
    // A blank name makes no folder.
    const QString name = txtName->text().trimmed();
    if (!name.isEmpty())
        CreateSiteFolder(Startup().PicturesFolder, name);
}

void frmUserSites::mnuCopy_Click() { SetClipboardText(SiteClipboardText(Boxes())); }

void frmUserSites::cmdGPS_Click()
{
    // Sending needs both positions filled, so blank boxes are refused too.
    if (!PositionBoxesAccepted(false, QStringLiteral("Nothing was sent to the GPS.")))
        return;
    SendCoordsToGps(txtName->text().trimmed(), txtLatitude->text(), txtLongitude->text());
}

void frmUserSites::cmdGoogleEarth_Click()
{
    // The file carries the site to another program: it takes only a place the GPS would be sent.
    if (!PositionBoxesAccepted(false, QStringLiteral("Nothing was saved.")))
        return;
    const QString name = txtName->text().trimmed();
    const SiteBoxes boxes = Boxes();
    QString error;
    // Both positions parse here, because the check above refused blank and faulty boxes.
    if (SaveMySiteAsKML(Startup().DataFolder, name, boxes, ParseLatitudeText(boxes.latitude),
                        ParseLongitudeText(boxes.longitude), &error)) {
        Messages::Show(QStringLiteral("File saved to ") + SiteFileComponent(name) + QStringLiteral(".kml\r\n") +
                           Startup().DataFolder + QStringLiteral("/VelmoraFiles/Google Earth/"),
                       QStringLiteral("Velmora"));
    } else {
        Messages::Show(QStringLiteral("An Error has occured - Nothing saved \r\n") + error, QStringLiteral("Velmora"));
    }
}

void frmUserSites::Toolbar1_ButtonClick(const QString &tag)
{
    if (tag == u"NewRecord") {
        mnuNewRecord_Click();
    } else if (tag == u"NewFolder") {
        mnuFolderCreate_Click();
    } else if (tag == u"Save") {
        mnuSaveChanges_Click();
    } else if (tag == u"Copy") {
        mnuCopy_Click();
    } else if (tag == u"OpenFolder") {
        mnuImageViewerOpen_Click();
    } else {
        // Any navigation first leaves the new-record view, so a later Save updates the row then
        // shown.
        OpenMode = 0;
        if (tag == u"First")
            MoveToFirstSite();
        else if (tag == u"Previous")
            MoveToPreviousSite();
        else if (tag == u"Next")
            MoveToNextSite();
        else if (tag == u"Last")
            MoveToLastSite();
    }
}

bool frmUserSites::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the two position boxes are judged; every other event gets the dialog's
    // usual filtering.
    if (event->type() == QEvent::KeyPress && (watched == txtLatitude || watched == txtLongitude)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys that type nothing (arrows, Delete) and the shortcuts (Ctrl+A, Ctrl+V) edit the box
        // as usual; every printable character is judged, Alt held or not.
        if (TypesNoCharacter(*key))
            return false;
        const QString text = key->text();
        QString kept;
        // Each typed character goes through its box's filter, which may hand back a different
        // character. One refused character beeps and swallows the whole key press.
        for (const QChar c : text) {
            const std::optional<QChar> k = watched == txtLatitude ? FilterLatitudeKey(c) : FilterLongitudeKey(c);
            if (!k) {
                Beeps::Beep();
                return true;
            }
            kept += *k;
        }
        // When the filter changed a character, the kept text is inserted by hand and the original
        // key is swallowed. When nothing changed, the key falls through and the box types it as
        // usual.
        if (kept != text) {
            static_cast<QLineEdit *>(watched)->insert(kept);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmUserSites::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Re-places the note boxes after the base resize has updated the frame geometry.
    Form_Resize();
}

void frmUserSites::Form_Resize()
{
    // In twips of the window's outer size, as the note boxes were laid out.
    const double height = PixelsToTwips(frameGeometry().height(), true);
    const double width = PixelsToTwips(frameGeometry().width(), false);
    // Each note box's height after 3260 twips of fixed rows: a 9000-twip window gives (9000 -
    // 3260) / 4 = 1435, so the boxes start at 2400, 3910, 5420 and 6930, with 75 twips between
    // them.
    const double h = RoundHalfEven((height - 800 - 2160 - 300) / 4);
    // A window too short for any note height keeps the last layout.
    if (h < 0)
        return;
    QPlainTextEdit *boxes[] = {txtNotes, txtAdditionalNotes, txtObservations, txtLocation};
    QLabel *labels[] = {lblNotes, lblAdditionalNotes, lblObservations, lblLocation};
    int top = 2400;
    for (int i = 0; i < 4; ++i) {
        const int left = 1800;
        // The boxes reach to 100 twips short of the window's right edge and never go below zero
        // width: 11250 twips wide gives 9350.
        const int boxWidth = std::max(int(width) - left - 100, 0);
        PlaceTwips(boxes[i], left, top, boxWidth, int(h));
        PlaceTwips(labels[i], 240, top, 1455, 570);
        top += int(h) + 75;
    }
}

} // namespace velmora
