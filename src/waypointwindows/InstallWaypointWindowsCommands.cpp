#include "waypointwindows/InstallWaypointWindowsCommands.h"

#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/ModalWindowOpener.h"
#include "waypointwindows/ChartWaypointWindows.h"
#include "waypointwindows/WaypointFileWindows.h"
#include "waypointwindows/frmCOGToWayExport.h"
#include "waypointwindows/frmDeleteFiles.h"
#include "waypointwindows/frmRouteWayPoints.h"
#include "waypointwindows/frmWayPointCopy.h"
#include "waypointwindows/frmWayPointEdit.h"

#include <QMainWindow>

namespace velmora {

void InstallWaypointWindowsCommands(QMainWindow &chart)
{
    RegisterModalWindow<frmLoadWay>(chart, "frmLoadWay");
    RegisterModalWindow<frmNewWay>(chart, "frmNewWay");
    RegisterModalWindow<frmWayPointEdit>(chart, "frmWayPointEdit");
    RegisterModalWindow<frmWayPointCopy>(chart, "frmWayPointCopy");
    RegisterModalWindow<frmWayFileLocate>(chart, "frmWayFileLocate");
    RegisterModalWindow<frmCOGToWayExport>(chart, "frmCOGToWayExport");
    RegisterModalWindow<frmdeleteWay>(chart, "frmdeleteWay");
    RegisterModalWindow<frmDeleteRoute>(chart, "frmDeleteRoute");
    RegisterModalWindow<frmRouteWayPoints>(chart, "frmRouteWayPoints");
    RegisterModalWindow<frmMouseInput>(chart, "frmMouseInput");
}

} // namespace velmora
