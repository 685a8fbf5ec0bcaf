#pragma once
// Plugs the instruments into the main window: the serial layer, the poll and replay timers,
// the track drawn by the repaint pass, the hooks the AIS dispatch calls back through, the port
// release at shut-down, and the menu items the main window leaves to the instruments: the GPS
// menu's items but "Waypoints from &Route File" (the main window opens that window by name), the
// AIS menu's but "&Show AIS Target List" and "Decode Type 21" (the AIS subsystem's), "&Manual
// Entry", "Track Plot &Off", "Instruments (GPS, AIS && Yeoman)" and "Comms Ports Diagnostics".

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
