/*
 * Hands the main window to each subsystem's installer once, in a fixed order, so each subsystem
 * can fill its hooks, register its windows and connect the menu items it owns. The installers run
 * one after another and return nothing, so nothing here checks whether any of them succeeded.
 */
#include "InstallCommands.h"

#include "ais/InstallAisCommands.h"
#include "instruments/InstallInstrumentsCommands.h"
#include "passage/InstallPassageCommands.h"
#include "polareditor/PolarEditorCommands.h"
#include "routefiles/InstallRouteFilesCommands.h"
#include "settings/SettingsCommands.h"
#include "streams/StreamsCommands.h"
#include "tidewindow/TideWindowCommands.h"
#include "waypointwindows/InstallWaypointWindowsCommands.h"
#include "wind/WindCommands.h"
#include "wrecks/InstallWrecksCommands.h"

#include <QMainWindow>

namespace velmora {

// Every installer receives the same window by reference.
void InstallSubsystemCommands(QMainWindow &chart)
{
    // One line per subsystem, in the order of the subsystems' numbers.
    InstallSettingsCommands(chart);
    InstallRouteFilesCommands(chart);
    InstallStreamsCommands(chart);
    InstallPassageCommands(chart);
    InstallInstrumentsCommands(chart);
    InstallAisCommands(chart);
    InstallWindCommands(chart);
    InstallWrecksCommands(chart);
    InstallTideWindowCommands(chart);
    InstallPolarEditorCommands(chart);
    InstallWaypointWindowsCommands(chart);
}

} // namespace velmora
