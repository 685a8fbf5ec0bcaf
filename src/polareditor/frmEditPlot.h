#pragma once
// The polar editor "Polar Plot", modal over the wind window: the chosen set-up's polar table as a
// polar diagram of all fifteen wind speeds, one column as a graph of boat speed against wind
// angle and as 31 boxes that can be typed over, shifted and accepted, one row as a graph of boat
// speed against wind speed, and two single-value changes. The mouse reads values off the
// drawings; a press on the diagram picks the wind angle to work on, and the right button writes
// the speed under it at once.
//
// Every accepted change is written straight into the set-up's table (PolarTableWrites.h) and
// the diagram and graph drawn again from it; a refused write leaves table, boxes and drawings as
// they were. The window keeps nothing between openings but the picked angle (PolarEditor()).
//
// Files: frmEditPlot.cpp builds and lays out the controls and runs the load step;
// frmEditPlotEdits.cpp holds the column boxes and the single-value changes;
// frmEditPlotMouse.cpp the speed-versus-wind-speed graph, the read-outs and the picking.

#include <QDialog>
#include <QList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace velmora {

class NumberBox;
class PictureBox;
struct PolarStore;

class frmEditPlot : public QDialog {
    Q_OBJECT
public:
    // `store` holds the open polar database and the chosen set-up's table.
    explicit frmEditPlot(PolarStore &store, QWidget *parent = nullptr);

    // The load step, run again as the diagram's redraw: centres the window, draws the diagram's
    // grid, lays out its neighbours, draws the labels and the fifteen curves.
    void Form_Load();

private:
    void BuildControls();
    void BuildLeftColumn(QWidget *client);
    void BuildMiddleColumn(QWidget *client);
    void BuildRightColumn(QWidget *client);
    void BuildMenus(QWidget *menuParent, QVBoxLayout *layout);

    // 2 x the index of the option set; 0 for "No Plot" or none.
    int SelectedWindSpeed() const;
    // The diagram drawn again from the table.
    void RedrawDiagram();
    void ShowSpeedVsAngle(bool visible);
    QStringList BoxTexts() const;
    void SetBoxTexts(const QStringList &texts);
    void SetBoxText(int k, const QString &text);

    // Column boxes and single-value changes (frmEditPlotEdits.cpp).
    void optWindPlot_Click(int index);
    void cmdAdjust_Click();
    void Command1_Click();
    void RedrawSpeedVsAngle();
    void cmdChange1_Click();
    void cmdChangeData2_Click();

    // The row graph and the mouse (frmEditPlotMouse.cpp).
    void PlotSpeedVsWindSpeedAtAngle(float angle);
    void Picture1_MouseMove(float x, float y);
    void Picture1_MouseDown(Qt::MouseButton button, float x, float y);
    void pctSpeedVsAngle_MouseMove(float x, float y);
    void pctSpeedVsAngle_MouseDown(float x, float y);
    void pctGraph2_MouseMove(float x, float y);
    void pctGraph2_MouseDown(float x, float y);

    PolarStore &m_store;

    QGroupBox *frmPolarCursor;
    QLabel *lblPolarCursor;
    PictureBox *Picture1;
    QGroupBox *Frame3;
    QList<NumberBox *> txtEditSpeed;
    QList<QLabel *> Label3;
    QLabel *Label1;
    QPushButton *cmdAdjust;
    QLineEdit *txtAddSubtract;
    QPushButton *Command1;

    QGroupBox *Frame4;
    QLineEdit *txtEstBoatSpeed;
    QGroupBox *Frame1;
    QButtonGroup *m_options;
    QList<QRadioButton *> optWindPlot;

    QGroupBox *frmSpeedvsAngleMouse;
    QLabel *lblWindAngle;
    PictureBox *pctSpeedVsAngle;
    PictureBox *pctWindAngleScale;
    QLabel *lblBoatSpeedvsWindAngle;
    QLineEdit *txtAngle;
    QLineEdit *txtBoatSpeed2;
    QPushButton *cmdChangeData2;
    QGroupBox *frmGraph2Mouse;
    QLabel *lblWindMousePos1;
    PictureBox *pctGraph2;
    PictureBox *pctWindSpeedScale;
    QLabel *lblAngletoWind;
    NumberBox *txtWindSpeed1;
    QLineEdit *txtBoatSpeed1;
    QPushButton *cmdChange1;
};

} // namespace velmora
