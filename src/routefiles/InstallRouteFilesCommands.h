#pragma once
// The route and waypoint file windows the main window's commands open, registered by window
// name, and the Route menu's export of the route's points as waypoints, which this subsystem
// owns wholly.

class QMainWindow;

namespace velmora {

void InstallRouteFilesCommands(QMainWindow &chart);

} // namespace velmora
