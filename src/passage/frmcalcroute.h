#pragma once
// The route-calculation window "Calculate Route": the legs of the current route with their
// speeds, ranges and bearings, the departure time, leeway and, while GPS input is on, the live
// GPS position. "Calculate" runs the route calculation and closes the window; a click on a leg
// opens the leg modification window; the plan can be copied, reversed and given its tacks from
// the true wind. The leg-editing frame "Modify leg details" stays out of view, as the leg
// modification window does its work; its operations are there all the same.

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velmora {

class frmcalcroute : public QDialog {
    Q_OBJECT
public:
    explicit frmcalcroute(QWidget *parent = nullptr);

    // The leg last chosen in the leg list (0 before any).
    int SelectedLeg() const { return m_selectedLeg; }
    // The calculation ran to its end; the opener shows the results.
    bool Calculated() const { return m_calculated; }

    // Starts the departure at `hour`:00 of the prediction date in place of the prediction time
    // or the clock, here and at every reload by a route edit.
    void SetDepartureHour(int hour);

    // The load step, which the route edits run again.
    void Form_Load();
    void cmdTack_Click();

private:
    void BuildControls();
    void ShowDepartureTime();
    void ShowGpsReadout();
    void List1_Click(int row);
    void lsthrs_Click(int row);
    void lstmins_Click(int row);
    void Timer1_Timer();
    void Cmdrteok_Click();
    void cmdCopy_Click();
    void cmdreverse_Click();
    void cmdWind_Click();
    void cmdmodify_Click();
    void cmdRouteSpeed_Click();
    void cmdUseGPS_Click();

    int m_selectedLeg = 0;
    std::optional<int> m_departureHour; // picked by the opener, 0 to 23
    bool m_calculated = false;
    bool m_running = false;

    QListWidget *List1;
    QLabel *lblClick;
    QLabel *lblroutedist;
    QLabel *Label1;
    QLineEdit *rtedeptime;
    QListWidget *lsthrs;
    QLabel *lblhrs;
    QListWidget *lstmins;
    QLabel *lblmins;
    QCheckBox *chkLeeway;
    QLineEdit *txtLeeway;
    QLabel *Label8;
    QPushButton *Cmdrteok;
    QPushButton *cmdrtecancel;
    QPushButton *cmdCopy;
    QPushButton *cmdreverse;
    QPushButton *cmdTack;
    QPushButton *cmdWind;
    QPushButton *cmdUseGPS;
    QCheckBox *chkUseSOG;
    QLabel *lblCurrentPos;
    QLabel *lblGPSPos;
    QLabel *lblSOG;
    QProgressBar *ProgressBar1;
    QLabel *lblProgress;
    QGroupBox *frmModifyRoute;
    QLabel *lbllegno;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *txtroutestartlat, *txtroutestartlong, *txtroutestartname;
    QLineEdit *txtroutedestlat, *txtroutedestlong, *txtroutedestname;
    QLabel *lblroutespeed;
    QLineEdit *txtroutespeed;
    QLabel *lblDiveTime;
    QLineEdit *txtStoppedFor;
    QLabel *lblDiveMins;
    QPushButton *cmdmodify;
    QPushButton *cmdRouteSpeed;
    QTimer *Timer1;
};

} // namespace velmora
