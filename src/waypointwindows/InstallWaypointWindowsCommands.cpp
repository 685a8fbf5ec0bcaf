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
