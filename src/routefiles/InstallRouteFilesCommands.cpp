#include "routefiles/InstallRouteFilesCommands.h"

#include "records/ChartWindowHooks.h"
#include "records/ModalWindowOpener.h"
#include "routefiles/frmCompoundExport.h"
#include "routefiles/frmConvertToGPX.h"
#include "routefiles/frmRouteLoad.h"
#include "routefiles/frmRouteSave.h"
#include "routefiles/frmWaySave.h"
#include "routefiles/GoogleEarthWindows.h"
#include "routefiles/RoutePointsExport.h"

#include <QAction>
#include <QMainWindow>

namespace velmora {

void InstallRouteFilesCommands(QMainWindow &chart)
{
    // The main window makes its own checks first (a route to save) and redraws afterwards.
    RegisterModalWindow<frmRouteSave>(chart, "frmRouteSave");
    RegisterModalWindow<frmRouteLoad>(chart, "frmRouteLoad");
    RegisterModalWindow<frmWaySave>(chart, "frmWaySave");
    RegisterModalWindow<frmCompoundExport>(chart, "frmCompoundExport");
    RegisterModalWindow<frmGoogleRouteExport>(chart, "frmGoogleRouteExport");
    RegisterModalWindow<frmGoogleTrackSelect>(chart, "frmGoogleTrackSelect");
    RegisterModalWindow<frmGoogleWayPtExport>(chart, "frmGoogleWayPtExport");
    RegisterModalWindow<frmConvertWayToGPX>(chart, "frmConvertWayToGPX");
    RegisterModalWindow<frmConvertRouteToGPX>(chart, "frmConvertRouteToGPX");
    if (QAction *item = chart.findChild<QAction *>(QStringLiteral("mnuRouteExport")))
        QObject::connect(item, &QAction::triggered, &chart, [&chart] { ExportRoutePointsAsWaypoints(&chart); });
}

} // namespace velmora
