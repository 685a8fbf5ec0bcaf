#include "routefiles/InstallRouteFilesCommands.h"

#include "mainwindow/ChartWindowModel.h"
#include "routefiles/frmRouteSave.h"

#include <QMainWindow>

namespace velmora {

void InstallRouteFilesCommands(QMainWindow &chart)
{
    // The main window checks there is a route to save before it asks for the window.
    ChartWindowServices().OpenWindow[QStringLiteral("frmRouteSave")] = [&chart] {
        frmRouteSave window(&chart);
        window.exec();
    };
}

} // namespace velmora
