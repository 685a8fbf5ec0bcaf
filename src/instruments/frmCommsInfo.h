#pragma once
// "Communications and System info": a diagnostic window for the serial ports. It lists the
// ports that can be opened, opens one at a chosen rate and shows twice a second what arrives and
// the state of the connector's lines, can log what arrives to a text file and copy its texts.
// It closes only the ports it opened, and restarts the chart's clock when it closes.

#include <QDialog>
#include <QList>
#include <QSet>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace velmora {

class frmCommsInfo : public QDialog {
    Q_OBJECT

public:
    explicit frmCommsInfo(QWidget *parent = nullptr);
    ~frmCommsInfo() override;

    // The received-data box keeps this many of the newest characters.
    static constexpr qsizetype kReceivedCap = 65536;

    QLabel *lblInstructions = nullptr;
    QComboBox *cmbPort = nullptr;
    QComboBox *cmbBaud = nullptr;
    QPushButton *cmdTest = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPlainTextEdit *txtNMEA = nullptr;
    QPlainTextEdit *txtCommsDetails = nullptr;
    QPushButton *cmdCancelLog = nullptr;
    QPushButton *cmdOK = nullptr;
    QTimer *Timer1 = nullptr;
    QMenuBar *menuBar = nullptr;
    QAction *mnuLog = nullptr, *mnuCancelLogging = nullptr, *mnuFileExit = nullptr;
    QAction *mnuCopyComPortDetails = nullptr, *mnuCopyRawData = nullptr, *mnuCopyAll = nullptr;
    QAction *mnuAllBaudRates = nullptr, *mnuSep1 = nullptr, *mnuSysInfo = nullptr;

    QList<int> FoundPorts() const { return m_foundPorts; }

    void cmdTest_Click();
    void cmdCancel_Click();
    void Timer1_Timer();
    void mnuLog_Click();
    void mnuCancelLogging_Click();
    void mnuAllBaudRates_Click();
    void StartSysInfo();

private:
    int ChosenPort() const;
    void ReleaseOwnPorts();
    void FlushCommsLog();

    QList<int> m_foundPorts;
    QSet<int> m_openedHere;
    QByteArray m_logBuffer;
    int m_logTickCount = 0;
    bool m_windowLogging = false;
    int m_openResult = 0;
};

} // namespace velmora
