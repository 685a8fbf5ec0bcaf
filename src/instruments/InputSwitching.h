#pragma once
// Switching GPS and AIS input on and off, the GPS-centred switch, the start and stop items of
// NMEA recording, the AIS display switches, and the release of both inputs before the ports
// are diagnosed. The handlers run on the user-interface thread from the menus and the
// toolbar; the windows they show are reached through InstrumentSwitches(), so tests can stand
// in for the user.
//
// The port set-up windows close only what they opened, so a live input keeps its port across
// them; enabling opens the port it will read, tests that it opened, and says so when it did
// not. GPS input reads that port until the next enable, whatever port the settings name
// meanwhile; GPS Enable is refused from a log replay's start to its halt.

#include <QString>
#include <functional>

namespace velmora {

// What a port set-up window left when it closed.
struct PortSetupOutcome {
    bool FileNameAccepted = false;
    QString FileName; // the name box's text
};

struct InstrumentSwitchHooks {
    // Show frmGPSLog or frmAISLog modally and report how they closed.
    std::function<PortSetupOutcome()> RunGpsLog;
    std::function<PortSetupOutcome()> RunAisLog;
    // Loads the GPS details window hidden, or unloads it.
    std::function<void(bool loaded)> SetGpsDetailsLoaded;
};
InstrumentSwitchHooks &InstrumentSwitches();

// "GPS &Enable", "GPS &Disable", "GPS &Find Position on Chart".
void mnuGPSattach_Click();
void mnuPosGpsDisconnect_Click();
void mnuGPSCentre_Click();

// "AIS Enable", "AIS Disable" (both modes: separate ports and GPS on the AIS port).
void mnuAISEnable_Click();
void mnuAISDisable_Click();

// The recording items of the GPS and AIS menus.
enum class RecordingMenu { Gps, Ais };
void StartRecording_Click(RecordingMenu menu);
void StopRecording_Click(RecordingMenu menu);

// The four AIS display switches.
enum class AisDisplaySwitch { Details, Historical, Predicted, HeadingVector };
QString AisDisplaySwitchItem(AisDisplaySwitch which); // "mnuShowAISDetails", ...
void AisDisplaySwitch_Click(AisDisplaySwitch which);

// "Comms Ports Diagnostics": asks, then switches both inputs off, releases their ports and
// stops the clock. False when the user cancelled (nothing changed).
bool ReleaseInstrumentsForMonitor();

// Whether a recording was loaded into TrackPoints since they were last emptied: loading it again
// would append its points a second time.
bool RecordingAlreadyLoaded(const QString &name);
// Loads the recording's track (unless RecordingAlreadyLoaded) and its comments.
void LoadRecordingTrack(const QString &name);

} // namespace velmora
