/*
 * Connects the main window's instrument actions to the switching handlers, and fills
 * InstrumentSwitches() with openers for the port set-up and GPS details windows parented to the
 * chart. Actions are found by object name, and any that is missing is skipped. When the chart is
 * destroyed the hooks are emptied, so later handler calls see a cancel instead of reaching windows
 * of a gone chart. The GPS details window is a single modeless window held in a QPointer, which
 * goes null once the window is deleted.
 */
#include "instruments/InstallInstrumentSwitches.h"

#include "core/ChartServices.h"
#include "records/ChartWindowHooks.h"
#include "instruments/InputSwitching.h"
#include "instruments/frmCommsInfo.h"
#include "instruments/frmGPSComment.h"
#include "instruments/frmGPSConfig.h"
#include "instruments/frmPortLog.h"
#include "instruments/frmgpsdetail.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>

namespace velmora {

namespace {

// A checkable item has ticked or unticked itself before it says so; the handlers decide by the
// tick they find and set it themselves.
void ConnectItem(QMainWindow &chart, const char *name, const std::function<void()> &handler)
{
    QAction *action = chart.findChild<QAction *>(QString::fromLatin1(name));
    if (!action)
        return;
    // With the chart as context, the connection ends when the chart is destroyed.
    QObject::connect(action, &QAction::triggered, &chart, [action, handler] {
        // Example: an unticked item ticks itself on the click, is unticked here, and the handler
        // ticks it.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        handler();
    });
}

PortSetupOutcome RunPortLog(QMainWindow &chart, frmPortLog::Kind kind)
{
    // Modal; the name box is read after exec returns and before the window is destroyed at the end
    // of the scope.
    frmPortLog window(kind, &chart);
    window.exec();
    return {window.FileNameAccepted(), window.txtFileName->text()};
}

// A QPointer, so a details window deleted anywhere reads as null and is created again on next use.
QPointer<frmgpsdetail> &DetailWindow()
{
    static QPointer<frmgpsdetail> window;
    return window;
}

} // namespace

void InstallInstrumentSwitches(QMainWindow &chart)
{
    InstrumentSwitchHooks &hooks = InstrumentSwitches();
    hooks.RunGpsLog = [&chart] { return RunPortLog(chart, frmPortLog::Kind::Gps); };
    hooks.RunAisLog = [&chart] { return RunPortLog(chart, frmPortLog::Kind::Ais); };
    hooks.SetGpsDetailsLoaded = [&chart](bool loaded) {
        QPointer<frmgpsdetail> &window = DetailWindow();
        // Created without show(); the mnugpsdisplay item shows it. Deleting a null pointer does
        // nothing, so unloading twice is harmless.
        if (loaded && !window)
            window = new frmgpsdetail(&chart);
        else if (!loaded)
            delete window.data();
    };
    // The openers show their windows over this chart: they go with it.
    QObject::connect(&chart, &QObject::destroyed, [] { InstrumentSwitches() = InstrumentSwitchHooks{}; });

    ConnectItem(chart, "mnuGPSattach", mnuGPSattach_Click);
    ConnectItem(chart, "mnuPosGpsDisconnect", mnuPosGpsDisconnect_Click);
    ConnectItem(chart, "mnuGPSCentre", mnuGPSCentre_Click);
    // Lets other code toggle GPS centring exactly as the menu item does.
    ChartWindowServices().SwitchGpsCentred = mnuGPSCentre_Click;
    ConnectItem(chart, "mnuAISEnable", mnuAISEnable_Click);
    ConnectItem(chart, "mnuAISDisable", mnuAISDisable_Click);
    ConnectItem(chart, "mnuLogGPS", [] { StartRecording_Click(RecordingMenu::Gps); });
    ConnectItem(chart, "mnuStopGPSDataLog", [] { StopRecording_Click(RecordingMenu::Gps); });
    ConnectItem(chart, "mnuLogAIS", [] { StartRecording_Click(RecordingMenu::Ais); });
    ConnectItem(chart, "mnuStopAISDataLog", [] { StopRecording_Click(RecordingMenu::Ais); });
    ConnectItem(chart, "mnuShowAISDetails", [] { AisDisplaySwitch_Click(AisDisplaySwitch::Details); });
    ConnectItem(chart, "mnuShowHistorical", [] { AisDisplaySwitch_Click(AisDisplaySwitch::Historical); });
    ConnectItem(chart, "mnuAISDisplayPredicted", [] { AisDisplaySwitch_Click(AisDisplaySwitch::Predicted); });
    ConnectItem(chart, "mnuAISShowHeadVect", [] { AisDisplaySwitch_Click(AisDisplaySwitch::HeadingVector); });

    ConnectItem(chart, "mnugpscomment", [&chart] {
        frmGPSComment window(&chart);
        window.exec();
    });
    ConnectItem(chart, "mnugpsdisplay", [&chart] {
        QPointer<frmgpsdetail> &window = DetailWindow();
        if (!window)
            window = new frmgpsdetail(&chart);
        window->show();
        window->raise();
        window->activateWindow();
    });
    // The inner scope destroys the settings window before the chart is redrawn.
    ConnectItem(chart, "mnuGPSAISConfig", [&chart] {
        {
            frmGPSConfig window(&chart);
            window.exec();
        }
        Chart().RefreshChart();
    });
    ConnectItem(chart, "mnuCommsMonitor", [&chart] {
        // A cancel leaves both inputs as they were, and the diagnostic window does not open.
        if (!ReleaseInstrumentsForMonitor())
            return;
        frmCommsInfo window(&chart);
        window.exec();
    });
}

} // namespace velmora
