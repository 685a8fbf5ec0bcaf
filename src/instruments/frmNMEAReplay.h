#pragma once
// "Replay Log File": the user picks a recording of the Tracks folder (from the list or by
// typing its name) and the pace of the replay. Shown modally by the replay starts, which then
// read ReplayAccepted() and the name box. The box refuses a few characters as they are typed or
// pasted, never in a name already there; dots are names' own.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace velmora {

class frmNMEAReplay : public QDialog {
    Q_OBJECT

public:
    explicit frmNMEAReplay(QWidget *parent = nullptr);

    // True after OK with a name; false when the window was cancelled.
    bool ReplayAccepted() const { return m_replayAccepted; }
    // The recording's name as the name box holds it, without folder; after OK without its
    // ".nmea" too.
    QString FileName() const;

    QLabel *Label1 = nullptr; // "Enter file name"
    QLineEdit *txtFileName = nullptr;
    QLabel *Label2 = nullptr; // "or click on an existing file."
    QListWidget *trackFileBox = nullptr;
    QLabel *Label3 = nullptr; // "Replay Speed"
    QScrollBar *HScroll1 = nullptr; // milliseconds per line, 5 to 150
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void trackFileBox_Click();
    void txtFileName_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool m_replayAccepted = false;
    QString m_boxText; // the name box's text before the edit under way
};

} // namespace velmora
