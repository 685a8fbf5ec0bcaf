#pragma once
// The true and apparent wind window "True and Apparent Wind": the wind triangle both ways, for a
// boat moving towards direction 0, so every direction is where the wind comes from relative to
// the boat's course. The true and apparent winds open as the wind settings keep them; the true
// wind it computes becomes the entered true wind; Exit saves its four texts in the wind settings
// (unticking the wind conditions window's option of a true wind changed here), a speed typed
// with "," stored with "."; the close box saves nothing.

#include <QDialog>
#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace velmora {

class NumberBox;

class frmTrueAppWind : public QDialog {
    Q_OBJECT
public:
    explicit frmTrueAppWind(QWidget *parent = nullptr);

private:
    void optDirTrue_Click(int index);
    void optDirApp_Click(int index);
    void optTrueForce_Click(int index);
    void optForceApp_Click(int index);
    void cmdCalcApparent_Click();
    void cmdCalcTrueWind_Click();
    void cmdExit_Click();

    QList<QRadioButton *> optDirTrue;
    QList<QRadioButton *> optDirApp;
    QList<QRadioButton *> optTrueForce;
    QList<QRadioButton *> optForceApp;
    NumberBox *txtWindDir;
    NumberBox *txtAppWindDir;
    NumberBox *txtAppWindSpeed;
    NumberBox *txtWindSpeed;
    NumberBox *Txtboatspeed;
    QPushButton *cmdCalcApparent;
    QPushButton *cmdCalcTrueWind;
    QPushButton *cmdExit;
};

} // namespace velmora
