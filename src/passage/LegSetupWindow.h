#pragma once
// What the two leg set-up windows share: the course-over-ground window "Leg Set-up"
// (frmCalcCOG) and the single-leg window "Single Leg Set-up" (frmSetLeg) have the same controls
// under the same names, the same four layouts (with or without the wind options and the
// waypoint list), the same GPS, leeway, upload and key handling. Each adds its own boxes, its
// waypoint files, its use of a chosen waypoint, its wind hand-back and its Calculate.

#include "records/GpxModel.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace velmora {

class LegSetupWindow : public QDialog {
    Q_OBJECT
public:
    ~LegSetupWindow() override;

    // The calculation ran; the opener shows the results.
    bool Calculated() const { return m_calculated; }

protected:
    LegSetupWindow(const QString &name, const QString &caption, QWidget *parent);

    // The opening steps both windows share; `windCaller` is the window's code for the wind window.
    void OpenCommon(int16_t windCaller);
    // The layout for the state of the two option boxes.
    void SetLayout();
    // The chosen file's waypoints, in list order, and their items.
    void ShowWaypoints(const QList<GpxWaypoint> &waypoints, QString (*item)(const GpxWaypoint &));
    // The waypoint of the selected item; nothing with none selected.
    const GpxWaypoint *SelectedWaypoint() const;
    void SetStartBoxes(float lat, float lon);
    void SetDestBoxes(float lat, float lon);
    // Opens the wind window for this window's code.
    void OpenWindWindow(int16_t windCaller);

    virtual void fillist_Click(const QString &name) = 0;
    virtual void cmdcopytostart_Click() = 0;
    virtual void cmdcopytodest_Click() = 0;
    virtual void Cmdgpstostart_Click() = 0;
    virtual void Wind_Click() = 0;
    virtual void cmdOK_Click() = 0;
    virtual void chkWindOptions_Click();

    bool m_calculated = false;
    QList<GpxWaypoint> m_waypoints;

    QGridLayout *m_boxes;
    QVBoxLayout *m_layout;
    QLabel *Label1;
    QLineEdit *txtgpsn;
    QLineEdit *txtgpsE;
    QLabel *Label2;
    QLineEdit *txtstartlat;
    QLineEdit *txtstartlon;
    QLabel *Label3;
    QLineEdit *txtdestlat;
    QLineEdit *txtdestlon;
    QLabel *Label4;
    QLineEdit *Txtboatspeed;
    QLabel *lblGPSSpeed;
    QLabel *lblSOG;
    QPushButton *cmdUseSOG;
    QPushButton *Cmdgpstostart;
    QPushButton *CmdDesttogps;
    QGroupBox *Frame2;
    QCheckBox *chkWindOptions;
    QCheckBox *chkShowWaypoints;
    QGroupBox *frameWind;
    QCheckBox *chkLeeway;
    QLineEdit *txtLeeway;
    QLabel *Label5;
    QRadioButton *optPort;
    QRadioButton *optStarboard;
    QCheckBox *chkDisplayWind;
    QPushButton *Wind;
    QWidget *m_waypointArea;
    QLabel *Label6;
    QListWidget *fillist;
    QLabel *Label7;
    QListWidget *waylist;
    QPushButton *cmdcopytostart;
    QPushButton *cmdcopytodest;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    void chkShowWaypoints_Click();
    void CmdDesttogps_Click();
};

} // namespace velmora
