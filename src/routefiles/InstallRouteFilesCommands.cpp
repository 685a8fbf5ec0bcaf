#include "routefiles/InstallRouteFilesCommands.h"

#include "mainwindow/ChartWindowModel.h"
#include "routefiles/GoogleEarthWindows.h"
#include "routefiles/RoutePointsExport.h"
#include "routefiles/frmCompoundExport.h"
#include "routefiles/frmConvertToGPX.h"
#include "routefiles/frmRouteLoad.h"
#include "routefiles/frmRouteSave.h"
#include "routefiles/frmWaySave.h"

#include <QAction>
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

void InstallRouteFilesCommands(QMainWindow &chart)
{
    // The main window makes its own checks first (a route to save) and redraws afterwards.
    Register<frmRouteSave>(chart, "frmRouteSave");
    Register<frmRouteLoad>(chart, "frmRouteLoad");
    Register<frmWaySave>(chart, "frmWaySave");
    Register<frmCompoundExport>(chart, "frmCompoundExport");
    Register<frmGoogleRouteExport>(chart, "frmGoogleRouteExport");
    Register<frmGoogleTrackSelect>(chart, "frmGoogleTrackSelect");
    Register<frmGoogleWayPtExport>(chart, "frmGoogleWayPtExport");
    Register<frmConvertWayToGPX>(chart, "frmConvertWayToGPX");
    Register<frmConvertRouteToGPX>(chart, "frmConvertRouteToGPX");
    if (QAction *item = chart.findChild<QAction *>(QStringLiteral("mnuRouteExport")))
        QObject::connect(item, &QAction::triggered, &chart, [&chart] { ExportRoutePointsAsWaypoints(&chart); });
}

} // namespace velmora
