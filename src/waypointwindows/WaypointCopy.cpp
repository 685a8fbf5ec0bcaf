/*
 * Works on the copy window's lists. Source waypoints are copied into the destination list, and the
 * destination can be replaced by a file's waypoints. The routes read with that file are kept so
 * that writing the destination puts them back beside the waypoints.
 */
#include "waypointwindows/WaypointCopy.h"

#include "routefiles/GpxWriter.h"
#include "waypointwindows/WaypointTexts.h"

#include <algorithm>

namespace velmora {

QString CopyRowText(const GpxWaypoint &waypoint)
{
    return WaypointRowText(ListedText(waypoint.name), ListedText(waypoint.desc), waypoint.lat, waypoint.lon);
}

bool IsCopyable(const GpxWaypoint &waypoint) { return !CleanText(waypoint.name).isEmpty(); }

void AddSourceWaypoint(WaypointCopyLists &lists, int row)
{
    if (row >= 0 && row < lists.Source.size())
        lists.Destination.append(lists.Source[row]);
    // The destination is marked changed even when the row names no source waypoint.
    lists.DestinationChanged = true;
}

void AddAllSourceWaypoints(WaypointCopyLists &lists)
{
    for (const GpxWaypoint &w : lists.Source)
        lists.Destination.append(w);
    // Nameless waypoints are dropped from the whole destination after the append, including any
    // that were already there.
    lists.Destination.removeIf([](const GpxWaypoint &w) { return !IsCopyable(w); });
}

int RemoveDestinationWaypoint(WaypointCopyLists &lists, int row)
{
    if (row < 0 || row >= lists.Destination.size())
        return -1;
    lists.Destination.removeAt(row);
    // The selection stays on the same row, or moves to the new last row. For example, removing row
    // 2 of 3 gives 1; removing the only row gives -1.
    return lists.Destination.isEmpty() ? -1 : std::min<int>(row, int(lists.Destination.size()) - 1);
}

void OpenDestination(WaypointCopyLists &lists, const QString &path)
{
    lists.Destination = LoadFileWaypoints(path, GpxLongTexts::Keep);
    // The routes are taken from the shared dialog set right after the load.
    lists.DestinationRoutes = DialogGpxSet().routes;
}

QByteArray DestinationDocument(const WaypointCopyLists &lists)
{
    return WaypointGpxDocument(lists.Destination, lists.DestinationRoutes);
}

} // namespace velmora
