#pragma once
// The diver route plan window: the current route for a dive trip, five lines per leg with the
// dive time at the end of every leg, the departure time, a leg-editing panel in the window
// itself and the copy of the plan. "Calculate" runs the diver route calculation (DiverRoute.h)
// and closes the window.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace velmora {

class frmDiverRoute : public QDialog {
    Q_OBJECT
public:
    explicit frmDiverRoute(QWidget *parent = nullptr);

    int SelectedLeg() const { return m_selectedLeg; }
    bool Calculated() const { return m_calculated; }

private:
    void Form_Load();
    void List1_Click(int row);
    void cmdmodify_Click();
    void cmdCopy_Click();
    void Cmdrteok_Click();
    void SetPanelVisible(bool visible);

    int m_selectedLeg = 0;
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
    QPushButton *Cmdrteok;
    QPushButton *cmdrtecancel;
    QPushButton *cmdCopy;
    QProgressBar *ProgressBar1;
    QLabel *lblProgress;
    QGroupBox *frmModifyRoute;
    QLabel *lbllegno;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit *txtroutestartlat, *txtroutestartlong, *txtroutestartname;
    QLineEdit *txtroutedestlat, *txtroutedestlong, *txtroutedestname;
    QLabel *lblroutespeed;
    QLineEdit *txtroutespeed;
    QLineEdit *txtDiveTime;
    QPushButton *cmdmodify;
};

// The window, then the results and the chart redrawn.
void RunDiverRouteWindow(QWidget *parent);

} // namespace velmora
