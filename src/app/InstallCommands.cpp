#include "InstallCommands.h"

#include "routefiles/InstallRouteFilesCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the specification's subsystems.
    InstallRouteFilesCommands(chart);
}

} // namespace velmora
