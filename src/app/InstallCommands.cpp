#include "InstallCommands.h"

#include "wind/WindCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the specification's subsystems.
    InstallWindCommands(chart);
}

} // namespace velmora
