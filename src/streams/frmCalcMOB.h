#pragma once
// The drift calculation window "Calculate Course Over Ground": the start, the duration and the
// object's own heading and speed through the water, with the GPS fix to copy from while GPS
// input is on; the GPS frame shows each new fix while the window is open. "Calculate" puts the
// predicted track into CogTrack and closes the window.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class frmCalcMOB : public QDialog {
    Q_OBJECT
public:
    explicit frmCalcMOB(QWidget *chart = nullptr);

private:
    // The newest fix in the GPS frame: its speed, and its position and course once it has one.
    void ShowGpsFix();
    void Cmdgpstostart_Click();
    void cmdUseSOG_Click();
    void cmdOK_Click();

    QGroupBox *frmStartConditions;
    QLineEdit *txtstartlat;
    QLineEdit *txtstartlon;
    QLineEdit *txtDuration;
    QLineEdit *txtBearing;
    QLineEdit *Txtboatspeed;
    QLabel *lblInstructions;
    QLabel *lblNote;
    QGroupBox *frmGPS;
    QLineEdit *txtgpsn;
    QLineEdit *txtgpsE;
    QLineEdit *txtHeading;
    QLabel *lblSOG;
    QPushButton *Cmdgpstostart;
    QPushButton *cmdUseSOG;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

} // namespace velmora
