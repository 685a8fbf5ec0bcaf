#pragma once
// The window "Optimise Departure": the route's legs, five departure slots and the run of the
// departure-time optimisation (DepartureOptimisation.h). A run closes the window; its buttons
// are off while it works.

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmRouteOptDeparture : public QDialog {
    Q_OBJECT
public:
    explicit frmRouteOptDeparture(QWidget *parent = nullptr);

    // The leg-speed check of a run; false when it stops.
    bool CheckInputs();
    // The optimisation ran; the opener shows its results.
    bool Optimised() const { return m_optimised; }

private:
    void Form_Load();
    void cmdOptimise_Click();
    void cmdreverse_Click();

    bool m_running = false;
    bool m_optimised = false;

    QGroupBox *Frame1;
    QList<QRadioButton *> m_options; // Option1 to Option5
    QListWidget *List1;
    QPushButton *cmdOptimise;
    QPushButton *cmdreverse;
    QPushButton *cmdrtecancel;
    QProgressBar *ProgressBar1;
    QLabel *lblProgress;
};

// The window, then the optimisation results, then the chart redrawn.
void RunDepartureOptimisationWindow(QWidget *parent);

} // namespace velmora
