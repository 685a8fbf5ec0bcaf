#pragma once
// The leg set-up window "Leg Set-up" of the course-over-ground calculation: start,
// destination, boat speed, the steered bearing and the duration, typed, taken from the route at
// opening, from a GPX waypoint list or from the GPS. "Calculate" runs the calculation
// (CourseOverGround.h) and closes the window.

#include "passage/LegSetupWindow.h"

namespace velmora {

class frmCalcCOG : public LegSetupWindow {
    Q_OBJECT
public:
    explicit frmCalcCOG(QWidget *parent = nullptr);

private:
    void Form_Load();
    void SetBearingAndDuration(float startLat, float startLon, float destLat, float destLon, float speed);
    void fillist_Click(const QString &name) override;
    void cmdcopytostart_Click() override;
    void cmdcopytodest_Click() override;
    void Cmdgpstostart_Click() override;
    void Wind_Click() override;
    void cmdOK_Click() override;

    QLabel *Label8;
    QLineEdit *txtBearing;
    QLabel *Label9;
    QLineEdit *txtDuration;
};

// The window, then the results and the chart brought back to the prediction time.
void RunCourseOverGroundWindow(QWidget *parent);

} // namespace velmora
