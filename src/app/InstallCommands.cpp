#include "InstallCommands.h"

#include "settings/SettingsCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the specification's subsystems.
    InstallSettingsCommands(chart);
}

} // namespace velmora
