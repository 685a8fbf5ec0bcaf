#include "waypointwindows/InstallWaypointWindowsCommands.h"

#include "mainwindow/ChartWindowModel.h"
#include "waypointwindows/ChartWaypointWindows.h"
#include "waypointwindows/WaypointFileWindows.h"
#include "waypointwindows/frmCOGToWayExport.h"
#include "waypointwindows/frmDeleteFiles.h"
#include "waypointwindows/frmRouteWayPoints.h"
#include "waypointwindows/frmWayPointCopy.h"
#include "waypointwindows/frmWayPointEdit.h"

#include <QMainWindow>

namespace velmora {

namespace {

template <typename Window>
void Register(QMainWindow &chart, const char *name)
{
    ChartWindowServices().OpenWindow[QLatin1String(name)] = [&chart] {
        Window window(&chart);
        window.exec();
    };
}

} // namespace

void InstallWaypointWindowsCommands(QMainWindow &chart)
{
    Register<frmLoadWay>(chart, "frmLoadWay");
    Register<frmNewWay>(chart, "frmNewWay");
    Register<frmWayPointEdit>(chart, "frmWayPointEdit");
    Register<frmWayPointCopy>(chart, "frmWayPointCopy");
    Register<frmWayFileLocate>(chart, "frmWayFileLocate");
    Register<frmCOGToWayExport>(chart, "frmCOGToWayExport");
    Register<frmdeleteWay>(chart, "frmdeleteWay");
    Register<frmDeleteRoute>(chart, "frmDeleteRoute");
    Register<frmRouteWayPoints>(chart, "frmRouteWayPoints");
    Register<frmMouseInput>(chart, "frmMouseInput");
}

} // namespace velmora
