#include "InstallCommands.h"

#include "tidewindow/TideWindowCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the specification's subsystems.
    InstallTideWindowCommands(chart);
}

} // namespace velmora
