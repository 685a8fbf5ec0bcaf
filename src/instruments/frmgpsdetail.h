#pragma once
// "GPS Details": what the GPS sends, kept up to date while GPS input is on. Loaded hidden when
// GPS input is enabled, shown by "GPS &Monitor", hidden by Close, unloaded by GPS disable. The
// active-waypoint panel shows once an RMB sentence has arrived.

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class frmgpsdetail : public QDialog {
    Q_OBJECT

public:
    explicit frmgpsdetail(QWidget *parent = nullptr);
    ~frmgpsdetail() override;

    // Twips to this window's pixels (15 twips a pixel), the unit the layout below is given in.
    static int Px(int twips) { return twips / 15; }

    QLabel *lbllat = nullptr, *lbllong = nullptr;
    QLabel *lblCourseCap = nullptr, *lblcourse = nullptr, *Label15 = nullptr;
    QLabel *lblSpeedCap = nullptr, *lblspeed = nullptr, *Label16 = nullptr;
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QLabel *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr;
    QLabel *lblsteerdir = nullptr, *lblxte = nullptr, *lblwayname = nullptr, *lblwaylat = nullptr;
    QLabel *lblwaylong = nullptr, *lblwaybearing = nullptr, *lblwaydist = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label17 = nullptr, *Label9 = nullptr;
    QPlainTextEdit *txtNMEA = nullptr, *txtCommsDetails = nullptr;
    QCheckBox *chkHideNmea = nullptr;
    QPushButton *cmdExit = nullptr;

    void ShowGPSMonWaySetails();
    void HideGPSMonWaySetails();
    void chkHideNmea_Click();
    void cmdExit_Click();
    void Command1_Click();
    // The read-outs into the controls.
    void ShowReadouts();

protected:
    bool event(QEvent *event) override;

private:
    QList<QWidget *> PanelControls() const;
};

} // namespace velmora
