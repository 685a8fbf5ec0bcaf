#include "wrecks/WreckWaypoint.h"

#include "routefiles/GpxWriter.h"

namespace velmora {

bool AppendWaypointToFile(const QString &path, const GpxWaypoint &waypoint, QString *error)
{
    GpxSet set;
    ResetGpxSet(set);
    const GpxReadResult read = ReadGpxFile(path, set);
    if (read.status == GpxReadStatus::Unreadable) {
        if (error)
            *error = GpxReadFailureText(path, read);
        return false;
    }
    FinishWaypointList(set.waypoints);
    QList<GpxWaypoint> waypoints = RealWaypoints(set.waypoints);
    waypoints << waypoint;
    return WriteGpxFile(path, WaypointGpxDocument(waypoints, set.routes), error);
}

} // namespace velmora
