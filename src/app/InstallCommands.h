#pragma once
// Where every subsystem plugs into the main window: each fills its own hooks of
// ChartWindowServices(), registers its windows' openers and connects the menu items it owns
// wholly (found by object name), in its own Install<Subsystem>Commands.

class QMainWindow;

namespace velmora {

// Runs once, after the main window has built its menus and before its load step, so the hooks
// the load step calls are in place.
void InstallSubsystemCommands(QMainWindow &chart);

} // namespace velmora
