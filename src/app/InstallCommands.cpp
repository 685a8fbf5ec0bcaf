#include "InstallCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the specification's subsystems.
    Q_UNUSED(chart);
}

} // namespace velmora
