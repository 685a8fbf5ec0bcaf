#pragma once
// The route and waypoint file windows the main window's commands open, registered by window
// name.

class QMainWindow;

namespace velmora {

void InstallRouteFilesCommands(QMainWindow &chart);

} // namespace velmora
