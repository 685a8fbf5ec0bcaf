/*
 * Registers the waypoint and route windows, ten of them, each under a window name, with an opener
 * that ModalOpener makes for the chart window. The main window asks for a window by these names.
 * Each name must match the registered text exactly, letter case included, as in "frmdeleteWay".
 */
#include "waypointwindows/InstallWaypointWindowsCommands.h"

#include "records/ChartWindowHooks.h"
#include "records/ModalWindowOpener.h"
#include "waypointwindows/ChartWaypointWindows.h"
#include "waypointwindows/frmCOGToWayExport.h"
#include "waypointwindows/frmDeleteFiles.h"
#include "waypointwindows/frmRouteWayPoints.h"
#include "waypointwindows/frmWayPointCopy.h"
#include "waypointwindows/frmWayPointEdit.h"
#include "waypointwindows/WaypointFileWindows.h"

#include <QMainWindow>

namespace velmora {

void InstallWaypointWindowsCommands(QMainWindow &chart)
{
    // Each registration pairs the name the main window uses with the window class it opens.
    RegisterWindow(QStringLiteral("frmLoadWay"), ModalOpener<frmLoadWay>(chart));
    RegisterWindow(QStringLiteral("frmNewWay"), ModalOpener<frmNewWay>(chart));
    RegisterWindow(QStringLiteral("frmWayPointEdit"), ModalOpener<frmWayPointEdit>(chart));
    RegisterWindow(QStringLiteral("frmWayPointCopy"), ModalOpener<frmWayPointCopy>(chart));
    RegisterWindow(QStringLiteral("frmWayFileLocate"), ModalOpener<frmWayFileLocate>(chart));
    RegisterWindow(QStringLiteral("frmCOGToWayExport"), ModalOpener<frmCOGToWayExport>(chart));
    RegisterWindow(QStringLiteral("frmdeleteWay"), ModalOpener<frmdeleteWay>(chart));
    RegisterWindow(QStringLiteral("frmDeleteRoute"), ModalOpener<frmDeleteRoute>(chart));
    RegisterWindow(QStringLiteral("frmRouteWayPoints"), ModalOpener<frmRouteWayPoints>(chart));
    RegisterWindow(QStringLiteral("frmMouseInput"), ModalOpener<frmMouseInput>(chart));
}

} // namespace velmora
