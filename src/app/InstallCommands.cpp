#include "InstallCommands.h"

#include "ais/InstallAisCommands.h"
#include "instruments/InstallInstrumentsCommands.h"
#include "settings/SettingsCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the subsystems' numbers.
    InstallSettingsCommands(chart);
    InstallInstrumentsCommands(chart);
    InstallAisCommands(chart);
}

} // namespace velmora
