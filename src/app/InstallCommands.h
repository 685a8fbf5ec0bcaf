#pragma once
// Where every subsystem plugs into the main window: each fills its own hooks of
// ChartWindowServices() and registers its windows' openers (RegisterWindow) in its own
// Install<Subsystem>Commands. It connects a menu item (found by object name) only where the main
// window does not; its header says which. Each item thus has one owner and runs once.

class QMainWindow;

namespace velmora {

// Runs once, after the main window has built its menus and before its load step, so the hooks
// the load step calls are in place.
void InstallSubsystemCommands(QMainWindow &chart);

} // namespace velmora
