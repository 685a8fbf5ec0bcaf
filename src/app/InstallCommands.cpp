#include "InstallCommands.h"

#include "streams/StreamsCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the specification's subsystems.
    InstallStreamsCommands(chart);
}

} // namespace velmora
