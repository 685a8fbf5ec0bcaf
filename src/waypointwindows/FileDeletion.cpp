/*
 * Turns a GPX file into text rows for the deletion windows. Route rows are read from the shared
 * DialogGpxSet that LoadRouteFile fills, so the load has to come before that set is read.
 */
#include "waypointwindows/FileDeletion.h"

#include "records/GpxModel.h"
#include "waypointwindows/WaypointTexts.h"

#include <QFileInfo>

namespace velmora {

namespace {

QString PointRow(const GpxWaypoint &w) { return WaypointRowText(w.name, w.desc.trimmed(), w.lat, w.lon); }

} // namespace

QStringList WaypointFileRows(const QString &path)
{
    QStringList rows;
    for (const GpxWaypoint &w : LoadFileWaypoints(path, GpxLongTexts::Show))
        rows.append(PointRow(w));
    return rows;
}

QStringList RouteFileRows(const QString &path)
{
    const GpxReadResult result = LoadRouteFile(path, QFileInfo(path).completeBaseName(), GpxLongTexts::Show);
    // An unreadable file is only logged; rows are still listed from the dialog set.
    if (result.status == GpxReadStatus::Unreadable)
        qCWarning(lcWaypointWindows) << "route file not listed:" << path << result.error;
    QStringList rows;
    for (const GpxRoute &route : DialogGpxSet().routes) {
        if (!route.HasPoints())
            continue;
        rows.append(route.name);
        // Route points are indexed from 1 to PointCount, and each point row follows its route's
        // name row.
        for (int k = 1; k <= route.PointCount(); ++k)
            rows.append(PointRow(route.points[k]));
    }
    return rows;
}

QString WithoutSuffix(const QString &fileName) { return QFileInfo(fileName).completeBaseName(); }

} // namespace velmora
