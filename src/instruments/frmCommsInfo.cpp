/*
 * Builds and runs the serial-port diagnostic dialog. The constructor lays out the widgets, wires
 * the menus and buttons, and copies the ports FillPortList offers into m_foundPorts. cmdTest_Click
 * opens the chosen port unless it is already open and starts Timer1. Each tick reads a line only
 * from a port in m_openedHere, appends it to txtNMEA, refreshes the connection details and, while
 * logging, gathers the bytes into m_logBuffer for FlushCommsLog. cmdCancel_Click, a change of port
 * or rate, and the destructor close the ports in m_openedHere.
 */
#include "instruments/frmCommsInfo.h"

#include "core/ChartServices.h"
#include "instruments/CommsMonitor.h"
#include "instruments/InstrumentsLog.h"
#include "instruments/MarshallComms.h"
#include "instruments/PortListWidgets.h"
#include "instruments/PortSetup.h"
#include "instruments/Serial.h"
#include "instruments/WindowControls.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ProgramState.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Timer1's interval: two readouts a second.
constexpr int kReadoutMs = 500;
// At 500 ms a tick, four ticks write the log about every 2 seconds.
constexpr int kTicksPerLogWrite = 4;

// The short rate list; index 0 selects 4800 on opening.
const QStringList kCommonRates = {QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                                  QStringLiteral("38400")};

QAction *NamedAction(QMenu *menu, const QString &text, const char *name)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

frmCommsInfo::frmCommsInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCommsInfo"));
    setWindowTitle(QStringLiteral("Communications and System info"));

    menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("File"));
    mnuLog = NamedAction(file, QStringLiteral("Log Received Data"), "mnuLog");
    mnuCancelLogging = NamedAction(file, QStringLiteral("Finish Data Logging"), "mnuCancelLogging");
    mnuFileExit = NamedAction(file, QStringLiteral("Exit"), "mnuFileExit");
    QMenu *clipboard = menuBar->addMenu(QStringLiteral("Clipboard"));
    mnuCopyComPortDetails = NamedAction(clipboard, QStringLiteral("Copy Connection Details"), "mnuCopyComPortDetails");
    mnuCopyRawData = NamedAction(clipboard, QStringLiteral("Copy Received Data"), "mnuCopyRawData");
    mnuCopyAll = NamedAction(clipboard, QStringLiteral("Copy All Data"), "mnuCopyAll");
    QMenu *advanced = menuBar->addMenu(QStringLiteral("Advanced"));
    mnuAllBaudRates = NamedAction(advanced, QStringLiteral("Show All Available Baud Rates"), "mnuAllBaudRates");
    mnuSep1 = advanced->addSeparator();
    mnuSep1->setObjectName(QStringLiteral("mnuSep1"));
    mnuSysInfo = NamedAction(advanced, QStringLiteral("Show Windows System Information"), "mnuSysInfo");
    // The separator and the system information item are built but start hidden.
    mnuSep1->setVisible(false);
    mnuSysInfo->setVisible(false);

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setText(
        QStringLiteral("This routine scans through the available comms ports on the PC. The available ports are shown "
                       "in the drop down box.\r\n"
                       "Your GPS or AIS should be connected before entering this routine.\r\n"
                       "Select a port, baud rate and then select 'Test Port'\r\n"
                       "Typical baud rates are GPS NMEA 4800 baud, AIS rate 38400, some receivers output at other "
                       "rates.\r\n"
                       "GPS Data looks like $GPRMC,124541,A,5051.206,N.......\r\n"
                       "AIS Data looks like !AIVDM,2,2,9,A,40H=tI4i@E53......\r\n"
                       "(Baud is a term used to denote the speed of data transmission)."));
    cmbPort = new QComboBox(this);
    cmbPort->setObjectName(QStringLiteral("cmbPort"));
    cmbBaud = new QComboBox(this);
    cmbBaud->setObjectName(QStringLiteral("cmbBaud"));
    cmdTest = Button(this, "cmdTest", QStringLiteral("Test Port"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel Test"));
    txtNMEA = new QPlainTextEdit(this);
    txtNMEA->setObjectName(QStringLiteral("txtNMEA"));
    txtNMEA->setReadOnly(true);
    txtNMEA->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCommsDetails = new QPlainTextEdit(this);
    txtCommsDetails->setObjectName(QStringLiteral("txtCommsDetails"));
    txtCommsDetails->setReadOnly(true);
    cmdCancelLog = Button(this, "cmdCancelLog", QStringLiteral("Finish Logging"));
    cmdOK = Button(this, "cmdOK", QStringLiteral("Done"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    auto *choice = new QGridLayout;
    choice->addWidget(new QLabel(QStringLiteral("Available Comms Ports on this PC"), this), 0, 0);
    choice->addWidget(cmbPort, 1, 0);
    choice->addWidget(new QLabel(QStringLiteral("Select Baud rate"), this), 0, 1);
    choice->addWidget(cmbBaud, 1, 1);
    auto *test = new QGroupBox(QStringLiteral("Test Configurations"), this);
    auto *testLayout = new QHBoxLayout(test);
    testLayout->addWidget(cmdTest);
    testLayout->addWidget(cmdCancel);
    choice->addWidget(test, 0, 2, 2, 1);
    auto *boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("Received data (Pin 2 of PC Serial connector)"), this), 0, 0);
    boxes->addWidget(txtNMEA, 1, 0);
    boxes->addWidget(new QLabel(QStringLiteral("Connection Details"), this), 0, 1);
    boxes->addWidget(txtCommsDetails, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancelLog);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(lblInstructions);
    layout->addLayout(choice);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    connect(cmdTest, &QPushButton::clicked, this, &frmCommsInfo::cmdTest_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCommsInfo::cmdCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Timer1, &QTimer::timeout, this, &frmCommsInfo::Timer1_Timer);
    // Choosing another port or rate acts like Cancel Test. Timer1 keeps ticking, but with
    // m_openedHere emptied the ticks only refresh the details box.
    connect(cmbPort, &QComboBox::activated, this, &frmCommsInfo::cmdCancel_Click);
    connect(cmbBaud, &QComboBox::activated, this, &frmCommsInfo::cmdCancel_Click);
    connect(mnuLog, &QAction::triggered, this, &frmCommsInfo::mnuLog_Click);
    connect(mnuCancelLogging, &QAction::triggered, this, &frmCommsInfo::mnuCancelLogging_Click);
    connect(cmdCancelLog, &QPushButton::clicked, this, &frmCommsInfo::mnuCancelLogging_Click);
    connect(mnuCopyComPortDetails, &QAction::triggered, this, [this] { SetClipboardText(txtCommsDetails->toPlainText()); });
    connect(mnuCopyRawData, &QAction::triggered, this, [this] { SetClipboardText(txtNMEA->toPlainText()); });
    connect(mnuCopyAll, &QAction::triggered, this, [this] {
        SetClipboardText(txtCommsDetails->toPlainText() + QStringLiteral("\r\n") + txtNMEA->toPlainText());
    });
    connect(mnuAllBaudRates, &QAction::triggered, this, &frmCommsInfo::mnuAllBaudRates_Click);
    connect(mnuSysInfo, &QAction::triggered, this, &frmCommsInfo::StartSysInfo);

    // Cancel Test and Finish Logging appear only once a test or a log has started.
    cmdCancel->hide();
    cmdCancelLog->hide();
    cmbBaud->addItems(kCommonRates);
    cmbBaud->setCurrentIndex(0);
    FillPortList(cmbPort);
    // Each item's data is the port number FillPortList stored; FoundPorts() returns these numbers
    // in list order.
    for (int i = 0; i < cmbPort->count(); ++i)
        m_foundPorts.append(cmbPort->itemData(i).toInt());
    // With no port found nothing is selected, so ChosenPort gives -1 and cmdTest_Click stops on
    // the empty text.
    cmbPort->setCurrentIndex(cmbPort->count() > 0 ? 0 : -1);
    Timer1->setInterval(kReadoutMs);
    CentreOnScreen(this);
}

frmCommsInfo::~frmCommsInfo()
{
    ReleaseOwnPorts();
    // The chart's Timer1 is enabled on close, whatever its state was when this window opened.
    Chart().SetTimerEnabled(ChartTimer::Timer1, true);
}

int frmCommsInfo::ChosenPort() const
{
    // The item data holds the port number; -1 stands for no selection.
    return cmbPort->currentIndex() >= 0 ? cmbPort->currentData().toInt() : -1;
}

void frmCommsInfo::ReleaseOwnPorts()
{
    // std::as_const keeps the loop from detaching the shared set.
    for (const int port : std::as_const(m_openedHere))
        SioDone(port);
    m_openedHere.clear();
}

void frmCommsInfo::cmdTest_Click()
{
    if (cmbPort->currentText().trimmed().isEmpty()) {
        Messages::Show(QStringLiteral("No comms port selected"));
        return;
    }
    cmdCancel->show();
    cmdTest->hide();
    const int port = ChosenPort();
    // A port this window opened earlier is closed first, so it reopens at the rate now chosen.
    if (m_openedHere.remove(port))
        SioDone(port);
    // A port already open elsewhere is left alone and m_openResult becomes 0; otherwise
    // m_openResult keeps OpenCommPort's result, and only 1 marks the port as opened here.
    m_openResult = SerialPorts().IsOpen(port) ? 0 : OpenCommPort(int16_t(port), int16_t(BaudCodeOfRateText(cmbBaud->currentText())));
    if (m_openResult == 1)
        m_openedHere.insert(port);
    // The timer starts even when opening failed, so the details box still shows the outcome.
    Timer1->start();
}

void frmCommsInfo::cmdCancel_Click()
{
    ReleaseOwnPorts();
    cmdTest->show();
    cmdCancel->hide();
}

void frmCommsInfo::Timer1_Timer()
{
    const int port = ChosenPort();
    QByteArray received;
    // Only a port this window opened is read: any other belongs to someone else.
    if (m_openedHere.contains(port)) {
        QString text;
        int16_t count = 0;
        ReadCommLine(int16_t(port), text, count);
        // The line is cut at its first NUL and kept as Windows-1252 bytes, which the log file
        // receives as they are; the box decodes them again.
        received = EncodeWindows1252(TrimAtNul(text));
    }
    if (!received.isEmpty()) {
        QString box = txtNMEA->toPlainText();
        AppendReceivedText(box, DecodeWindows1252(received), kReceivedCap);
        txtNMEA->setPlainText(box);
        // Scrolling to the maximum after each append keeps the newest line in view.
        txtNMEA->verticalScrollBar()->setValue(txtNMEA->verticalScrollBar()->maximum());
    }
    // The details are redrawn on every tick, even when nothing arrived.
    txtCommsDetails->setPlainText(ConnectionDetailsText(port, m_openResult));
    if (m_windowLogging) {
        m_logBuffer += received;
        // Ticks that received nothing still count. After the fourth tick the buffer is cleared
        // whether FlushCommsLog wrote it, skipped it or failed.
        if (++m_logTickCount >= kTicksPerLogWrite) {
            FlushCommsLog();
            m_logBuffer.clear();
            m_logTickCount = 0;
        }
    }
}

void frmCommsInfo::FlushCommsLog()
{
    const ProgramState &state = State();
    // A write needs a non-blank path, a nonzero NMEALoggingOn (mnuLog_Click sets -1) and some
    // gathered bytes.
    if (state.NMEALogFilePath.trimmed().isEmpty() || state.NMEALoggingOn == 0 || m_logBuffer.isEmpty())
        return;
    QString error;
    if (!AppendCommsLog(state.NMEALogFilePath, m_logBuffer, &error)) {
        // The title says that it failed; the reason goes to the log.
        qCWarning(lcInstruments) << "communications log" << state.NMEALogFilePath << "not written:" << error;
        // Nothing in this window resets the title, so the error notice stays until the window
        // closes.
        setWindowTitle(QStringLiteral("***** Error in writing Log File *****"));
    }
}

void frmCommsInfo::mnuLog_Click()
{
    const std::optional<QString> name =
        Messages::Input(QStringLiteral("Enter a Destination File Name"), QStringLiteral("Save NMEA data to ile"));
    // A cancelled prompt or empty text leaves logging as it was.
    if (!name || name->isEmpty())
        return;
    // A name of blanks only passes this check and is stored; FlushCommsLog then writes nothing,
    // because the trimmed path is empty.
    if (!name->trimmed().isEmpty() && CommsLogPath(*name).isEmpty()) {
        Messages::Show(QStringLiteral("\"%1\" is not a file name: it may not name a folder.").arg(*name));
        return;
    }
    ProgramState &state = State();
    // The switch and path live in the shared ProgramState, so they outlast this window.
    state.NMEALoggingOn = -1;
    state.NMEALogFilePath = *name;
    mnuLog->setEnabled(false);
    mnuCancelLogging->setEnabled(true);
    cmdCancelLog->show();
    m_windowLogging = true;
}

void frmCommsInfo::mnuCancelLogging_Click()
{
    mnuLog->setEnabled(true);
    mnuCancelLogging->setEnabled(false);
    // Only this window's batching stops: ProgramState keeps logging on with its path, and bytes
    // already in m_logBuffer stay there for the next batch if logging restarts.
    m_windowLogging = false;
    cmdCancelLog->hide();
}

void frmCommsInfo::mnuAllBaudRates_Click()
{
    const QString current = cmbBaud->currentText();
    cmbBaud->clear();
    cmbBaud->addItems({QStringLiteral("110"), QStringLiteral("300"), QStringLiteral("1200"), QStringLiteral("2400"),
                       QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                       QStringLiteral("57600"), QStringLiteral("115200")});
    // Every short-list rate is also in the full list, so a selection such as 38400 survives the
    // rebuild; findText returns -1 only for a rate that is not in the list.
    cmbBaud->setCurrentIndex(cmbBaud->findText(current));
    Messages::Show(QStringLiteral("All rates are now available from the dropdown box"));
}

void frmCommsInfo::StartSysInfo()
{
    // Linux has no one system information tool to open, so the menu item only says so.
    Messages::Show(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace velmora
