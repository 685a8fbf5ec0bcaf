#pragma once
// What the instruments set up before any input can arrive, shared by the main window's
// installation, the tests and the fuzz target.

namespace velmora {

// TrackPoints and TrackComments at their element 0, the recording queue empty with its
// once-flags clear.
void CreateInstrumentLists();

// The AIS dispatch's hooks: GPS sentences to the own-boat fix, the recording queue and its
// once-flags. (The projection ahead is the projected positions' own.)
void InstallAisInstrumentHooks();

} // namespace velmora
