/*
 * Exports the current route's points as a GPX waypoint file. It checks that the route has at least
 * two points, asks for a file name in the waypoint folder, adds the gpx extension, confirms any
 * overwrite and then writes the document.
 */
#include "routefiles/RoutePointsExport.h"

#include "core/Navigation.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "records/RouteModel.h"
#include "records/UserFilesFolder.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"

#include <QFileInfo>

namespace velmora {

void ExportRoutePointsAsWaypoints(QWidget *parent)
{
    const QList<RouteLeg> &legs = RouteLegs();
    if (RoutePointCount(legs) < 2) {
        Messages::Show(QStringLiteral("Nothing to save.\r\nCreate a route before saving."));
        return;
    }
    const SaveFileRequest request{QStringLiteral("Export Route Points as Waypoints"),
                                  UserFilesFolder(QStringLiteral("Waypoints")), QString(),
                                  QStringLiteral("GPX file (*.gpx)")};
    const std::optional<QString> chosen = FileDialogs::GetSaveFileName(parent, request);
    // A cancelled dialog or a blank file name ends here quietly, with no message.
    if (!chosen || QFileInfo(*chosen).fileName().trimmed().isEmpty())
        return;
    const QString path = GpxPathFromChosen(*chosen);
    // The check runs on the path after the extension is added, so picking "plan" asks about
    // "plan.gpx".
    if (FileExists(path)
        && Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    QString error;
    if (!WriteGpxFile(path, WaypointGpxDocument(RoutePointList(legs)), &error))
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + u'\n' + error);
}

} // namespace velmora
