#include "InstallCommands.h"

#include "ais/InstallAisCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the subsystems.
    InstallAisCommands(chart);
}

} // namespace velmora
