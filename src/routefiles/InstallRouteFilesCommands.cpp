/*
 * Connects the route-file windows to the main window's commands. Each window class is registered
 * under its class name with an opener that shows it modally over chart. The Route menu's action
 * for exporting route points as waypoints is connected directly. The action is looked up by object
 * name, so the menu must already exist when this runs.
 */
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
    RegisterWindow(QStringLiteral("frmRouteSave"), ModalOpener<frmRouteSave>(chart));
    RegisterWindow(QStringLiteral("frmRouteLoad"), ModalOpener<frmRouteLoad>(chart));
    RegisterWindow(QStringLiteral("frmWaySave"), ModalOpener<frmWaySave>(chart));
    RegisterWindow(QStringLiteral("frmCompoundExport"), ModalOpener<frmCompoundExport>(chart));
    RegisterWindow(QStringLiteral("frmGoogleRouteExport"), ModalOpener<frmGoogleRouteExport>(chart));
    RegisterWindow(QStringLiteral("frmGoogleTrackSelect"), ModalOpener<frmGoogleTrackSelect>(chart));
    RegisterWindow(QStringLiteral("frmGoogleWayPtExport"), ModalOpener<frmGoogleWayPtExport>(chart));
    RegisterWindow(QStringLiteral("frmConvertWayToGPX"), ModalOpener<frmConvertWayToGPX>(chart));
    RegisterWindow(QStringLiteral("frmConvertRouteToGPX"), ModalOpener<frmConvertRouteToGPX>(chart));
    // When no action named mnuRouteExport is found, nothing is connected. Using chart as the
    // connection context drops the connection when chart is destroyed, so the by-reference capture
    // never outlives it.
    if (QAction *item = chart.findChild<QAction *>(QStringLiteral("mnuRouteExport")))
        QObject::connect(item, &QAction::triggered, &chart, [&chart] { ExportRoutePointsAsWaypoints(&chart); });
}

} // namespace velmora
