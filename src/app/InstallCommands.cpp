#include "InstallCommands.h"

#include "wrecks/InstallWrecksCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the specification's subsystems.
    InstallWrecksCommands(chart);
}

} // namespace velmora
