#pragma once
// Replaying a recorded NMEA log as if its sentences were arriving: one line per tick of the
// main window's ReplayTimer, through the same dispatch as live AIS input, so RMC lines move
// the boat and grow the track and "!AIVDM" lines fill the AIS target table. Started, paused
// and halted from the GPS menu and from the (hidden) AIS menu, which differ only in the menu
// items and the state they touch.
//
// States: idle (LogReplayOn clear), running (set, ReplayTimer on), paused (set, timer off,
// pause item "Resume Log Replay"), finished (set, timer off after the end of the file). Only a
// halt returns to idle. Live GPS input and a replay never run at once: "GPS &Enable" is disabled
// from the start to the halt, and the GPS replay item is disabled while GPS input is on.

#include <QString>
#include <cstdint>

namespace velmora {

enum class ReplayMenu { Gps, Ais };

struct LogReplayState {
    qint64 Position = 0;       // byte offset of the next line in the file
    int16_t TickCount = 0;     // ticks since the last repaint request
};

LogReplayState &LogReplay();

// Ticks between two repaint requests minus one: 500 ms / the interval, halves to even (40 ms
// gives 12, so every 13th tick repaints).
int ReplayRepaintSpacing(int intervalMs);

// A start the replay window accepted with `name` (a recording of the Tracks folder, without
// extension). A name that is not a bare file name fails the start: "Unable to open the Log
// file for replaying"; a file that cannot be opened fails it with "Unable to open <file>:
// <reason>.", and so does a pipe, device or socket under that name ("it is not a file"), which
// is never waited on. Either way nothing starts and the clock timer runs again.
void StartLogReplay(ReplayMenu menu, const QString &name);

// One line: read at the kept position, dispatched, the track grown on a new fix, the chart
// centred on it when the settings ask and `viewRestored` (the main window has restored its
// view), the chart repainted every spacing + 1 ticks. At the end of the file the timer stops
// and "End of Log file reached" is shown, once; a file that can no longer be opened or read
// (a pipe put in its place among them) stops it the same way with "Unable to open <file>:
// <reason>." or "Unable to read …". The
// caption is rewritten as the timer stops: it follows the prediction time whenever the replay
// timer is off (finished, paused, halted).
void ReplayTick(bool viewRestored);

void PauseLogReplay(ReplayMenu menu);

// The replay window's name box: the characters it refuses ("*", "`", "!", "£", "$", "%", "^",
// "&", "=", "#", "~", ";", ":", "@", "?", "/", ">", "<", ",") taken out of a typed or pasted
// text. A "." is taken: recordings are named "Passage.2024" as often as not.
QString WithoutRefusedReplayCharacters(QStringView text);
// The name box after an edit that turned `before` into `after`: the characters the edit put in
// (typed, pasted or dropped) without those refused; what the box held before stays as it was,
// so a name clicked in the list keeps every character whatever is typed next. `cursor` gets the
// position just after what the edit put in.
QString ReplayNameAfterEdit(QStringView before, QStringView after, qsizetype *cursor = nullptr);
void HaltLogReplay(ReplayMenu menu);

} // namespace velmora
