#pragma once
// The port set-up and recording windows, frmGPSLog and frmAISLog: the user picks the port (and
// for the GPS the receiver type), may watch what arrives on it, switches recording on or off
// and names the recording. Shown modally by input enabling and the recording start items,
// which then read FileNameAccepted() and the name box.
//
// The window closes only the ports it opened itself. A port that live input is reading stays
// open and its read-out shows a copy of what the poll receives, so watching it takes nothing
// from the chart. Settings and the recording switch change only on OK with a usable name.
//
// While GPS input reads its own port, the GPS window shows that port and its receiver type,
// not the settings' (which may name another since), and offers no other: the recording is of
// what input reads, and its OK stores the recording switch only.

#include <QDialog>
#include <QSet>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace velmora {

class frmPortLog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Gps, Ais };
    explicit frmPortLog(Kind kind, QWidget *parent = nullptr);
    ~frmPortLog() override;

    // True only after OK found a usable name and stored the settings.
    bool FileNameAccepted() const { return m_fileNameAccepted; }
    int SelectedPort() const { return m_selectedPort; }

    QGroupBox *frameConfig = nullptr;
    QLabel *lblGPSPortNo = nullptr;
    QComboBox *cmbGPSPort = nullptr;
    QLabel *lblGPSType = nullptr;
    QComboBox *cmbGPSType = nullptr;
    QPushButton *cmdTest = nullptr;
    QPushButton *cmdCancelTest = nullptr;
    QLabel *lblTesting = nullptr;
    QLabel *Label1 = nullptr;
    QList<QLabel *> lblInstructions; // 0 to 7
    QPlainTextEdit *txtNMEA = nullptr;
    QGroupBox *frameFileName = nullptr;
    QLabel *lblFileName = nullptr;
    QLineEdit *txtFileName = nullptr;
    QLabel *lblExisting = nullptr;
    QListWidget *trackFileBox = nullptr;
    QCheckBox *chkNmeaLogOn = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QTimer *Timer1 = nullptr;

    void cmdTest_Click();
    void Timer1_Timer();
    void cmdCancelTest_Click();
    void cmbGPSPort_Click(int index);
    void cmbGPSType_Click(int index);
    void chkNmeaLogOn_Click();
    void trackFileBox_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void BuildControls();
    void SetFileControlsEnabled(bool enabled);
    // The port live input reads through this port number, if any: it is watched, not opened.
    bool HeldByLiveInput(int port) const;
    // Opens the chosen port for the read-out (or watches the live one).
    void OpenReadout();
    // Closes what this window opened.
    void ReleaseOwnPorts();

    Kind m_kind;
    bool m_fileNameAccepted = false;
    bool m_portInUse = false; // GPS input's port and type are shown and kept
    int m_selectedPort = 0;
    int m_selectedGpsType = 1;
    int m_selectedBaudCode = 4;
    QSet<int> m_openedHere;
    int m_watchedPort = -1;
    QByteArray m_watched; // copy of what the poll read from the watched port since the last tick
    QList<QLabel *> m_shownInstructions; // the lines a running test covers
};

} // namespace velmora
