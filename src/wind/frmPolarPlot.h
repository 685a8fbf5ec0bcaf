#pragma once
// The polar plot window "Polar Plot": the boat polar of the chosen set-up as a polar diagram
// (starboard half, 0 degrees up, one knot 10 units) with the curves of the chosen true wind speed
// and its neighbours, and a graph of boat speed against true wind angle for that speed. A click on
// either drawing takes the boat speed under the mouse as the estimate, into this window's box and
// through `estimate` into the opener's. It writes no file and no setting.

#include <QDialog>
#include <QList>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velmora {

class PictureBox;
struct PolarSetUpRecordset;

class frmPolarPlot : public QDialog {
    Q_OBJECT
public:
    // `polar` is the chosen set-up's table; `trueWindSpeed` (knots) preselects the wind speed.
    frmPolarPlot(PolarSetUpRecordset &polar, float trueWindSpeed, std::function<void(const QString &)> estimate,
                 QWidget *parent = nullptr);

    // The 2-knot curve on the diagram (the others are drawn the same way).
    void plot2kn();

private:
    void BuildControls();
    void Form_Load(float trueWindSpeed);
    void optWindPlot_Click(int index);
    void DrawPolarBackground();
    // One column of the table on the diagram, in its colour; rows without a speed draw nothing.
    void PlotCurve(int windKnots);
    void RedrawSpeedVsAngleGraph();
    void DrawSpeedVsAngleGraph(float windKnots);
    void Picture1_MouseMove(double x, double y);
    void Picture1_MouseDown(double x, double y);
    void pctSpeedVsAngle_MouseMove(double x, double y);
    void pctSpeedVsAngle_MouseDown(double x, double y);
    void SetEstimate(const QString &speed);
    void ShowGraph(bool visible);

    PolarSetUpRecordset &m_polar;
    std::function<void(const QString &)> m_estimate;
    int m_diagramHeight = 0; // pixels

    QGroupBox *frmPolarCursor;
    QLabel *lblPolarCursor;
    PictureBox *Picture1;
    QLabel *Label1;
    QLineEdit *txtEstBoatSpeed;
    QLabel *Label2;
    QGroupBox *Frame1;
    QButtonGroup *m_options;
    QList<QRadioButton *> optWindPlot;
    QGroupBox *frmSpeedvsAngleMouse;
    QLabel *lblWindAngle;
    PictureBox *pctSpeedVsAngle;
    PictureBox *pctWindAngleScale;
    QLabel *lblBoatSpeedvsWindAngle;
};

} // namespace velmora
