/*
 * Turns GPS and AIS input on and off from the menus and keeps ProgramState's flags, the menu items
 * and the chart's timers in step with the ports being read. Enabling runs the port set-up window
 * through InstrumentSwitches() and opens the input's port with ProbeAndOpen. Only when that open
 * works is the input marked on and CommsTimer started. Disabling clears the flags and restarts
 * Timer1 once no input is left. Flags are set to -1 for on and 0 for off, and any nonzero value
 * reads as on. LoadRecordingTrack keeps a function-local record of the recordings it appended to
 * TrackPoints, so enabling twice with the same recording does not add its points twice.
 */
#include "instruments/InputSwitching.h"

#include "ais/AisTargetTable.h"
#include "core/ChartServices.h"
#include "instruments/GpsSentences.h"
#include "instruments/InstrumentsLog.h"
#include "instruments/MarshallComms.h"
#include "instruments/PortSetup.h"
#include "instruments/Serial.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackArrays.h"
#include "instruments/TrackFiles.h"
#include "platform/Messages.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QStringList>

namespace velmora {

namespace {

// Queue size handed to SioReset for both directions before each open.
constexpr int kProbeQueue = 1024;
constexpr int kAisTestBaudCode = 7; // 38400 baud, what AIS receivers send at
// Timer1's interval, set again when GPS that came through the AIS port goes off with it.
constexpr int kClockIntervalMs = 1000;

// Any nonzero value counts as on, so a stored 1 reads the same as -1.
bool On(int16_t flag) { return flag != 0; }

// Picks the wording of ShowPortMissing.
enum class Input { Gps, Ais };

// Closes the port whatever held it, then opens it at the baud code: true when it opened.
bool ProbeAndOpen(int port, int baudCode)
{
    SioReset(port, kProbeQueue, kProbeQueue);
    SioDone(port);
    // Only a result of exactly 1 counts as opened; any other code is a failure.
    return OpenCommPort(int16_t(port), int16_t(baudCode)) == 1;
}

// The other input, left on, gets its port back; nothing is shown when that fails, as the user
// asked for this input, not that one.
void ReopenLiveInput(int port, int baudCode)
{
    // Ports are numbered from 0 here and from 1 for the user, so port 0 is logged as 1, as
    // ShowPortMissing also shows it.
    if (!ProbeAndOpen(port, baudCode))
        qCWarning(lcInstruments) << "the port of the input left on could not be opened again:" << port + 1;
}

// The GPS and AIS messages differ only in the input named and the menu pointed to: "Configure GPS"
// for the GPS, "Configure GPS/AIS" for the AIS.
void ShowPortMissing(Input input, int port)
{
    const bool gps = input == Input::Gps;
    Messages::Show(QStringLiteral("The Comm Port ") + QString::number(port + 1) +
                   (gps ? QStringLiteral(" requested for the GPS does not exist or is in use.")
                        : QStringLiteral(" requested for the AIS does not exist or is in use.")) +
                   QStringLiteral("\r\n") +
                   (gps ? QStringLiteral("Use the Configure GPS menu to see what available ports are on this PC.")
                        : QStringLiteral("Use the Configure GPS/AIS menu to see what available ports are on this PC.")));
}

// Sets every named item to the same state; the names are the actions' Latin-1 object names.
void EnableItems(std::initializer_list<const char *> names, bool enabled)
{
    for (const char *name : names)
        Chart().SetMenuEnabled(QLatin1String(name), enabled);
}

// Start and stop items of a menu pair as the recording flag says.
void SetRecordingItems(RecordingMenu menu, bool recording)
{
    // Exactly one item of the pair is left enabled: Stop while recording, Start otherwise.
    const bool gps = menu == RecordingMenu::Gps;
    Chart().SetMenuEnabled(gps ? QStringLiteral("mnuStopGPSDataLog") : QStringLiteral("mnuStopAISDataLog"), recording);
    Chart().SetMenuEnabled(gps ? QStringLiteral("mnuLogGPS") : QStringLiteral("mnuLogAIS"), !recording);
}

// GPS on disables the replay and monitor items and enables the fix items; GPS off does the
// reverse, except GPS Enable. The replay pause and halt items go off either way, and the recording
// pair follows NMEALoggingOn only while GPS is on.
void SetGpsMenus(bool on)
{
    const ProgramState &state = State();
    EnableItems({"mnuGPSReplay", "mnuCommsMonitor"}, !on);
    // A replay keeps GPS Enable off until its halt.
    Chart().SetMenuEnabled(QStringLiteral("mnuGPSattach"), !on && !On(state.LogReplayOn));
    EnableItems({"mnuPosGpsDisconnect", "mnuGPSCentre", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay"}, on);
    EnableItems({"mnuGPSReplayPause", "mnuGPSReplayHalt"}, false);
    Chart().SetMenuEnabled(QStringLiteral("mnuLogGPS"), on && !On(state.NMEALoggingOn));
    Chart().SetMenuEnabled(QStringLiteral("mnuStopGPSDataLog"), on && On(state.NMEALoggingOn));
}

// The AIS view and disable items follow the input, and Enable and Replay do the opposite. With AIS
// off, both recording items go off whatever NMEALoggingOn holds.
void SetAisMenus(bool on)
{
    EnableItems({"mnuAISDisable", "mnuAISTargetList", "mnuShowAISDetails", "mnuShowHistorical",
                 "mnuAISDisplayPredicted", "mnuAISShowHeadVect"},
                on);
    EnableItems({"mnuAISEnable", "mnuAISReplay"}, !on);
    if (on)
        SetRecordingItems(RecordingMenu::Ais, On(State().NMEALoggingOn));
    else
        EnableItems({"mnuLogAIS", "mnuStopAISDataLog"}, false);
}

// The fix as before any sentence: no position, no texts.
void ClearGpsFix(ProgramState &state)
{
    // A GPSLat of 0 is what DrawinFuturePos reads as no fix, so clearing it also stops the
    // projected positions being drawn.
    ClearGpsFixTexts(state);
    state.GPSLat = 0;
    state.GPSLon = 0;
}

// What a load added to TrackPoints: the recordings loaded since, and the list's first point
// and size then, which change only when the list is emptied and refilled.
struct LoadedRecordings {
    QStringList Paths;
    TrackPointRecord FirstPoint;
    qsizetype SizeAfter = 0;
};
// A single record kept for the program's life, built on first use.
LoadedRecordings &Loaded()
{
    static LoadedRecordings loaded;
    return loaded;
}

// The record counts only while TrackPoints still looks as the last load left it. Example: a load
// that leaves 120 points stores SizeAfter 120; after 30 live fixes the list holds 150 ≥ 120 with
// element 1 unchanged, so the record stands. Once the list is emptied back to one element, 1 < 120
// and the record is stale. A SizeAfter of 0 or 1 never counts.
bool LoadedStillHeld()
{
    const LoadedRecordings &loaded = Loaded();
    const QList<TrackPointRecord> &track = TrackPoints();
    return loaded.SizeAfter > 1 && track.size() >= loaded.SizeAfter && track.at(1) == loaded.FirstPoint;
}

// HeadingVector leaves the switch and reaches the final return, which also catches any value
// outside the enum.
int16_t &DisplaySetting(ConfigurationRecord &config, AisDisplaySwitch which)
{
    switch (which) {
    case AisDisplaySwitch::Details: return config.ShowAISDetails;
    case AisDisplaySwitch::Historical: return config.ShowAISHistoricalTrack;
    case AisDisplaySwitch::Predicted: return config.ShowAISPredictedTrack;
    case AisDisplaySwitch::HeadingVector: break;
    }
    return config.ShowAISHeadingVector;
}

// Same mapping as DisplaySetting, onto the target's own flags.
int16_t &DisplayFlag(AISTargetRecord &target, AisDisplaySwitch which)
{
    switch (which) {
    case AisDisplaySwitch::Details: return target.ShowDetails;
    case AisDisplaySwitch::Historical: return target.ShowHistory;
    case AisDisplaySwitch::Predicted: return target.ShowPredicted;
    case AisDisplaySwitch::HeadingVector: break;
    }
    return target.ShowHeadingVector;
}

} // namespace

// One set of hooks for the program. The members stay empty until InstallInstrumentSwitches fills
// them, and the handlers treat an empty hook as a cancelled window, since PortSetupOutcome{} has
// FileNameAccepted false.
InstrumentSwitchHooks &InstrumentSwitches()
{
    static InstrumentSwitchHooks hooks;
    return hooks;
}

// An empty path from RecordingPath never counts as loaded, so such a name is always loaded again.
bool RecordingAlreadyLoaded(const QString &name)
{
    const QString path = RecordingPath(name);
    return !path.isEmpty() && LoadedStillHeld() && Loaded().Paths.contains(path);
}

void LoadRecordingTrack(const QString &name)
{
    if (!RecordingAlreadyLoaded(name)) {
        LoadedRecordings &loaded = Loaded();
        // A stale record is wiped first, so the paths of a list that was emptied are forgotten
        // before this load is added.
        if (!LoadedStillHeld())
            loaded = {};
        LoadTrackFile(name);
        const QList<TrackPointRecord> &track = TrackPoints();
        // The record is filled only when the load leaves more than one element. Paths build up
        // while the list is held, and SizeAfter moves to the newest size.
        if (track.size() > 1) {
            loaded.Paths.append(RecordingPath(name));
            loaded.FirstPoint = track.at(1);
            loaded.SizeAfter = track.size();
        }
    }
    // Comments are loaded even when the track itself is skipped.
    LoadTrackComments(name);
}

void mnuGPSattach_Click()
{
    // A replay drives the boat and the track; a live fix beside it would make a second source.
    // The item is disabled from the replay's start to its halt; this stops the other ways in.
    if (On(State().LogReplayOn))
        return;
    const InstrumentSwitchHooks &hooks = InstrumentSwitches();
    // Without a hook this is a cancel, but the port is still probed below.
    const PortSetupOutcome outcome = hooks.RunGpsLog ? hooks.RunGpsLog() : PortSetupOutcome{};
    const ConfigurationRecord &config = Configuration();
    ProgramState &state = State();
    const int port = config.GPSPort;

    // The port is tested even when the window was cancelled: the user learns at once that the
    // receiver is not there.
    if (!ProbeAndOpen(port, config.GPSBaudCode)) {
        SioDone(port);
        state.GPSPortOpen = 0;
        ShowPortMissing(Input::Gps, port);
        return;
    }
    // After a cancel the port is released and only the Start item of the GPS pair stays enabled.
    if (!outcome.FileNameAccepted) {
        // Nothing will read it: a port left open would be held from every other program.
        SioDone(port);
        SetRecordingItems(RecordingMenu::Gps, false);
        Chart().RefreshChart();
        return;
    }

    // The accepted name becomes the NMEA log path, and its recording is put on the track before
    // the port is handed to the poll.
    state.NMEALogFilePath = outcome.FileName;
    LoadRecordingTrack(state.NMEALogFilePath);
    SetRecordingItems(RecordingMenu::Gps, On(state.NMEALoggingOn));
    // Both recording pairs follow the one shared NMEALoggingOn flag.
    SetRecordingItems(RecordingMenu::Ais, On(state.NMEALoggingOn));

    // The port is opened afresh before the poll gets it. A failure here leaves the log path and
    // the loaded track in place, with GPS input still off.
    if (!ProbeAndOpen(port, config.GPSBaudCode)) {
        SioDone(port);
        state.GPSPortOpen = 0;
        ShowPortMissing(Input::Gps, port);
        Chart().RefreshChart();
        return;
    }
    // When AIS is on and its port is no longer open, it is opened again at the AIS baud code.
    if (On(state.AISInputOn) && !SerialPorts().IsOpen(config.AISPort))
        ReopenLiveInput(config.AISPort, config.AISBaudCode);
    // The receiver of the last enable, on a port since changed, is read no more: its port is
    // not held from other programs.
    const int16_t previous = SerialPoll().GpsPort;
    // A negative GpsPort is treated as no earlier port. The AIS port in use is never released
    // here, even when GPS read it before.
    if (previous >= 0 && previous != port && !(On(state.AISInputOn) && previous == config.AISPort))
        SioDone(previous);
    // From here the poll reads this port; GpsTypeOfText turns the configured type text into the
    // code the poll takes.
    SetGpsInputPort(int16_t(port), config.GPSBaudCode, int16_t(GpsTypeOfText(config.GPSType.text())));

    Chart().SetGpsDetailsVisible(true);
    state.GPSPortOpen = -1;
    // Timer1 stops while CommsTimer runs. The disable handlers restart it once no input is left.
    Chart().SetTimerEnabled(ChartTimer::Timer1, false);
    if (hooks.SetGpsDetailsLoaded)
        hooks.SetGpsDetailsLoaded(true);
    SetGpsMenus(true);
    state.HistoricalPlotMode = 0;
    state.GPSInputOn = -1;
    ClearGpsSourceTexts(state);
    state.TrackPlotOn = -1;
    Chart().SetMenuChecked(QStringLiteral("mnuGPSCentre"), On(config.CentreOnGPS));
    // Button 4 now shows the picture for switching GPS off.
    Chart().SetSettingsButtonPicture(4, QStringLiteral("\\res\\configdisgps.bmp"));
    Chart().SetTimerEnabled(ChartTimer::CommsTimer, true);
    Chart().RefreshChart();
}

// Only the flags, timers, menus and windows change here; the port is left as it is.
void mnuPosGpsDisconnect_Click()
{
    ProgramState &state = State();
    state.GPSPortOpen = 0;
    state.GPSInputOn = 0;
    // With AIS still on, CommsTimer keeps polling for it and Timer1 stays off.
    if (!On(state.AISInputOn)) {
        Chart().SetTimerEnabled(ChartTimer::CommsTimer, false);
        Chart().SetTimerEnabled(ChartTimer::Timer1, true);
    }
    if (InstrumentSwitches().SetGpsDetailsLoaded)
        InstrumentSwitches().SetGpsDetailsLoaded(false);
    Chart().SetGpsLabelText(QString());
    SetGpsMenus(false);
    state.HistoricalPlotMode = 0;
    Chart().SetGpsDetailsVisible(false);
    Chart().SetSettingsButtonPicture(4, QStringLiteral("\\res\\configengps.bmp"));
    Chart().RefreshChart();
}

void mnuGPSCentre_Click()
{
    ConfigurationRecord &config = Configuration();
    // Toggles between -1 and 0; any value other than -1, 1 included, becomes -1.
    const int16_t centre = config.CentreOnGPS == -1 ? 0 : -1;
    config.CentreOnGPS = centre;
    QString error;
    // The in-memory setting has already changed, so the tick and the behaviour follow it even when
    // saving fails.
    if (!SaveConfigurationCopy(State().AppDataFolder, config, [centre](ConfigurationRecord &r) { r.CentreOnGPS = centre; },
                               &error))
        Messages::Show(QStringLiteral("Error ") + error);
    Chart().SetMenuChecked(QStringLiteral("mnuGPSCentre"), On(config.CentreOnGPS));
    Chart().RefreshChart();
}

void mnuAISEnable_Click()
{
    const InstrumentSwitchHooks &hooks = InstrumentSwitches();
    // Without a hook this counts as a cancel, and nothing else is changed.
    const PortSetupOutcome outcome = hooks.RunAisLog ? hooks.RunAisLog() : PortSetupOutcome{};
    if (!outcome.FileNameAccepted) {
        Messages::Show(QStringLiteral("AIS connection cancelled."));
        return;
    }
    const ConfigurationRecord &config = Configuration();
    ProgramState &state = State();
    // The details window and the log path are set before the port checks, so they stay set when a
    // check fails.
    Chart().SetGpsDetailsVisible(true);
    state.NMEALogFilePath = outcome.FileName;

    const int port = config.AISPort;
    // A negative port means none is configured.
    if (port < 0) {
        Messages::Show(QStringLiteral("The Comm Port requested for the AIS does not exist.\r\n"
                                      "Use the Configure GPS/AIS menu to see what available ports are on this PC."));
        return;
    }
    // The port must first open at 38400 baud before it is opened at the configured rate.
    if (!ProbeAndOpen(port, kAisTestBaudCode)) {
        SioDone(port);
        ShowPortMissing(Input::Ais, port);
        return;
    }
    // The port is opened again at the rate the settings give; the poll must not read it unless
    // that worked.
    if (!ProbeAndOpen(port, config.AISBaudCode)) {
        SioDone(port);
        ShowPortMissing(Input::Ais, port);
        return;
    }
    // AIS counts as on only after both opens worked.
    state.AISInputOn = -1;
    // GPS is reopened on the port the poll reads, not on the one the settings name.
    if (On(state.GPSInputOn) && !SerialPorts().IsOpen(GpsInputPort()))
        ReopenLiveInput(GpsInputPort(), GpsInputBaudCode());

    // 0 means separate ports: only AIS starts, the poll phase restarts at 0 and button 5 changes.
    // Otherwise GPS also arrives on the AIS port, so GPS input goes on and the recording is put on
    // the track.
    if (config.GPSViaAISPort == 0) {
        state.AISPortOpen = -1;
        SetAisMenus(true);
        SetRecordingItems(RecordingMenu::Gps, On(state.NMEALoggingOn));
        state.PollPhase = 0;
        Chart().SetSettingsButtonPicture(5, QStringLiteral("\\res\\confdisais.bmp"));
        Chart().SetTimerEnabled(ChartTimer::CommsTimer, true);
        return;
    }
    state.HistoricalPlotMode = 0;
    state.AISPortOpen = -1;
    state.GPSInputOn = -1;
    ClearGpsSourceTexts(state);
    SetAisMenus(true);
    state.TrackPlotOn = -1;
    LoadRecordingTrack(state.NMEALogFilePath);
    Chart().SetSettingsButtonPicture(6, QStringLiteral("\\res\\configdisaisgps.bmp"));
    Chart().SetTimerEnabled(ChartTimer::CommsTimer, true);
}

void mnuAISDisable_Click()
{
    if (Messages::Ask(QStringLiteral("Disable AIS link?"), MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;
    const ConfigurationRecord &config = Configuration();
    ProgramState &state = State();
    // The AIS port is released in both modes, before any flag is checked.
    SioDone(config.AISPort);
    Chart().SetGpsDetailsVisible(false);
    state.AISPortOpen = 0;
    SetAisMenus(false);
    Chart().SetSettingsButtonPicture(5, QStringLiteral("\\res\\configenais.bmp"));
    // GPS that came through the AIS port goes off with it: the track is dropped, the fix is
    // cleared, and Timer1 is reset to a one-second interval.
    if (config.GPSViaAISPort == -1 && On(state.AISInputOn)) {
        state.GPSInputOn = 0;
        state.TrackPlotOn = 0;
        state.TrackFilePath.clear();
        ClearGpsFix(state);
        EnableItems({"mnugpscomment", "mnuGPSCentre"}, false);
        Chart().SetSettingsButtonPicture(6, QStringLiteral("\\res\\configenaisgps.bmp"));
        Chart().SetTimerEnabled(ChartTimer::Timer1, false);
        Chart().SetTimerInterval(ChartTimer::Timer1, kClockIntervalMs);
        Chart().SetTimerEnabled(ChartTimer::Timer1, true);
    }
    // Checked after the branch above, which may have just turned GPS off. CommsTimer keeps running
    // only for a GPS on its own port.
    if (!On(state.GPSInputOn))
        Chart().SetTimerEnabled(ChartTimer::CommsTimer, false);
    state.AISInputOn = 0;
    if (!On(state.GPSInputOn))
        Chart().SetTimerEnabled(ChartTimer::Timer1, true);
}

void StartRecording_Click(RecordingMenu menu)
{
    const InstrumentSwitchHooks &hooks = InstrumentSwitches();
    // Each menu opens its own input's set-up window, but both write the same log flag and path.
    const auto &run = menu == RecordingMenu::Gps ? hooks.RunGpsLog : hooks.RunAisLog;
    const PortSetupOutcome outcome = run ? run() : PortSetupOutcome{};
    // An accepted but empty file name counts as a cancel.
    if (!outcome.FileNameAccepted || outcome.FileName.isEmpty()) {
        SetRecordingItems(menu, false);
        return;
    }
    ProgramState &state = State();
    state.NMEALoggingOn = -1;
    state.NMEALogFilePath = outcome.FileName;
    SetRecordingItems(menu, true);
}

void StopRecording_Click(RecordingMenu menu)
{
    // The flag is shared, but only this menu's pair is updated, so the other menu's items keep
    // their state.
    State().NMEALoggingOn = 0;
    SetRecordingItems(menu, false);
    Messages::Show(QStringLiteral("Data logging stopped"));
}

QString AisDisplaySwitchItem(AisDisplaySwitch which)
{
    // HeadingVector and any value outside the enum fall through to the last name.
    switch (which) {
    case AisDisplaySwitch::Details: return QStringLiteral("mnuShowAISDetails");
    case AisDisplaySwitch::Historical: return QStringLiteral("mnuShowHistorical");
    case AisDisplaySwitch::Predicted: return QStringLiteral("mnuAISDisplayPredicted");
    case AisDisplaySwitch::HeadingVector: break;
    }
    return QStringLiteral("mnuAISShowHeadVect");
}

void AisDisplaySwitch_Click(AisDisplaySwitch which)
{
    const QString item = AisDisplaySwitchItem(which);
    // The tick decides, not the stored setting: the two differ from start-up on.
    const bool ticked = Chart().MenuChecked(item);
    // Example: a ticked item gives 0, its tick is cleared, and 0 goes to the setting and to every
    // target.
    const int16_t value = ticked ? 0 : -1;
    Chart().SetMenuChecked(item, !ticked);
    QString error;
    if (!SaveConfigurationReread(State().AppDataFolder, Configuration(),
                                 [which, value](ConfigurationRecord &config) { DisplaySetting(config, which) = value; },
                                 &error))
        Messages::Show(QStringLiteral("Error ") + error);
    // The targets are updated even when saving failed.
    for (AISTargetRecord &target : AISTargets())
        DisplayFlag(target, which) = value;
    Chart().RefreshChart();
}

bool ReleaseInstrumentsForMonitor()
{
    if (Messages::Ask(QStringLiteral("This action will release any instruments you have connected to the PC and will "
                                     "enable you to analyse the PC Comm Ports\r\nDo you wish to continue?"),
                      MessageButtons::OkCancel) != MessageAnswer::Ok)
        return false;
    const ConfigurationRecord &config = Configuration();
    ProgramState &state = State();

    // The port the poll reads is released, whatever port the settings name.
    SioDone(GpsInputPort());
    state.GPSInputOn = 0;
    state.TrackFilePath.clear();
    state.TrackPlotOn = 0;
    ClearGpsFixTexts(state);
    EnableItems({"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay", "mnuGPSCentre"}, false);
    // GPS Enable stays off while a replay runs.
    EnableItems({"mnuGPSattach"}, !On(state.LogReplayOn));

    SioDone(config.AISPort);
    state.AISPortOpen = 0;
    EnableItems({"mnuAISEnable", "mnuAISReplay"}, true);
    EnableItems({"mnuAISDisable", "mnuAISTargetList", "mnuShowAISDetails", "mnuShowHistorical",
                 "mnuAISDisplayPredicted", "mnuAISShowHeadVect", "mnuStopAISDataLog", "mnuLogAIS"},
                false);
    if (config.GPSViaAISPort == -1 && On(state.AISInputOn)) {
        // The GPS sentences came through the AIS port: that fix is gone with it.
        ClearGpsFix(state);
        EnableItems({"mnugpscomment", "mnuGPSCentre"}, false);
    }
    state.AISInputOn = 0;
    // Timer1 is stopped and not restarted here; the caller opens the diagnostic window next.
    Chart().SetTimerEnabled(ChartTimer::Timer1, false);
    return true;
}

} // namespace velmora
