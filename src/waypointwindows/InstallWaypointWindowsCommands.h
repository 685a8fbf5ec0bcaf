#pragma once
// Connects the waypoint and route windows to the main window: registers their openers by
// window name, and connects no menu item. The main window makes its own checks before it asks for one and its own steps
// after (redraw, status bar, the located position, the reloaded waypoint file).

class QMainWindow;

namespace velmora {

void InstallWaypointWindowsCommands(QMainWindow &chart);

} // namespace velmora
