/*
 * Runs the GPS or AIS port window. The constructor reads the settings and the program state, fills
 * the port, type and file lists, and hooks the serial read tap. From then on the 100 ms timer
 * feeds the read-out box, even while the box is hidden before Test. Each tick takes its text from
 * one of two sources: the tap's copy, for a port live input already holds, or a direct read of a
 * port this window opened itself. m_openedHere records the ports this window opened;
 * ReleaseOwnPorts closes exactly those, on Stop Test, on OK and in the destructor. OK checks the
 * name and the port, writes the settings through SaveConfigurationCopy, and only then changes the
 * recording switch in the state.
 */
#include "instruments/frmPortLog.h"

#include "instruments/MarshallComms.h"
#include "instruments/PortListWidgets.h"
#include "instruments/PortSetup.h"
#include "instruments/Serial.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackFiles.h"
#include "instruments/WindowControls.h"
#include "platform/FileNames.h"
#include "platform/FixedRecord.h"
#include "platform/KeyFilter.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The timer interval in milliseconds: how often the read-out takes in newly received text.
constexpr int kReadoutMs = 100;
// The AIS window always opens its port with this baud code. The GPS window derives its code from
// the receiver type instead.
constexpr int kAisBaudCode = 7;

const char *const kGpsInstructions[] = {
    "Press Test Button to test GPS configuration connections",
    "on successful connection GPS data will be displayed. ",
    "GPS data appears as :.",
    "$GPWPL,4920.000,N,00014.500,W,OUISTR*50 ",
    "$GPRMC,080810,A,5034.311,N,00135.168,W,005.0,144.5,120211,002.9,W*75(3060)",
    "(Sentences vary between models of GPS )",
    "",
    "",
};

const char *const kAisInstructions[] = {
    "Press Test Button to test AIS configuration and connections",
    "on successful connection data will be displayed. ",
    "AIS data appears as :.",
    "", "", "", "",
    "!AIVDM,1,1,,B,13P86i@P3hOrtBPM3bG=2?vt00S2,0*08",
};

QLabel *NamedLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text, so the sample sentences and typed names are shown exactly as written and never
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

frmPortLog::frmPortLog(Kind kind, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
{
    const bool gps = kind == Kind::Gps;
    setObjectName(gps ? QStringLiteral("frmGPSLog") : QStringLiteral("frmAISLog"));
    setWindowTitle(QStringLiteral("Select a file name for your track plot"));
    BuildControls();

    const ConfigurationRecord &config = Configuration();
    // In the settings, -1 means recording is on; cmdOK_Click writes either -1 or 0.
    const bool recording = config.NMEALogging == -1;
    chkNmeaLogOn->setChecked(recording);
    SetFileControlsEnabled(recording);
    Label1->hide();
    lblTesting->hide();
    FillFileList(trackFileBox, TracksFolder(), QStringLiteral("*.nmea"));
    txtNMEA->hide();
    const QString logName = State().NMEALogFilePath;
    txtFileName->setText(logName.isEmpty() ? DefaultRecordingName(PresentTime().date()) : logName);

    FillPortList(cmbGPSPort);
    if (gps) {
        m_portInUse = GpsInputReadsItsPort();
        // While GPS input reads its port, the type, baud code and port shown are taken from live
        // input, not from the settings.
        m_selectedGpsType = m_portInUse ? GpsInputType() : GpsTypeOfText(config.GPSType.text());
        m_selectedBaudCode = m_portInUse ? GpsInputBaudCode() : GpsTypeBaudCode(m_selectedGpsType);
        cmbGPSType->addItems(GpsTypeNames());
        // Receiver types count from 1 and list rows from 0, so type 3 selects row 2.
        cmbGPSType->setCurrentIndex(m_selectedGpsType - 1);
        m_selectedPort = m_portInUse ? GpsInputPort() : config.GPSPort;
        lblInstructions[6]->hide();
        lblInstructions[7]->hide();
    } else {
        lblGPSPortNo->setText(QStringLiteral("AIS Port No."));
        cmbGPSType->hide();
        lblGPSType->hide();
        m_selectedBaudCode = kAisBaudCode;
        m_selectedPort = config.AISPort;
        for (int i = 3; i <= 6; ++i)
            lblInstructions[i]->hide();
    }
    const int listed = cmbGPSPort->findData(m_selectedPort);
    // A port found among the list's item data shows that item's text. Any other port shows its
    // number plus one, so port 0 appears as "1".
    cmbGPSPort->setEditText(listed >= 0 ? cmbGPSPort->itemText(listed) : QString::number(m_selectedPort + 1));
    if (m_portInUse) {
        for (QComboBox *list : {cmbGPSPort, cmbGPSType}) {
            list->setEnabled(false);
            list->setToolTip(GpsPortNote(true, m_selectedPort));
        }
    }

    // The tap is called with every read the poll makes. It keeps only bytes from the port being
    // watched; they wait in m_watched until the next tick takes them.
    SerialReadTap() = [this](int port, const QByteArray &bytes) {
        if (port == m_watchedPort)
            m_watched += bytes;
    };
    // The read-out is opened at once and the timer started, so data gathers in the hidden box
    // before Test is pressed.
    OpenReadout();
    Timer1->start();
    CentreOnScreen(this);
}

frmPortLog::~frmPortLog()
{
    // The tap's lambda captures this, so it is cleared before anything else to stop the poll from
    // calling into a destroyed window.
    SerialReadTap() = nullptr;
    // Only ports this window opened are closed; a port live input reads stays open.
    ReleaseOwnPorts();
}

void frmPortLog::BuildControls()
{
    const bool gps = m_kind == Kind::Gps;
    frameConfig = new QGroupBox(QStringLiteral("Port Configuration "), this);
    frameConfig->setObjectName(QStringLiteral("frameConfig"));
    lblGPSPortNo = NamedLabel(QStringLiteral("Port Number"), QStringLiteral("lblGPSPortNo"), frameConfig);
    cmbGPSPort = new QComboBox(frameConfig);
    cmbGPSPort->setObjectName(QStringLiteral("cmbGPSPort"));
    cmbGPSPort->setEditable(true);
    cmbGPSPort->setInsertPolicy(QComboBox::NoInsert);
    lblGPSType = NamedLabel(QStringLiteral("GPS Type"), QStringLiteral("lblGPSType"), frameConfig);
    cmbGPSType = new QComboBox(frameConfig);
    cmbGPSType->setObjectName(QStringLiteral("cmbGPSType"));
    cmbGPSType->setEditable(true);
    cmbGPSType->setInsertPolicy(QComboBox::NoInsert);
    cmdTest = Button(frameConfig, "cmdTest", QStringLiteral("Test Port"));
    cmdCancelTest = Button(frameConfig, "cmdCancelTest", QStringLiteral("Stop Test"));
    lblTesting = NamedLabel(QStringLiteral("Testing Port - has data appeared?"), QStringLiteral("lblTesting"), frameConfig);
    auto *configLayout = new QGridLayout(frameConfig);
    configLayout->addWidget(lblGPSPortNo, 0, 0);
    configLayout->addWidget(cmbGPSPort, 0, 1);
    configLayout->addWidget(cmdTest, 0, 2);
    configLayout->addWidget(lblTesting, 0, 3);
    configLayout->addWidget(lblGPSType, 1, 0);
    configLayout->addWidget(cmbGPSType, 1, 1);
    configLayout->addWidget(cmdCancelTest, 1, 2);

    Label1 = NamedLabel(gps ? QStringLiteral("If configuration is correct GPS NMEA data will appear below on pressing Test Port")
                            : QStringLiteral("If configuration is correct AIS raw data will appear below on pressing Test Port"),
                        QStringLiteral("Label1"), this);
    const char *const *lines = gps ? kGpsInstructions : kAisInstructions;
    for (int i = 0; i < 8; ++i)
        lblInstructions.append(
            NamedLabel(QString::fromLatin1(lines[i]), QStringLiteral("lblInstructions(%1)").arg(i), this));
    txtNMEA = new QPlainTextEdit(this);
    txtNMEA->setObjectName(QStringLiteral("txtNMEA"));
    txtNMEA->setReadOnly(true);
    txtNMEA->setLineWrapMode(QPlainTextEdit::NoWrap);

    frameFileName = new QGroupBox(QStringLiteral("Select a file name for your track plot"), this);
    frameFileName->setObjectName(QStringLiteral("frameFileName"));
    QFont bold = frameFileName->font();
    bold.setBold(true);
    frameFileName->setFont(bold);
    lblFileName = NamedLabel(QStringLiteral("Enter file name "), QStringLiteral("lblFileName"), frameFileName);
    txtFileName = new QLineEdit(frameFileName);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    // Keys that RecordingNameKeyRefused rejects never reach the name box.
    new KeyFilter(txtFileName, RefuseKeys(RecordingNameKeyRefused));
    lblExisting = NamedLabel(QStringLiteral("or click on an existing file.(3010)"), QStringLiteral("lblExisting"), frameFileName);
    trackFileBox = new QListWidget(frameFileName);
    trackFileBox->setObjectName(QStringLiteral("trackFileBox"));
    auto *fileLayout = new QVBoxLayout(frameFileName);
    fileLayout->addWidget(lblFileName);
    fileLayout->addWidget(txtFileName);
    fileLayout->addWidget(lblExisting);
    fileLayout->addWidget(trackFileBox);

    chkNmeaLogOn = new QCheckBox(QStringLiteral("Save data to disk"), this);
    chkNmeaLogOn->setObjectName(QStringLiteral("chkNmeaLogOn"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdOK = Button(this, "cmdOK", QStringLiteral("OK"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kReadoutMs);

    auto *left = new QVBoxLayout;
    left->addWidget(frameConfig);
    left->addWidget(Label1);
    for (QLabel *line : lblInstructions)
        left->addWidget(line);
    left->addWidget(txtNMEA);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addWidget(frameFileName, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdCancel);
    bottom->addStretch();
    bottom->addWidget(chkNmeaLogOn);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(cmdTest, &QPushButton::clicked, this, &frmPortLog::cmdTest_Click);
    connect(cmdCancelTest, &QPushButton::clicked, this, &frmPortLog::cmdCancelTest_Click);
    connect(Timer1, &QTimer::timeout, this, &frmPortLog::Timer1_Timer);
    connect(cmbGPSPort, &QComboBox::activated, this, &frmPortLog::cmbGPSPort_Click);
    connect(cmbGPSType, &QComboBox::activated, this, &frmPortLog::cmbGPSType_Click);
    connect(chkNmeaLogOn, &QCheckBox::clicked, this, &frmPortLog::chkNmeaLogOn_Click);
    connect(trackFileBox, &QListWidget::itemClicked, this, &frmPortLog::trackFileBox_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPortLog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPortLog::cmdCancel_Click);
}

void frmPortLog::SetFileControlsEnabled(bool enabled)
{
    for (QWidget *control : {static_cast<QWidget *>(txtFileName), static_cast<QWidget *>(trackFileBox),
                             static_cast<QWidget *>(lblFileName), static_cast<QWidget *>(lblExisting),
                             static_cast<QWidget *>(frameFileName)})
        control->setEnabled(enabled);
}

bool frmPortLog::HeldByLiveInput(int port) const
{
    // A port this window opened, or one that is closed, is never live input's. Live input must be
    // reading a port before the window will watch it rather than open it.
    if (m_openedHere.contains(port) || !SerialPorts().IsOpen(port))
        return false;
    const ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    // GPS compares against the port live input actually reads, while AIS compares against the port
    // named in the settings.
    return (state.GPSInputOn != 0 && port == GpsInputPort()) || (state.AISInputOn != 0 && port == config.AISPort);
}

void frmPortLog::OpenReadout()
{
    m_watchedPort = -1;
    m_watched.clear();
    // Live input's port is never reopened: the tap copies what the poll reads from it, so the
    // chart keeps getting its data.
    if (HeldByLiveInput(m_selectedPort)) {
        m_watchedPort = m_selectedPort;
        return;
    }
    // A port this window opened earlier is closed and opened again below, so a changed baud code
    // from a new receiver type takes effect.
    if (m_openedHere.remove(m_selectedPort))
        SioDone(m_selectedPort);
    if (SerialPorts().IsOpen(m_selectedPort))
        return; // held by another part of the program: not ours to reopen
    // OpenCommPort's result 1 counts as opened. Only then does the port become this window's, to
    // be read by the timer and closed later.
    if (OpenCommPort(int16_t(m_selectedPort), int16_t(m_selectedBaudCode)) == 1)
        m_openedHere.insert(m_selectedPort);
}

void frmPortLog::ReleaseOwnPorts()
{
    for (const int port : std::as_const(m_openedHere))
        SioDone(port);
    m_openedHere.clear();
}

void frmPortLog::cmdTest_Click()
{
    if (cmbGPSPort->currentText().trimmed().isEmpty()) {
        Messages::Show(QStringLiteral("No comms port selected"));
        return;
    }
    QString error;
    // Text the user typed into the editable list is turned into a port here; a typing error shows
    // its message and no test starts.
    const auto typed = PortOfListText(cmbGPSPort->currentText(), &error);
    if (!typed) {
        Messages::Show(error);
        return;
    }
    m_selectedPort = *typed;
    cmdCancelTest->show();
    cmdTest->hide();
    Label1->show();
    // The read-out takes the instruction lines' place while a test runs.
    m_shownInstructions.clear();
    // Only lines visible before the test are remembered. Stop Test then leaves the lines this
    // window's kind keeps hidden still hidden.
    for (QLabel *line : std::as_const(lblInstructions)) {
        if (!line->isHidden())
            m_shownInstructions.append(line);
        line->hide();
    }
    txtNMEA->show();
    OpenReadout();
    // Both lists are locked during a test so the port cannot change under the running read-out.
    cmbGPSPort->setEnabled(false);
    cmbGPSType->setEnabled(false);
    lblTesting->show();
    // The timer may already be running from the constructor; start restarts it.
    Timer1->start();
}

void frmPortLog::Timer1_Timer()
{
    QString received;
    // Tapped bytes count only while the watched port is still the one selected. Choosing another
    // port in the list therefore leaves the read-out quiet until Test opens or watches the new
    // one.
    if (m_watchedPort >= 0 && m_watchedPort == m_selectedPort) {
        received = DecodeWindows1252(m_watched);
        m_watched.clear();
    } else if (m_openedHere.contains(m_selectedPort)) {
        int16_t count = 0;
        ReadCommLine(int16_t(m_selectedPort), received, count);
        // Text after the first NUL character that ReadCommLine leaves in the buffer is dropped.
        received = TrimAtNul(received);
    }
    // A tick with nothing new does not rewrite the box, which would reset its scroll position.
    if (received.isEmpty())
        return;
    QString box = txtNMEA->toPlainText();
    AppendReceivedText(box, received, 4096);
    TrimSetupReadout(box);
    txtNMEA->setPlainText(box);
    // setPlainText scrolls back to the top, so the box is moved to its last line to keep the
    // newest data in view.
    txtNMEA->verticalScrollBar()->setValue(txtNMEA->verticalScrollBar()->maximum());
}

void frmPortLog::cmdCancelTest_Click()
{
    Timer1->stop();
    cmdCancelTest->hide();
    cmdTest->show();
    Label1->hide();
    txtNMEA->hide();
    for (QLabel *line : std::as_const(m_shownInstructions))
        line->show();
    m_shownInstructions.clear();
    txtNMEA->clear();
    m_watched.clear();
    ReleaseOwnPorts();
    // The lists are unlocked again unless they show live GPS input's fixed port and type.
    cmbGPSPort->setEnabled(!m_portInUse);
    cmbGPSType->setEnabled(!m_portInUse);
    lblTesting->hide();
}

void frmPortLog::cmbGPSPort_Click(int index)
{
    // The port chosen before is closed at once; the new one is not opened until Test.
    ReleaseOwnPorts();
    m_selectedPort = cmbGPSPort->itemData(index).toInt();
}

void frmPortLog::cmbGPSType_Click(int index)
{
    // Rows 0 to 6 give types 1 to 7. Any other index, such as -1, falls back to type 1.
    m_selectedGpsType = index >= 0 && index < 7 ? index + 1 : 1;
    m_selectedBaudCode = GpsTypeBaudCode(m_selectedGpsType);
}

void frmPortLog::chkNmeaLogOn_Click() { SetFileControlsEnabled(chkNmeaLogOn->isChecked()); }

void frmPortLog::trackFileBox_Click()
{
    if (const QListWidgetItem *item = trackFileBox->currentItem())
        txtFileName->setText(RecordingNameOfFile(item->text()));
}

void frmPortLog::cmdOK_Click()
{
    // The box names the recording; its file's ".nmea" may have been typed or pasted with it. A
    // name that is only blanks, or a "." and what follows, names no recording.
    const QString name = RecordingNameOfFile(txtFileName->text().trimmed());
    if (name.isEmpty() || name.startsWith(u'.')) {
        Messages::Show(QStringLiteral("Please enter a file name for the recording."));
        return;
    }
    if (HasControlCharacter(name)) {
        Messages::Show(QStringLiteral("The recording's name must be on one line, without a line break."));
        return;
    }
    // An empty path from RecordingPath means the name cannot be used as a file in the Tracks
    // folder.
    if (RecordingPath(name).isEmpty()) {
        Messages::Show(QStringLiteral("\"%1\" is not a file name: it may not name a folder.").arg(name));
        return;
    }
    QString error;
    const auto port =
        m_portInUse ? std::optional<int>(m_selectedPort) : PortOfListText(cmbGPSPort->currentText(), &error);
    if (!port) {
        Messages::Show(error);
        return;
    }

    const int16_t logging = chkNmeaLogOn->isChecked() ? -1 : 0;
    // The lambda changes the copy of the settings that SaveConfigurationCopy writes. If the save
    // fails, neither the settings nor the program state change.
    const auto change = [&](ConfigurationRecord &r) {
        r.NMEALogging = logging;
        if (m_portInUse)
            return; // the settings keep what the next enable will open
        if (m_kind == Kind::Gps) {
            // The receiver type is stored as its number written as text, for example "3".
            r.GPSType.setText(QString::number(m_selectedGpsType));
            r.GPSBaudCode = int16_t(GpsTypeBaudCode(m_selectedGpsType));
            r.GPSPort = int16_t(*port);
        } else {
            r.AISPort = int16_t(*port);
        }
    };
    if (!SaveConfigurationCopy(State().AppDataFolder, Configuration(), change, &error)) {
        Messages::Show(QStringLiteral("Error ") + error);
        return;
    }
    // The state's recording switch follows the settings only after a successful save.
    State().NMEALoggingOn = logging;
    m_selectedPort = *port;
    // The callers take the box's text as the recording's name.
    txtFileName->setText(name);
    m_fileNameAccepted = true;
    // The timer is stopped before the ports close, so no tick reads a closed port.
    Timer1->stop();
    ReleaseOwnPorts();
    accept();
}

void frmPortLog::cmdCancel_Click() { reject(); }

} // namespace velmora
