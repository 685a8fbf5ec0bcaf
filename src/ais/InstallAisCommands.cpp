/*
 * Wires the AIS subsystem into the main window. It resets the target table and message fragments,
 * attaches the chart painter and sets the AIS key hook. It then registers the two AIS windows by
 * name, connects the menu items found by object name, and makes a double-click on lblMOB open the
 * summary. It has to run before any AIS data is dispatched.
 */
#include "ais/InstallAisCommands.h"

#include "ais/AisCommands.h"
#include "ais/AisDispatch.h"
#include "ais/AisLayer.h"
#include "ais/frmAisDetails.h"
#include "ais/frmAISSummary.h"
#include "chart/ChartEngine.h"
#include "core/ChartServices.h"
#include "records/ChartWindowHooks.h"
#include "records/ModalWindowOpener.h"
#include "records/ChartWindowState.h"
#include "records/ProgramState.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>

namespace velmora {

namespace {

// The double-click on lblMOB opens the target summary while AIS input is on.
class MobLabelDoubleClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // -1 is the flag's on value. The double-click is then consumed; any other event, or a
        // double-click with AIS input off, passes on unchanged.
        if (event->type() == QEvent::MouseButtonDblClick && State().AISInputOn == -1) {
            OpenWindow(QStringLiteral("frmAISSummary"));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void ConnectAction(QMainWindow &chart, const char *name, const std::function<void()> &handler)
{
    // An action that is not found is skipped without any message.
    if (QAction *action = chart.findChild<QAction *>(QString::fromLatin1(name)))
        QObject::connect(action, &QAction::triggered, &chart, handler);
}

} // namespace

void InstallAisCommands(QMainWindow &chart)
{
    // Nothing may arrive before the table stands at its blank element 0.
    ResetAISTargets();
    ResetAISFragments();

    if (auto *engine = chart.findChild<ChartEngine *>())
        InstallAisPainter(*engine);

    ChartWindowHooks &hooks = ChartWindowServices();
    hooks.AisKey = AisKey;
    // The lambda keeps a reference to chart, so the main window has to outlive the registration. A
    // selected index outside the table opens the window on a blank record.
    RegisterWindow(QStringLiteral("frmAisDetails"), [&chart] {
        const AISTargetTable &table = AISTargets();
        const int index = ChartWindow().SelectedAisTarget;
        frmAisDetails window(index >= 0 && index < table.size() ? table[index] : AISTargetRecord{}, &chart);
        window.exec();
    });
    RegisterWindow(QStringLiteral("frmAISSummary"), ModalOpener<frmAISSummary>(chart));

    ConnectAction(chart, "mnuAISTargetList", [] {
        // A running replay stops for the list and stays stopped; its pause item resumes it.
        Chart().SetTimerEnabled(ChartTimer::ReplayTimer, false);
        OpenWindow(QStringLiteral("frmAISSummary"));
    });
    ConnectAction(chart, "mnuDecode21", [] {
        DecodeType21TestReport(PresentTime());
        Chart().RefreshChart();
    });
    if (auto *mob = chart.findChild<QLabel *>(QStringLiteral("lblMOB")))
        mob->installEventFilter(new MobLabelDoubleClick(mob));
}

} // namespace velmora
