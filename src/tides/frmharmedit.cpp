/*
 * Runs the harmonic constants editor. Clicking an area file lists its ports; clicking a port fills
 * the boxes from its record. Accept Changes, Add Port, Insert Port and Delete Port each build or
 * choose a record and hand it to the port record operations. Add, Insert and Delete then refill
 * the list. An event filter limits the keys that the number, latitude and longitude boxes take,
 * and it links the M2 amplitude box to the monthly ones. After an insert or a delete in the area
 * file the configuration names, the home port record number is moved to follow its port and saved.
 * Until a file is clicked, m_areaFile is empty and every write is refused.
 */
#include "tides/frmharmedit.h"

#include "core/PositionText.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "tides/PortRecordOperations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Which keys a box takes.
enum class KeySet { Number, Latitude, Longitude };
// Dynamic property holding each filtered box's KeySet as an int, which eventFilter reads back.
// Boxes made without a key set carry no property and get no filter.
const char *const kKeySetProperty = "velmoraKeySet";

// Object names and labels of the thirteen single constants, in the order of ConstantFields. Index
// i of either array is box m_constants[i].
const char *const kConstantNames[13] = {"txtz0",  "txtm2g", "txtm2hm", "txts2g", "txts2hm", "txtk1g", "txtk1hm",
                                        "txto1g", "txto1hm", "txtsf4", "txtlf4", "txtsf6", "txtlf6"};
const char *const kConstantLabels[13] = {"Z0",  "M2g",  "M2hm", "S2g", "S2hm", "K1g", "K1hm",
                                         "O1g", "O1hm", "f4",   "F4",  "f6",   "F6"};
// Month keys build the object names "txt<key>dz0" and "txt<key>m2", for example "txtjandz0" and
// "txtjanm2".
const char *const kMonthKeys[12] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
const char *const kMonthLabels[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.",
                                      "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

// The record's constants in the order of the boxes.
std::array<float *, frmharmedit::ConstantCount> ConstantFields(HarmonicConstantsRecord &r)
{
    // Indexes 0 to 12 are the single constants, 13 to 24 DeltaZ0 for January to December, and 25
    // to 36 MonthlyM2H, so index 25 is January's M2 amplitude. The pointers point into r and are
    // valid only while r lives.
    std::array<float *, frmharmedit::ConstantCount> fields{&r.Z0,  &r.M2g, &r.M2H, &r.S2g, &r.S2H, &r.K1g, &r.K1H,
                                                           &r.O1g, &r.O1H, &r.f4,  &r.F4,  &r.f6,  &r.F6};
    for (int m = 0; m < 12; ++m) {
        fields[size_t(13 + m)] = &r.DeltaZ0[size_t(m)];
        fields[size_t(25 + m)] = &r.MonthlyM2H[size_t(m)];
    }
    return fields;
}

bool KeyAllowed(KeySet keys, QChar c)
{
    // Only ASCII digits count; the check below 128 keeps out the digits of other scripts.
    if (c.isDigit() && c.unicode() < 128)
        return true;
    switch (keys) {
    case KeySet::Number:
        // Only upper-case hemisphere letters pass here. A lower-case one is upper-cased by
        // eventFilter, and a minus sign is never allowed in a position box.
        return c == u'.' || c == u'-' || c == u'+';
    case KeySet::Latitude:
        return c == u'.' || c == u'N' || c == u'S';
    case KeySet::Longitude:
        return c == u'.' || c == u'E' || c == u'W';
    }
    return false;
}

} // namespace

frmharmedit::frmharmedit(const QString &programFolder, const QString &appDataFolder, ConfigurationRecord &config,
                         QWidget *tideWindow)
    : QDialog(tideWindow), m_programFolder(programFolder), m_appDataFolder(appDataFolder), m_config(config)
{
    setObjectName(QStringLiteral("frmharmedit"));
    setWindowTitle(QStringLiteral("Harmonic Constants"));

    // With no key set the box is left unfiltered, as for the port name and number, which take any
    // text.
    auto makeEdit = [this](const QString &name, std::optional<KeySet> keys) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        if (keys) {
            edit->setProperty(kKeySetProperty, int(*keys));
            edit->installEventFilter(this);
        }
        return edit;
    };
    auto makeButton = [this](const QString &name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };

    auto *menuBar = new QMenuBar(this);
    auto *mnuharmFile = menuBar->addMenu(QStringLiteral("File"));
    mnuharmFile->setObjectName(QStringLiteral("mnuharmFile"));
    mnuharmFileExit = mnuharmFile->addAction(QStringLiteral("Exit"));
    mnuharmFileExit->setObjectName(QStringLiteral("mnuharmFileExit"));

    portlist = new QListWidget(this);
    portlist->setObjectName(QStringLiteral("portlist"));
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    auto *left = new QVBoxLayout;
    left->addWidget(portlist, 2);
    left->addWidget(new QLabel(QStringLiteral("Choose the area to edit"), this));
    left->addWidget(FileList, 1);

    txtportlat = makeEdit(QStringLiteral("txtportlat"), KeySet::Latitude);
    txtportlong = makeEdit(QStringLiteral("txtportlong"), KeySet::Longitude);
    txtportname = makeEdit(QStringLiteral("txtportname"), std::nullopt);
    txtportno = makeEdit(QStringLiteral("txtportno"), std::nullopt);
    txtTimeZone = makeEdit(QStringLiteral("txtTimeZone"), KeySet::Number);
    // Starts at zero hours for the case where no port has been loaded.
    txtTimeZone->setText(QStringLiteral("0"));
    auto *Label8 = new QLabel(QStringLiteral("Enter coordinates as  50.45.00N   001.23.00W"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    auto *top = new QGridLayout;
    top->addWidget(Label8, 0, 0, 1, 4);
    top->addWidget(new QLabel(QStringLiteral("Lat."), this), 1, 0);
    top->addWidget(txtportlat, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Long."), this), 1, 2);
    top->addWidget(txtportlong, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Port Name"), this), 2, 0);
    top->addWidget(txtportname, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Port No"), this), 2, 2);
    top->addWidget(txtportno, 2, 3);
    top->addWidget(new QLabel(QStringLiteral("Timezone"), this), 3, 0);
    top->addWidget(txtTimeZone, 3, 1);

    auto *constants = new QGridLayout;
    constants->addWidget(new QLabel(QStringLiteral("Delta Z0"), this), 0, 3);
    constants->addWidget(new QLabel(QStringLiteral("MHm2 Monthly Values"), this), 0, 4);
    for (int i = 0; i < 13; ++i) {
        m_constants[size_t(i)] = makeEdit(QString::fromLatin1(kConstantNames[i]), KeySet::Number);
        constants->addWidget(new QLabel(QString::fromLatin1(kConstantLabels[i]), this), i + 1, 0);
        constants->addWidget(m_constants[size_t(i)], i + 1, 1);
    }
    for (int m = 0; m < 12; ++m) {
        const QString month = QString::fromLatin1(kMonthKeys[m]);
        m_constants[size_t(13 + m)] = makeEdit(QStringLiteral("txt") + month + QStringLiteral("dz0"), KeySet::Number);
        m_constants[size_t(25 + m)] = makeEdit(QStringLiteral("txt") + month + QStringLiteral("m2"), KeySet::Number);
        constants->addWidget(new QLabel(QString::fromLatin1(kMonthLabels[m]), this), m + 1, 2);
        constants->addWidget(m_constants[size_t(13 + m)], m + 1, 3);
        constants->addWidget(m_constants[size_t(25 + m)], m + 1, 4);
    }
    // Kept apart so that eventFilter can tell when the M2 amplitude box or January's monthly box
    // loses the focus.
    txtm2hm = m_constants[2];
    txtjanm2 = m_constants[25];

    cmdClear = makeButton(QStringLiteral("cmdClear"), QStringLiteral("Clear Data"));
    cmdAdd = makeButton(QStringLiteral("cmdAdd"), QStringLiteral("Add Port"));
    cmdDelete = makeButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete Port"));
    cmdInsert = makeButton(QStringLiteral("cmdInsert"), QStringLiteral("Insert Port"));
    chartok = makeButton(QStringLiteral("chartok"), QStringLiteral("Accept Changes"));
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Exit"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdClear, cmdAdd, cmdDelete, cmdInsert, chartok, Command2})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *middle = new QVBoxLayout;
    middle->addLayout(top);
    middle->addLayout(constants);
    middle->addStretch();
    auto *main = new QHBoxLayout(this);
    main->setMenuBar(menuBar);
    main->addLayout(left, 1);
    main->addLayout(middle, 2);
    main->addLayout(buttons);

    connect(FileList, &QListWidget::itemClicked, this, &frmharmedit::FileList_Click);
    connect(portlist, &QListWidget::itemClicked, this, &frmharmedit::portlist_Click);
    connect(txtportno, &QLineEdit::textEdited, this, &frmharmedit::txtportno_Change);
    connect(cmdClear, &QPushButton::clicked, this, &frmharmedit::cmdClear_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmharmedit::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmharmedit::cmdDelete_Click);
    connect(cmdInsert, &QPushButton::clicked, this, &frmharmedit::cmdInsert_Click);
    connect(chartok, &QPushButton::clicked, this, &frmharmedit::chartok_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuharmFileExit, &QAction::triggered, this, &QDialog::reject);

    // Lie exactly over the tide window.
    if (tideWindow)
        setGeometry(tideWindow->geometry());

    // The area files are plain files matching *.hc, sorted without regard to case.
    const QStringList files = QDir(TideFolder(m_programFolder))
                                  .entryList({QStringLiteral("*.hc")}, QDir::Files,
                                             QDir::Name | QDir::IgnoreCase);
    FileList->addItems(files);
}

bool frmharmedit::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys that type nothing (arrows, Delete, Tab) are not the filter's business.
        if (key->key() == Qt::Key_Backspace || text.isEmpty())
            return false;
        const auto keys = KeySet(edit->property(kKeySetProperty).toInt());
        if (text.size() == 1) {
            const QChar c = text.front();
            if (KeyAllowed(keys, c))
                return false;
            // A lower-case letter whose upper case is allowed is typed as upper case and the
            // original key swallowed, so "n" in the latitude box gives "N". Number boxes take no
            // letters, so the rule is skipped for them.
            if (keys != KeySet::Number && KeyAllowed(keys, c.toUpper())) {
                edit->insert(QString(c.toUpper()));
                return true;
            }
        }
        // Any other text, including more than one character from a single key press, beeps and is
        // dropped.
        QApplication::beep();
        return true;
    }
    if (edit && event->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Leaving the M2 amplitude box copies its text into all twelve monthly boxes, January
            // included. Leaving January's box copies its text back into the M2 amplitude box only.
            if (edit == txtm2hm) {
                for (int m = 0; m < 12; ++m)
                    m_constants[size_t(25 + m)]->setText(txtm2hm->text());
            } else if (edit == txtjanm2) {
                txtm2hm->setText(txtjanm2->text());
            }
        }
    }
    // Focus-out events are not swallowed; the base filter returns false, so the box still gets
    // them.
    return QDialog::eventFilter(watched, event);
}

void frmharmedit::FileList_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    m_areaFile = AreaFilePath(m_programFolder, item->text().trimmed());
    // A newly chosen area is listed by name alone, with no port selected.
    fillPortList(false);
}

int frmharmedit::selectedRecord() const
{
    const QListWidgetItem *item = portlist->currentItem();
    // The 1-based record number of the selected row, so the third row gives 3. The result is 0
    // when no row is selected; a current item that is not selected also counts as none.
    return item && item->isSelected() ? portlist->row(item) + 1 : 0;
}

void frmharmedit::fillPortList(bool numbered)
{
    portlist->clear();
    QString error;
    // After an insert or a delete the list is shown numbered, otherwise by name. A failed read
    // leaves the list empty.
    const auto entries = numbered ? NumberedPortFill(m_areaFile, &error) : PortNameFill(m_areaFile, &error);
    if (!entries) {
        Messages::Show(QStringLiteral("Cannot read ") + QFileInfo(m_areaFile).fileName() + QStringLiteral("\n") + error,
                       Messages::DefaultTitle(), MessageIcon::Warning);
        return;
    }
    portlist->addItems(*entries);
    // No row stays selected after a refill, so amending, inserting or deleting again needs a new
    // click on a port.
    portlist->setCurrentRow(-1);
}

void frmharmedit::portlist_Click()
{
    const int k = selectedRecord();
    if (k < 1)
        return;
    QString error;
    // Unlike the amend path, this read is checked, so a damaged record cannot be loaded into the
    // boxes.
    auto record = ReadHarmonicRecord(m_areaFile, k, &error);
    if (!record) {
        Messages::Show(QStringLiteral("Cannot read ") + QFileInfo(m_areaFile).fileName() + QStringLiteral("\n") + error,
                       Messages::DefaultTitle(), MessageIcon::Warning);
        return;
    }
    // The fixed text fields are cut at their first NUL before display.
    txtportno->setText(TrimAtNul(DecodeFixedText(record->PortNumber.bytes())));
    txtportname->setText(TrimAtNul(DecodeFixedText(record->PortName.bytes())));
    txtportlat->setText(LatitudeToText(record->Latitude));
    txtportlong->setText(LongitudeToText(record->Longitude));
    const auto fields = ConstantFields(*record);
    for (int i = 0; i < ConstantCount; ++i)
        m_constants[size_t(i)]->setText(ShortestText(*fields[size_t(i)]));
    // The stored zone letter is shown as its hours offset; recordFromBoxes turns the number back
    // into a letter.
    txtTimeZone->setText(QString::number(HoursForZoneLetter(DecodeFixedText(record->ZoneLetter.bytes()))));
}

void frmharmedit::txtportno_Change(const QString &text)
{
    // textEdited fires only on user edits, so the setText below does not call this method again.
    if (InWindows1252(text))
        return;
    QString kept;
    QString refused;
    for (const QChar c : text)
        (InWindows1252(QStringView(&c, 1)) ? kept : refused) += c;
    // The cursor moves back by the number of characters removed and never below 0. Typing "Ω"
    // after "12" leaves "12" with the cursor at 2 instead of 3.
    const int cursor = txtportno->cursorPosition() - int(refused.size());
    txtportno->setText(kept);
    txtportno->setCursorPosition(std::max(cursor, 0));
    Messages::Show(QStringLiteral("A port number holds only characters of the Western European code page: \"%1\" "
                                  "is left out.")
                       .arg(refused),
                   Messages::DefaultTitle(), MessageIcon::Warning);
}

void frmharmedit::cmdClear_Click()
{
    // The time-zone box is left as it is, and nothing is written to the file.
    for (QLineEdit *edit : {txtportno, txtportname, txtportlat, txtportlong})
        edit->clear();
    for (QLineEdit *edit : m_constants)
        edit->clear();
}

bool frmharmedit::checkFileAndPort(bool needsPort)
{
    if (m_areaFile.isEmpty()) {
        Messages::Show(QStringLiteral("Select an existing area from the File -> Area Select Menu!!"));
        return false;
    }
    // Add passes needsPort as false because appending needs no selected port.
    if (needsPort && selectedRecord() < 1) {
        Messages::Show(QStringLiteral("Error - No port selected"), Messages::DefaultTitle(), MessageIcon::Warning);
        return false;
    }
    return true;
}

std::optional<HarmonicConstantsRecord> frmharmedit::recordFromBoxes(Operation operation)
{
    if (!checkFileAndPort(operation != Operation::Add))
        return std::nullopt;
    const float latitude = ParseLatitudeText(txtportlat->text());
    // A latitude of 0 is taken as an unreadable entry and refused. The longitude is not checked.
    if (latitude == 0) {
        Messages::Show(QStringLiteral("Error - Latitude entry"), Messages::DefaultTitle(), MessageIcon::Warning);
        return std::nullopt;
    }
    if (txtportname->text().trimmed().isEmpty()) {
        Messages::Show(QStringLiteral("Error - No port selected"), Messages::DefaultTitle(), MessageIcon::Warning);
        return std::nullopt;
    }
    HarmonicConstantsRecord r;
    r.ZoneLetter.setText(ZoneLetterForHours(LeadingNumber(txtTimeZone->text())));
    r.PortNumber.setText(txtportno->text());
    r.PortName.setText(txtportname->text());
    r.Latitude = latitude;
    r.Longitude = ParseLongitudeText(txtportlong->text());
    const auto fields = ConstantFields(r);
    for (int i = 0; i < ConstantCount; ++i)
        *fields[size_t(i)] = Single(LeadingNumber(m_constants[size_t(i)]->text()));
    if (operation == Operation::Amend) {
        // The depth belongs to the tide window's depth dialog: an amended port keeps the stored
        // one. Amending is also how a damaged record is mended, so it is read unchecked and
        // only a depth that is a number is kept.
        QString error;
        const auto stored = ReadHarmonicRecordBytes(m_areaFile, &error);
        // A selected row past the file's last record is reported as a missing record, not as a
        // read error.
        if (!stored || selectedRecord() > stored->size()) {
            showFailure(stored ? MissingPortRecordText(m_areaFile, selectedRecord()) : error);
            return std::nullopt;
        }
        const float depth = HarmonicConstantsRecord::FromBytes(stored->at(selectedRecord() - 1)).UserDepth;
        // A stored depth that is NaN or infinite becomes 0.
        r.UserDepth = std::isfinite(depth) ? depth : 0;
    }
    return r;
}

void frmharmedit::showFailure(const QString &error)
{
    Messages::Show(QStringLiteral("An error occurred nothing was saved \n") + error, Messages::DefaultTitle(),
                   MessageIcon::Warning);
}

void frmharmedit::chartok_Click()
{
    const auto record = recordFromBoxes(Operation::Amend);
    if (!record)
        return;
    QString error;
    // The list is not refilled, so a changed name shows only the next time the list is filled.
    if (!AmendPortRecord(m_areaFile, selectedRecord(), *record, &error))
        showFailure(error);
}

void frmharmedit::cmdAdd_Click()
{
    const auto record = recordFromBoxes(Operation::Add);
    if (!record)
        return;
    QString error;
    if (!AppendPortRecord(m_areaFile, *record, &error)) {
        showFailure(error);
        return;
    }
    // Appending moves no record numbers, so the home port needs no update.
    fillPortList(false);
}

void frmharmedit::cmdInsert_Click()
{
    const auto record = recordFromBoxes(Operation::Insert);
    if (!record)
        return;
    // k must be taken before fillPortList, which clears the selection and would make
    // selectedRecord return 0.
    const int k = selectedRecord();
    QString error;
    // The work file is passed as scratch space for rewriting the area file around record k.
    if (!InsertPortRecord(m_areaFile, WorkFilePath(m_programFolder), k, *record, &error)) {
        showFailure(error);
        return;
    }
    fillPortList(true);
    followHomePort(k, false);
}

void frmharmedit::cmdDelete_Click()
{
    if (!checkFileAndPort(true))
        return;
    // Taken before the refill for the same reason as in cmdInsert_Click.
    const int k = selectedRecord();
    QString error;
    if (!DeletePortRecord(m_areaFile, WorkFilePath(m_programFolder), k, &error)) {
        showFailure(error);
        return;
    }
    fillPortList(true);
    followHomePort(k, true);
}

void frmharmedit::followHomePort(int k, bool deleted)
{
    const QString areaName = QFileInfo(m_areaFile).fileName();
    // Only the area file the configuration names holds the home port; the file names are compared
    // exactly, with case.
    if (areaName != m_config.TidePortsFileName.text())
        return;
    auto follow = [k, deleted](ConfigurationRecord &r) {
        const int16_t moved = deleted ? RecordNumberAfterDelete(r.HomePortRecord, k)
                                      : RecordNumberAfterInsert(r.HomePortRecord, k);
        // A result of 0 becomes record 1.
        r.HomePortRecord = moved == 0 ? int16_t(1) : moved;
    };
    const int16_t before = m_config.HomePortRecord;
    ConfigurationRecord after = m_config;
    follow(after);
    // Nothing is saved when the number is unchanged. A delete of the home port itself always goes
    // on to the save and the message, even when the number comes out unchanged.
    if (after.HomePortRecord == before && !(deleted && before == k))
        return;
    QString error;
    if (!SaveConfigurationCopy(m_appDataFolder, m_config, follow, &error)) {
        // If the save fails, the copy in memory still follows the port even though the saved
        // settings do not.
        m_config.HomePortRecord = after.HomePortRecord;
        Messages::Show(QStringLiteral("The tide window's port could not be saved in the settings.\n") + error,
                       Messages::DefaultTitle(), MessageIcon::Warning);
    }
    // Shown whether or not the save succeeded.
    if (deleted && before == k)
        Messages::Show(QStringLiteral("The deleted port was the tide window's port. The tide window now shows "
                                      "port 1 of ")
                           + areaName + u'.',
                       Messages::DefaultTitle(), MessageIcon::Information);
}

} // namespace velmora
