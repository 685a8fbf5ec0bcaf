#include "instruments/LogReplay.h"

#include "ais/AisDispatch.h"
#include "ais/AisTargetTable.h"
#include "core/ChartServices.h"
#include "instruments/GpsSentences.h"
#include "instruments/InstrumentsLog.h"
#include "instruments/TrackArrays.h"
#include "instruments/TrackFiles.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/RegularFile.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QFile>
#include <algorithm>

namespace velmora {

namespace {

// The replay keeps the clock timer at its usual pace: at 30000 ms the prediction time would
// move only every five hours once the replay is over.
constexpr int kClockInterval = 1000;
constexpr int kRepaintEveryMs = 500;

struct ReplayMenuItems {
    const char *replay;
    const char *pause;
    const char *halt;
};

ReplayMenuItems ItemsOf(ReplayMenu menu)
{
    return menu == ReplayMenu::Gps ? ReplayMenuItems{"mnuGPSReplay", "mnuGPSReplayPause", "mnuGPSReplayHalt"}
                                   : ReplayMenuItems{"mnuAISReplay", "mnuAISReplayPause", "mnuAISReplayHalt"};
}

// The AIS display items a replay of AIS data makes available.
const char *const kAisDisplayItems[] = {"mnuShowAISDetails", "mnuAISTargetList", "mnuShowHistorical",
                                        "mnuAISDisplayPredicted", "mnuAISShowHeadVect"};

void Enable(const char *name, bool enabled) { Chart().SetMenuEnabled(QLatin1String(name), enabled); }

void RemoveFileQuietly(const QString &path)
{
    // Missing, in use or a bad path: the replay starts with whatever is there.
    if (QFile::exists(path) && !QFile::remove(path))
        qCWarning(lcInstruments) << "Could not remove" << path;
}

// The replay stops where it is, at the end of the log or on a file it can no longer read: the
// boat stays at its last fix, the track and the AIS targets stay, and Pause and Halt stay
// enabled. From here on the caption follows the prediction time again.
void StopReplay(const QString &message)
{
    ChartServices &chart = Chart();
    chart.RefreshChart();
    chart.SetTimerEnabled(ChartTimer::ReplayTimer, false);
    chart.UpdateCaption();
    Messages::Show(message);
}

QString UnableToOpenText(const QString &path, const QString &why)
{
    return QStringLiteral("Unable to open %1: %2.").arg(path, why);
}

// A start that cannot go on leaves everything as it was, the clock running again.
void RefuseStart(const QString &message)
{
    ChartServices &chart = Chart();
    State().LogReplayOn = 0;
    chart.SetTimerEnabled(ChartTimer::ReplayTimer, false);
    // The start stopped the clock; without a replay nothing else would start it again.
    chart.SetTimerEnabled(ChartTimer::Timer1, true);
    Messages::Show(message);
}

void AppendReplayedPoint(ProgramState &state)
{
    try {
        TrackPoints().append(TrackPointFromTexts(state.GPSLat, state.GPSLon, state.GPSTimeText, state.GPSDateText,
                                                 state.GPSSpeed, state.GPSCourse));
    } catch (const OverflowError &) {
        qCWarning(lcInstruments) << "Replayed fix time or date out of range, no track point";
    }
}

} // namespace

LogReplayState &LogReplay()
{
    static LogReplayState replay;
    return replay;
}

int ReplayRepaintSpacing(int intervalMs)
{
    return int(RoundHalfEven(double(kRepaintEveryMs) / std::max(intervalMs, 1)));
}

void StartLogReplay(ReplayMenu menu, const QString &name)
{
    ProgramState &state = State();
    ChartServices &chart = Chart();
    const QString path = RecordingPath(name);
    if (path.isEmpty()) {
        RefuseStart(QStringLiteral("Unable to open the Log file for replaying"));
        return;
    }
    // A name that names no recording starts nothing: a replay that cannot read its first line
    // is no replay. A pipe or device under a recording's name is no recording either.
    QString why;
    if (QFile file(path); !OpenRegularFile(file, &why)) {
        RefuseStart(UnableToOpenText(path, why));
        return;
    }
    state.ReplayFilePath = path;
    state.LogReplayOn = -1;
    ClearGpsSourceTexts(state);

    const ReplayMenuItems items = ItemsOf(menu);
    Enable(items.halt, true);
    Enable(items.pause, true);
    Enable(items.replay, false);
    // Live GPS input waits for the halt: the replay drives the boat until then, finished or not.
    Enable("mnuGPSattach", false);
    if (menu == ReplayMenu::Gps) {
        const QString replayTrack = TracksFolder() + QStringLiteral("/replay.trk");
        RemoveFileQuietly(replayTrack);
        state.TrackFilePath = replayTrack;
        LogReplay().TickCount = 0;
    } else {
        Enable("mnuLogAIS", true);
        for (const char *item : kAisDisplayItems)
            Enable(item, true);
        ResetTrackPoints();
        ResetAISTargets();
        state.GPSNewFix = 0;
        state.TrackPlotOn = 0;
        chart.SetTimerEnabled(ChartTimer::Timer1, true);
    }
    LogReplay().Position = 0;
    chart.SetTimerEnabled(ChartTimer::ReplayTimer, true);
}

void ReplayTick(bool viewRestored)
{
    ProgramState &state = State();
    ChartServices &chart = Chart();
    LogReplayState &replay = LogReplay();

    QString line;
    {
        // The file is never held open between ticks, so it is looked at anew on each: a pipe
        // put in its place since is refused, not waited on.
        const QString &path = state.ReplayFilePath;
        QFile file(path);
        QString why;
        if (!OpenRegularFile(file, &why)) {
            StopReplay(UnableToOpenText(path, why));
            return;
        }
        RecordingLineReader reader(file);
        if (!file.seek(replay.Position) || !reader.Next(line)) {
            StopReplay(reader.Failed() ? QStringLiteral("Unable to read %1: %2.").arg(path, file.errorString())
                                       : QStringLiteral("End of Log file reached"));
            return;
        }
        replay.Position = file.pos();
    }
    const int spacing = ReplayRepaintSpacing(chart.TimerInterval(ChartTimer::ReplayTimer));

    state.GPSNewFix = 0;
    DispatchAISSentence(line);
    if (state.GPSNewFix == -1) {
        state.TrackPlotOn = -1;
        AppendReplayedPoint(state);
        if (Configuration().CentreOnGPS == -1 && viewRestored && state.GPSLat != 0) {
            state.RepaintEnabled = 0;
            chart.LocatePoint(state.GPSLat, state.GPSLon);
            state.RepaintEnabled = -1;
        }
    }

    replay.TickCount = int16_t(replay.TickCount + 1);
    if (replay.TickCount > spacing) {
        replay.TickCount = 0;
        chart.RefreshChart();
    }
}

QString WithoutRefusedReplayCharacters(QStringView text)
{
    static const QString kRefused = QStringLiteral("*`!£$%^&=#~;:@?/><,");
    QString kept;
    for (const QChar c : text) {
        if (!kRefused.contains(c))
            kept += c;
    }
    return kept;
}

QString ReplayNameAfterEdit(QStringView before, QStringView after, qsizetype *cursor)
{
    // What the two texts share at either end was there before the edit; the rest of `after` is
    // what the edit put in.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString inserted = WithoutRefusedReplayCharacters(after.mid(head, after.size() - head - tail));
    if (cursor)
        *cursor = head + inserted.size();
    return after.first(head).toString() + inserted + after.last(tail).toString();
}

void PauseLogReplay(ReplayMenu menu)
{
    ChartServices &chart = Chart();
    const QString pause = QLatin1String(ItemsOf(menu).pause);
    if (chart.TimerEnabled(ChartTimer::ReplayTimer)) {
        chart.SetTimerEnabled(ChartTimer::ReplayTimer, false);
        chart.SetMenuCaption(pause, QStringLiteral("Resume Log Replay"));
        chart.UpdateCaption();
    } else {
        chart.SetTimerEnabled(ChartTimer::ReplayTimer, true);
        chart.SetMenuCaption(pause, QStringLiteral("Pause Log Replay"));
    }
}

void HaltLogReplay(ReplayMenu menu)
{
    ProgramState &state = State();
    ChartServices &chart = Chart();
    chart.SetTimerEnabled(ChartTimer::ReplayTimer, false);
    state.LogReplayOn = 0;
    state.TrackPlotOn = 0;
    state.TrackFilePath.clear();

    const ReplayMenuItems items = ItemsOf(menu);
    Enable(items.replay, true);
    Enable(items.halt, false);
    Enable(items.pause, false);
    Enable("mnuShowAISDetails", false);
    if (state.GPSInputOn == 0)
        Enable("mnuGPSattach", true);
    if (menu == ReplayMenu::Gps) {
        Enable("mnuLogGPS", false);
    } else {
        Enable("mnuStopAISDataLog", true);
        Enable("mnuLogAIS", false);
        for (const char *item : kAisDisplayItems)
            Enable(item, false);
    }
    chart.SetMenuCaption(QLatin1String(items.pause), QStringLiteral("Pause Log Replay"));

    state.NMEALoggingOn = 0;
    chart.SetTimerEnabled(ChartTimer::Timer1, false);
    chart.SetTimerInterval(ChartTimer::Timer1, kClockInterval);
    chart.SetTimerEnabled(ChartTimer::Timer1, true);
    ResetAISTargets();
    EmptyPendingLogSentences();
    chart.UpdateCaption();
    chart.RefreshChart();
}

} // namespace velmora
