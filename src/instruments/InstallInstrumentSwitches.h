#pragma once
// The instruments' switches and windows on the main window: GPS and AIS input, recording, the
// GPS settings, details, comment and set-up windows, the AIS display switches and the ports'
// diagnostic window.

class QMainWindow;

namespace velmora {

void InstallInstrumentSwitches(QMainWindow &chart);

} // namespace velmora
