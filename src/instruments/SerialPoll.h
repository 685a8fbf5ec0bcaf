#pragma once
// The serial poll, the tick of the main window's CommsTimer while GPS or AIS input is on. Each
// tick reads one port (GPS and AIS take turns) and takes everything it received since its last
// turn, keeps the prediction time on the present (the clock timer idles meanwhile), records
// the track, computes the closest approach of every AIS target, redraws now and then and runs
// the NMEA recording on its schedule.
//
// Tick count (ProgramState::CommsTickCount): the refresh comes when it passes 20, so every 21
// ticks (about 15.75 s); the time update, with the track point of a good fix, on the tick after
// it, and on every tick until the poll has appended its first point.
//
// GPS input reads the port it opened at its last enable, at that enable's rate, until the next
// enable: a port chosen meanwhile in a settings window is taken up there, as those windows say,
// and the receiver in use is not dropped for a port nobody opened.
//
// A port that fails while it is read (a receiver unplugged) has what arrived handled, is closed
// and the user is told once; input stays on and the poll opens the port again on its turns
// until it is back.

#include <QDateTime>
#include <cstdint>

namespace velmora {

// Bytes one turn takes from a port at most: far above what 1.5 s bring at 115200 baud.
inline constexpr int kPollBiteLimit = 65536;

struct SerialPollState {
    int16_t FirstPointFlag = 0; // -1 once the poll has appended a track point; never cleared
    bool GpsPortLost = false;   // the GPS port failed under input: reopened on its turns
    bool AisPortLost = false;
    bool Running = false;       // a tick is under way
    int16_t GpsPort = -1;       // the port GPS input opened at its last enable; -1: none yet
    int16_t GpsBaudCode = 0;    // and its baud-rate code
    int16_t GpsType = 0;        // and the receiver type chosen for it, 1 to 7; 0: not known
};

// The poll's state of the run; it keeps its values while input is off.
SerialPollState &SerialPoll();

// GPS input's port, its baud-rate code and receiver type: those of the last enable, or the
// settings' before any enable.
int16_t GpsInputPort();
int16_t GpsInputBaudCode();
int16_t GpsInputType();
// What an enable opened: the port GPS input reads from now on, with the receiver type chosen
// for it (0 when not known: the settings' type is shown).
void SetGpsInputPort(int16_t port, int16_t baudCode, int16_t typeCode = 0);
// GPS input is on and reads a port of its own (not the AIS port): that port, its baud code and
// type are the ones in force until the next enable, whatever the settings name meanwhile.
bool GpsInputReadsItsPort();

// One tick at the clock time `now`.
void SerialPollTick(const QDateTime &now);

} // namespace velmora
