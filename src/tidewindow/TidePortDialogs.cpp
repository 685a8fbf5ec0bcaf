/*
 * Three modal dialogs over the harmonic-constants area file named in the configuration.
 * frmPortName lists that file's ports and shows the clicked one. On O.K. it saves that port's
 * record number as the home port, loads the port into the shared tide window state and has the
 * tide window predict again. frmTidesSeaArea lists the *.hc files of the tide folder and saves the
 * chosen name into the configuration. frmChartdepth lists the same ports and writes an edited user
 * depth back into the clicked port's own record. The two port dialogs fix the file's path once,
 * when built, and read each record from that file again on every click.
 */
#include "tidewindow/TidePortDialogs.h"

#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "tidewindow/frmVelmoraTides.h"
#include "tidewindow/TideDates.h"
#include "tidewindow/TideDayModel.h"
#include "tidewindow/TideDialogSupport.h"
#include "tidewindow/TideWindowState.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

// The area file's path from the program folder and the name the configuration holds now; each
// dialog takes it once in its constructor, so a later change of area does not move an open dialog
// to another file.
QString ConfiguredAreaFile(const QString &programFolder)
{
    return ConfiguredAreaFilePath(programFolder, Configuration().TidePortsFileName.text());
}

// The ports of an area file; none (and nothing created) when it cannot be read.
QList<HarmonicConstantsRecord> PortsOf(const QString &areaFile)
{
    // On a read failure the reason is logged and the list comes back empty, so the dialogs open
    // with nothing to pick instead of failing.
    QString error;
    const auto ports = ReadHarmonicFile(areaFile, &error);
    if (!ports) {
        qCWarning(lcTideWindow) << "area file not listed:" << error;
        return {};
    }
    return *ports;
}

// The start of the message for a failed save or write; the error text returned by the failing call
// is appended to it.
const QString kNothingSaved = QStringLiteral("An error occurred nothing was saved ");

} // namespace

// ---- frmPortName

frmPortName::frmPortName(frmVelmoraTides &tideWindow, const QString &appDataFolder)
    : QDialog(&tideWindow), m_tideWindow(tideWindow), m_appDataFolder(appDataFolder),
      m_areaFile(ConfiguredAreaFile(tideWindow.ProgramFolder()))
{
    setObjectName(QStringLiteral("frmPortName"));
    setWindowTitle(QStringLiteral("Home Port Configuration"));
    auto *grid = new QGridLayout(this);
    portlist2 = Named(new QListWidget(this), "portlist2");
    grid->addWidget(portlist2, 0, 0, 1, 3);
    grid->addWidget(Named(new QLabel(QStringLiteral("Home Port :"), this), "confselectedport"), 1, 0);
    portconfigbox = Named(new QLabel(this), "portconfigbox");
    grid->addWidget(portconfigbox, 1, 1);
    confportnolabel = Named(new QLabel(this), "confportnolabel");
    grid->addWidget(confportnolabel, 1, 2);
    portconfigok = Named(new QPushButton(QStringLiteral("O.K."), this), "portconfigok");
    portconfigcancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "portconfigcancel");
    grid->addWidget(portconfigok, 2, 1);
    grid->addWidget(portconfigcancel, 2, 2);
    portlist2->setMinimumWidth(360);

    // The list rows follow the file order, so row n-1 holds record n; the click handler relies on
    // this when it turns the current row into a record number.
    const QList<HarmonicConstantsRecord> ports = PortsOf(m_areaFile);
    // HomePortRecord counts from 1; a value outside 1 to the port count falls back to the first
    // port, e.g. 0, or 12 with ten ports, shows port 1. An empty file shows no name, as the
    // indexing is guarded.
    int first = Configuration().HomePortRecord;
    if (first < 1 || first > ports.size())
        first = 1;
    if (!ports.isEmpty())
        portconfigbox->setText(ports[first - 1].PortName.text());
    for (int n = 1; n <= ports.size(); ++n)
        portlist2->addItem(QString::number(n) + QStringLiteral("  ") + StoredPortName(ports[n - 1]));

    // The port shown, which O.K. takes, follows the selected row however it moved.
    FollowSelectedRow(portlist2, [this](int) { portlist2_Click(); });
    connect(portconfigok, &QPushButton::clicked, this, &frmPortName::portconfigok_Click);
    connect(portconfigcancel, &QPushButton::clicked, this, &QDialog::reject);
    CentreOverTideWindow(this, &tideWindow);
}

void frmPortName::portlist2_Click()
{
    // Row index to 1-based record number; the record is read again from the file instead of being
    // taken from the list text.
    const int record = portlist2->currentRow() + 1;
    const auto port = ReadHarmonicRecord(m_areaFile, record);
    if (!port)
        return;
    // Only O.K. makes the port the window's: the click shows which one it would be.
    portconfigbox->setText(StoredPortName(*port));
    // This label is what O.K. reads back as the chosen record number.
    confportnolabel->setText(QString::number(record));
}

void frmPortName::portconfigok_Click()
{
    // The number shown by the last click; before any click the label is empty, toInt gives 0, and
    // O.K. returns with the dialog still open.
    const int number = confportnolabel->text().toInt();
    if (number < 1)
        return;
    QString error;
    // A failed save is reported but does not stop the rest: the port is still taken into the
    // window for this run.
    if (!SaveConfigurationReread(m_appDataFolder, Configuration(),
                                 [number](ConfigurationRecord &r) { r.HomePortRecord = int16_t(number); }, &error))
        Messages::Show(kNothingSaved + error);
    // The shared window state, changed in place; the caption, the clock and the prediction below
    // read its port name and day from it.
    TideWindowState &window = TideWindow();
    if (const auto port = ReadHarmonicRecord(m_areaFile, number, &error))
        TakeTideWindowPort(*port, window, true);
    else
        qCWarning(lcTideWindow) << "chosen port not read:" << error;
    m_tideWindow.portbox->setText(QStringLiteral("Port    : ") + window.TidePortName);
    // The clock is set to the present time and the window's current day predicted for the new
    // port; the month list is cleared instead of being left on the old port's month.
    window.ClockHours = ClockHoursOf(PresentTime().time());
    m_tideWindow.PredictHeights(window.TideDayOfYear);
    m_tideWindow.ClearMonthList();
    accept();
}

// ---- frmTidesSeaArea

frmTidesSeaArea::frmTidesSeaArea(const QString &programFolder, const QString &appDataFolder, QWidget *parent)
    : QDialog(parent), m_appDataFolder(appDataFolder)
{
    setObjectName(QStringLiteral("frmTidesSeaArea"));
    setWindowTitle(QStringLiteral("Select Sea Area"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(Named(new QLabel(QStringLiteral("Click on an area followed by OK"), this), "Label1"), 0, 0, 1, 2);
    FileList = Named(new QListWidget(this), "FileList");
    grid->addWidget(FileList, 1, 0, 1, 2);
    lblAreaToUse = Named(new QLabel(this), "lblAreaToUse");
    grid->addWidget(lblAreaToUse, 2, 0, 1, 2);
    cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    Command2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    grid->addWidget(cmdOK, 3, 0);
    grid->addWidget(Command2, 3, 1);

    // Only names matching *.hc are listed.
    FillFileList(FileList, TideFolder(programFolder), QStringLiteral("*.hc"));
    // O.K. reads the chosen name from this label, not from the list.
    FollowSelectedRow(FileList, [this](int row) { lblAreaToUse->setText(FileList->item(row)->text()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmTidesSeaArea::cmdOK_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    CentreOnScreen(this);
}

void frmTidesSeaArea::cmdOK_Click()
{
    const QString name = lblAreaToUse->text();
    // No row clicked leaves the label empty.
    if (name.isEmpty()) {
        Messages::Show(QStringLiteral("Select a file by clicking a name in the list, followed by the OK button"));
        return;
    }
    // The test looks for .hc or .HC anywhere in the name, so a mixed case such as .Hc is refused.
    if (!name.contains(QStringLiteral(".hc")) && !name.contains(QStringLiteral(".HC"))) {
        Messages::Show(QStringLiteral("Problem with the area file name"));
        return;
    }
    // Trimmed before the size check, so the length tested is the length saved.
    const QString area = name.trimmed();
    // Stored cut, the name would leave the tide window on a file the user never chose.
    if (const QString why = FixedTextRefusal(area, decltype(ConfigurationRecord::TidePortsFileName)::Size);
        !why.isEmpty()) {
        // A non-empty reason means the name does not fit the field's fixed Size; nothing is saved
        // and the dialog stays open.
        Messages::Show(
            QStringLiteral("The sea area was not changed: the settings cannot hold the name %1: %2.").arg(area, why));
        return;
    }
    QString error;
    // A failed save is reported and the dialog still closes as accepted, so the caller cannot tell
    // the two apart from the result.
    if (!SaveConfigurationReread(m_appDataFolder, Configuration(),
                                 [&area](ConfigurationRecord &r) { r.TidePortsFileName.setText(area); }, &error))
        Messages::Show(kNothingSaved + error);
    accept();
}

// ---- frmChartdepth

frmChartdepth::frmChartdepth(frmVelmoraTides &tideWindow)
    : QDialog(&tideWindow), m_tideWindow(tideWindow), m_areaFile(ConfiguredAreaFile(tideWindow.ProgramFolder()))
{
    setObjectName(QStringLiteral("frmChartdepth"));
    setWindowTitle(QStringLiteral("User Depth and Notes"));
    auto *grid = new QGridLayout(this);
    auto *instruction = Named(new QLabel(QStringLiteral("Click on a port and enter the depth in metres (+ or -) to be "
                                                        "added to predicted tide height."),
                                         this),
                              "Label3");
    instruction->setWordWrap(true);
    grid->addWidget(instruction, 0, 0, 1, 3);
    List1 = Named(new QListWidget(this), "List1");
    grid->addWidget(List1, 1, 0, 1, 3);
    grid->addWidget(Named(new QLabel(QStringLiteral("Port No"), this), "Label2"), 2, 0);
    portnolabel = Named(new QLabel(this), "portnolabel");
    grid->addWidget(portnolabel, 2, 1);
    portlabel = Named(new QLabel(QStringLiteral("Port"), this), "portlabel");
    grid->addWidget(portlabel, 3, 0, 1, 3);
    grid->addWidget(Named(new QLabel(QStringLiteral("User depth (Metres)?"), this), "Label1"), 4, 0);
    depth = Named(new QLineEdit(this), "depth");
    // The filter below judges each key typed into the depth box.
    depth->installEventFilter(this);
    grid->addWidget(depth, 4, 1);
    cdok = Named(new QPushButton(QStringLiteral("Enter"), this), "cdok");
    cmdReset = Named(new QPushButton(QStringLiteral("Zero"), this), "cmdReset");
    cdclose = Named(new QPushButton(QStringLiteral("Exit"), this), "cdclose");
    // No button is auto-default, so Return in the depth box presses none of them; Enter has to be
    // clicked.
    cdok->setAutoDefault(false);
    cmdReset->setAutoDefault(false);
    cdclose->setAutoDefault(false);
    grid->addWidget(cdok, 5, 0);
    grid->addWidget(cmdReset, 5, 1);
    grid->addWidget(cdclose, 5, 2);

    const QList<HarmonicConstantsRecord> ports = PortsOf(m_areaFile);
    // Row n-1 holds record n, as List1_Click and cdok_Click assume when they add 1 to the current
    // row.
    for (int n = 1; n <= ports.size(); ++n)
        List1->addItem(QString::number(n) + QStringLiteral("  ") + ports[n - 1].PortName.text());

    // The depth shown follows the port that Enter writes to, however the selection moved.
    FollowSelectedRow(List1, [this](int) { List1_Click(); });
    connect(cdok, &QPushButton::clicked, this, &frmChartdepth::cdok_Click);
    connect(cdclose, &QPushButton::clicked, this, &frmChartdepth::cdclose_Click);
    // Puts a plain zero in the box; Enter still writes it.
    connect(cmdReset, &QPushButton::clicked, this, [this] { depth->setText(QStringLiteral("0")); });
    CentreOverTideWindow(this, &tideWindow);
}

bool frmChartdepth::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the depth box are judged; every other event goes on to the dialog.
    if (watched == depth && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys that type nothing (moves, deletes, shortcuts) pass; of the typed ones only digits,
        // the point and the minus sign.
        const bool types = !text.isEmpty() && text.front().isPrint() && key->key() != Qt::Key_Backspace;
        // One typed character at a time: e.g. '7', '.' or '-' passes, while 'a' or ',' beeps and
        // is swallowed by returning true. Each key is judged alone; the box's whole text is read
        // only by ReadTypedMetres when Enter is clicked.
        if (types && !(text.size() == 1 && (text.front().isDigit() || text == u'.' || text == u'-'))) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmChartdepth::List1_Click()
{
    // Same row-to-record mapping as the constructor's list; a failed read leaves the labels and
    // the box as they were.
    const int record = List1->currentRow() + 1;
    const auto port = ReadHarmonicRecord(m_areaFile, record);
    if (!port)
        return;
    // The name and number show which record Enter will change.
    portlabel->setText(StoredPortName(*port));
    portnolabel->setText(QString::number(record));
    // The stored value exactly, so that Enter without an edit writes back what was there.
    depth->setText(ShortestText(port->UserDepth));
}

void frmChartdepth::cdok_Click()
{
    // Read before the selection check; when nothing is selected the value is dropped.
    const float value = ReadTypedMetres(depth->text());
    // Only a selected port: the focus cursor alone on a row shows no depth to write.
    const QListWidgetItem *item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = List1->currentRow();
    QString error;
    // The read takes the 1-based number row + 1 and the write below takes row, as each function
    // counts; the record is read whole, so only UserDepth changes and every other field is written
    // back as read.
    auto port = ReadHarmonicRecord(m_areaFile, row + 1, &error);
    if (port) {
        port->UserDepth = value;
        // Success returns silently; a failed read or write falls through to the message with the
        // error it set.
        if (WriteRecordSafely(m_areaFile, row, port->ToBytes(), &error))
            return;
    }
    Messages::Show(kNothingSaved + error);
}

void frmChartdepth::cdclose_Click()
{
    // Before closing, the tide window predicts its current day again, so its heights are computed
    // after any depths written here.
    m_tideWindow.PredictHeights(TideWindow().TideDayOfYear);
    accept();
}

} // namespace velmora
