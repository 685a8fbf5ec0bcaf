#pragma once
// Plugs the instruments into the main window: the serial layer, the poll and replay timers,
// the track drawn by the repaint pass, the hooks the AIS dispatch calls back through, the port
// release at shut-down, and the menu items the instruments own ("Track Plot &Off" and the
// replay items of the GPS and AIS menus).

class QMainWindow;

namespace velmora {

// Runs once before the main window's load step. Creates the track lists and the recording
// queue with their element 0, and installs the QSerialPort layer unless one is installed.
void InstallInstrumentsCommands(QMainWindow &chart);

// The handlers of the menu items, as the actions run them (the AIS menu's are reached only
// this way: the main window hides that menu).
void mnutrackoff_Click();
void ReplayStart_Click(QMainWindow &chart, bool aisMenu);

} // namespace velmora
