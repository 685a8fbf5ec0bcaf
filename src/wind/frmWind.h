#pragma once
// The wind conditions window "Wind Calculation": the entered true wind, the sail set-up whose
// polar table gives the boat speed, the speed estimate for one heading, and the speeds and winds
// of the legs of the route laid on the chart. It reads and writes the shared records (wind
// settings, wind state, route, configuration) directly, as its openers leave them; every close
// saves the wind settings, and for WindCaller 1 or 2 leaves the estimate, TackSide and
// TrueWindDirection in the wind state for the opener to read.
//
// It opens on the stored wind, which also becomes the wind in use, with a stored option ticked
// only where its box holds that option's own wind; a wind typed or taken into a box unticks that
// box's options, so what is stored is either an option with its own value or a wind of the
// user's with none. A speed typed with "," is stored with ".".

#include <QDialog>
#include <QList>

class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace velmora {

class NumberBox;
struct LegWindSource;

class frmWind : public QDialog {
    Q_OBJECT
public:
    explicit frmWind(QWidget *parent = nullptr);

    void done(int result) override;

private:
    void BuildControls();
    void Form_Load();
    void optDirTrue_Click(int index);
    void optTrueForce_Click(int index);
    // Untick the group whose box now holds a wind of its own.
    void ClearDirectionOption();
    void ClearStrengthOption();
    void txtWindDir_LostFocus();
    void txtWindSpeed_LostFocus();
    void cmdCalc_Click();
    void lstSetUps_Click();
    void List1_Click();
    void List1_DblClick();
    void cmdCalcPolar_Click();
    void cmdReset_Click();
    void cmdExit_Click();
    void Command1_Click();
    void mnuEditPolar_Click();

    // The leg list again; names from the route's legs after a reset, else from the chart.
    void FillLegList(bool namesFromLegs);
    LegWindSource WindSource() const;
    // Checks that a set-up is chosen ("Select a set up" when not).
    bool SetUpChosen() const;

    int m_directionIndex = 0;
    int m_strengthIndex = 0;
    int16_t m_carried1 = 0; // fields 1 and 2 of the wind settings, written back unchanged
    int16_t m_carried2 = 0;
    bool m_closing = false;

    QButtonGroup *m_directionGroup;
    QButtonGroup *m_strengthGroup;
    QList<QRadioButton *> optDirTrue;
    QList<QRadioButton *> optTrueForce;
    NumberBox *txtWindDir;
    NumberBox *txtWindSpeed;
    NumberBox *txtHeading;
    NumberBox *txtResult;
    QPushButton *cmdCalc;
    QListWidget *lstSetUps;
    QLabel *lblBoat;
    QPushButton *Command1;
    QListWidget *List1;
    QPushButton *cmdCalcPolar;
    QPushButton *cmdReset;
    QLabel *lblWindDir;
    QLabel *Label11;
    QPushButton *cmdExit;
};

} // namespace velmora
