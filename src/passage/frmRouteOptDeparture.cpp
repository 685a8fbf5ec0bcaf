/*
 * Builds a dialog with one radio option for each departure-slot definition, the route's leg lines
 * and a hidden progress bar, then runs the departure optimisation for the checked slot. A
 * successful run marks the window optimised and accepts it. A failed run leaves the window open
 * for another try. RunDepartureOptimisationWindow shows the dialog modally, and only after an
 * optimised run does it go on to the results window and a chart redraw.
 */
#include "passage/frmRouteOptDeparture.h"

#include "core/ChartServices.h"
#include "passage/DepartureOptimisation.h"
#include "passage/frmOptResults.h"
#include "passage/PassageTexts.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"
#include "records/RouteEdits.h"
#include "records/RouteModel.h"
#include "streams/StreamWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

frmRouteOptDeparture::frmRouteOptDeparture(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRouteOptDeparture"));
    setWindowTitle(QStringLiteral("Optimise Departure"));
    Frame1 = new QGroupBox(QStringLiteral("Select Departure Slot"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *slotList = new QVBoxLayout(Frame1);
    const auto &definitions = DepartureSlots();
    // Definitions map to options by index, and object names count from one: definition 0 becomes
    // Option1.
    for (size_t i = 0; i < definitions.size(); ++i) {
        auto *option = new QRadioButton(definitions[i].Caption, Frame1);
        option->setObjectName(QStringLiteral("Option") + QString::number(i + 1));
        slotList->addWidget(option);
        m_options << option;
    }
    List1 = NamedList(this, QStringLiteral("List1"));
    List1->setMinimumSize(520, 260);
    cmdOptimise = NamedButton(this, QStringLiteral("cmdOptimise"), QStringLiteral("Calculate Optimise"));
    cmdreverse = NamedButton(this, QStringLiteral("cmdreverse"), QStringLiteral("Reverse Route"));
    cmdrtecancel = NamedButton(this, QStringLiteral("cmdrtecancel"), QStringLiteral("Cancel"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    // The bar and its label stay hidden until the run reports its first percentage.
    ProgressBar1->hide();
    lblProgress = NamedLabel(this, QStringLiteral("lblProgress"), QStringLiteral("Progress"));
    lblProgress->hide();
    auto *layout = new QGridLayout(this);
    layout->addWidget(Frame1, 0, 0, 3, 1);
    layout->addWidget(List1, 0, 1, 1, 3);
    layout->addWidget(ProgressBar1, 1, 1, 1, 2);
    layout->addWidget(lblProgress, 1, 3);
    layout->addWidget(cmdOptimise, 2, 1);
    layout->addWidget(cmdreverse, 2, 2);
    layout->addWidget(cmdrtecancel, 2, 3);
    connect(cmdOptimise, &QPushButton::clicked, this, &frmRouteOptDeparture::cmdOptimise_Click);
    connect(cmdreverse, &QPushButton::clicked, this, &frmRouteOptDeparture::cmdreverse_Click);
    connect(cmdrtecancel, &QPushButton::clicked, this, &QDialog::reject);
    // The load runs last because it checks an option in m_options and fills List1.
    Form_Load();
}

void frmRouteOptDeparture::Form_Load()
{
    CentreOnScreen(this);
    List1->clear();
    // PreselectedSlot's result indexes m_options directly, so it has to be below the number of
    // slot definitions.
    m_options[PreselectedSlot(State().SelectedTimeOfDay)]->setChecked(true);
    List1->addItems(LegListLines(RouteLegs(), false));
}

bool frmRouteOptDeparture::CheckInputs() { return CheckLegSpeeds(RouteLegs(), true); }

void frmRouteOptDeparture::cmdOptimise_Click()
{
    // Clicks are ignored while a run is in progress or once a run has finished.
    if (m_running || m_optimised)
        return;
    int slot = 0;
    // All options share Frame1, so Qt keeps at most one of them checked. If none is checked, the
    // run uses slot 0.
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            slot = i;
    }
    m_running = true;
    // Cancel is disabled as well, so the window cannot be rejected in the middle of a run.
    for (QPushButton *button : {cmdOptimise, cmdreverse, cmdrtecancel})
        button->setEnabled(false);
    PassageRecords records = ProgramPassageRecords();
    bool shown = false;
    const bool done = RunDepartureOptimisation(records, ProgramPassageStreams(), slot, [this, &shown](int percent) {
        if (!shown) {
            shown = true;
            ProgressBar1->show();
            lblProgress->show();
        }
        ProgressBar1->setValue(percent);
        // repaint draws the bar at once instead of waiting for the event loop.
        ProgressBar1->repaint();
    });
    for (QPushButton *button : {cmdOptimise, cmdreverse, cmdrtecancel})
        button->setEnabled(true);
    m_running = false;
    // On failure the buttons are back on and the window stays open.
    if (!done)
        return;
    m_optimised = true;
    accept();
}

void frmRouteOptDeparture::cmdreverse_Click()
{
    // The reload rebuilds the leg list and checks the preselected slot again, so any option the
    // user had checked is replaced.
    ReverseRoute(RouteLegs(), State());
    Form_Load();
}

void RunDepartureOptimisationWindow(QWidget *parent)
{
    bool optimised = false;
    {
        frmRouteOptDeparture window(parent);
        window.exec();
        optimised = window.Optimised();
    }
    if (!optimised)
        return;
    {
        frmOptResults results(parent);
        results.exec();
    }
    Chart().RefreshChart();
}

} // namespace velmora
