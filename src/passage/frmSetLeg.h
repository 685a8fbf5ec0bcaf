#pragma once
// The single-leg window "Single Leg Set-up": one leg from the chart's first two laid points,
// older ".way" waypoint files or the GPS, with the leeway and its side, the wind, and what the
// chart shows afterwards. "Calculate" runs the single-leg calculation (SingleLegCalculation.h).
// Nothing in the program opens it.

#include "passage/LegSetupWindow.h"

namespace velmora {

class frmSetLeg : public LegSetupWindow {
    Q_OBJECT
public:
    explicit frmSetLeg(QWidget *parent = nullptr);

    // The current waypoint file's waypoints in the list.
    void List1_LoadwayPoints();

private:
    void Form_Load();
    void fillist_Click(const QString &name) override;
    void cmdcopytostart_Click() override;
    void cmdcopytodest_Click() override;
    void Cmdgpstostart_Click() override;
    void Wind_Click() override;
    void cmdOK_Click() override;
    void chkWindOptions_Click() override;

    QGroupBox *Frame3;
    QCheckBox *chkWaterTrack;
    QCheckBox *chkVectorsOn;
};

} // namespace velmora
