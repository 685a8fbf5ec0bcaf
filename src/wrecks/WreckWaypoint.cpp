#include "wrecks/WreckWaypoint.h"

#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"

#include <QFile>
#include <QSaveFile>

namespace velmora {

namespace {

// The GPX reader and the safe save give their failure as text only. The device's own number is
// that of opening the file again as the failed step opened it; a file that opens failed later,
// in the reading of its content or in the writing.
QFileDevice::FileError ReadFailure(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QFileDevice::ReadError : file.error();
}

QFileDevice::FileError SaveFailure(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.error();
    file.cancelWriting();
    return QFileDevice::WriteError;
}

} // namespace

bool AppendWaypointToFile(const QString &path, const GpxWaypoint &waypoint, QString *error,
                          QFileDevice::FileError *fileError)
{
    GpxSet set;
    const GpxReadResult read = ReadWaypointFileForChange(path, set);
    if (read.status == GpxReadStatus::Unreadable) {
        if (error)
            *error = GpxReadFailureText(path, read);
        if (fileError)
            *fileError = ReadFailure(path);
        return false;
    }
    QList<GpxWaypoint> waypoints = RealWaypoints(set.waypoints);
    waypoints << waypoint;
    if (WriteGpxFile(path, WaypointGpxDocument(waypoints, set.routes), error))
        return true;
    if (fileError)
        *fileError = SaveFailure(path);
    return false;
}

} // namespace velmora
