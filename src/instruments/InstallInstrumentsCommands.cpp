/*
 * Installs the instruments on the main window in the order they depend on each other. The lists
 * come first, then the serial layer and hooks, then the track painters, timers and menu actions,
 * and last the switches and uploads installers. Each CommsTimer tick runs the serial poll with the
 * present time. Each ReplayTimer tick advances the log replay, told whether the engine's view area
 * is restored. The track painters read TrackPoints and TrackComments through upper bounds of size
 * minus one.
 */
#include "instruments/InstallInstrumentsCommands.h"

#include "chart/ChartEngine.h"
#include "core/ChartServices.h"
#include "instruments/frmNMEAReplay.h"
#include "instruments/InstallInstrumentSwitches.h"
#include "instruments/InstallInstrumentUploads.h"
#include "instruments/InstrumentsStart.h"
#include "instruments/LogReplay.h"
#include "instruments/QtSerialLayer.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackArrays.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace velmora {

namespace {

void ConnectAction(QMainWindow &chart, const char *name, const std::function<void()> &handler)
{
    if (QAction *action = chart.findChild<QAction *>(QString::fromLatin1(name)))
        QObject::connect(action, &QAction::triggered, &chart, handler);
}

void ConnectTimer(QMainWindow &chart, ChartTimer timer, const std::function<void()> &tick)
{
    if (auto *t = chart.findChild<QTimer *>(TimerName(timer)))
        QObject::connect(t, &QTimer::timeout, &chart, tick);
}

void InstallTrackPainters(ChartEngine &engine)
{
    ChartPainters &p = engine.Painters();
    // Size minus one, so a list holding only element 0 gives 0.
    p.GpsTrackUpperBound = [] { return int(TrackPoints().size() - 1); };
    p.GpsTrackPoint = [](int index) {
        // at() expects an index within the upper bound given above.
        const TrackPointRecord &point = TrackPoints().at(index);
        return GeoPoint{point.Lat, point.Lon};
    };
    p.TrackCommentsUpperBound = [] { return int(TrackComments().size() - 1); };
    p.TrackComment = [](int index) {
        const TrackCommentRecord &comment = TrackComments().at(index);
        return TrackCommentMark{comment.Lat, comment.Lon, comment.Lines};
    };
}

} // namespace

// Only the plot and its file path are dropped; TrackPoints is left as it is.
void mnutrackoff_Click()
{
    ProgramState &state = State();
    state.TrackPlotOn = 0;
    state.TrackFilePath.clear();
    Chart().RefreshChart();
}

void ReplayStart_Click(QMainWindow &chart, bool aisMenu)
{
    // Timer1 is off while the window is up and is restarted only on a cancel; an accepted replay
    // leaves it to StartLogReplay.
    Chart().SetTimerEnabled(ChartTimer::Timer1, false);
    frmNMEAReplay window(&chart);
    window.exec();
    if (!window.ReplayAccepted() || window.FileName().isEmpty()) {
        Chart().SetTimerEnabled(ChartTimer::Timer1, true);
        return;
    }
    StartLogReplay(aisMenu ? ReplayMenu::Ais : ReplayMenu::Gps, window.FileName());
}

void InstallInstrumentsCommands(QMainWindow &chart)
{
    // Nothing may arrive before the lists stand at their element 0.
    CreateInstrumentLists();

    // Tests install a scripted layer first.
    if (!SerialLayerInstalled()) {
        // Static, so the layer outlives every use of the pointer handed over.
        static QtSerialLayer layer;
        SetSerialLayer(&layer);
    }
    ChartWindowServices().CloseSerialPorts = [] { SerialPorts().CloseAll(); };
    InstallAisInstrumentHooks();

    auto *engine = chart.findChild<ChartEngine *>();
    if (engine)
        InstallTrackPainters(*engine);

    ConnectTimer(chart, ChartTimer::CommsTimer, [] { SerialPollTick(PresentTime()); });
    // A QPointer, so a tick after the engine is deleted sees null and passes false.
    QPointer<ChartEngine> replayEngine = engine;
    ConnectTimer(chart, ChartTimer::ReplayTimer,
                 [replayEngine] { ReplayTick(replayEngine && replayEngine->ViewAreaRestored == -1); });

    ConnectAction(chart, "mnutrackoff", mnutrackoff_Click);
    ConnectAction(chart, "mnuGPSReplay", [&chart] { ReplayStart_Click(chart, false); });
    ConnectAction(chart, "mnuAISReplay", [&chart] { ReplayStart_Click(chart, true); });
    ConnectAction(chart, "mnuGPSReplayPause", [] { PauseLogReplay(ReplayMenu::Gps); });
    ConnectAction(chart, "mnuAISReplayPause", [] { PauseLogReplay(ReplayMenu::Ais); });
    ConnectAction(chart, "mnuGPSReplayHalt", [] { HaltLogReplay(ReplayMenu::Gps); });
    ConnectAction(chart, "mnuAISReplayHalt", [] { HaltLogReplay(ReplayMenu::Ais); });
    InstallInstrumentSwitches(chart);
    InstallInstrumentTracksAndUploads(chart);
}

} // namespace velmora
