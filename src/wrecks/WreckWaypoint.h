#pragma once
// A wreck added to the chart's waypoint file.

#include "records/GpxModel.h"

#include <QFileDevice>
#include <QString>

namespace velmora {

// Adds the waypoint after the waypoints of the GPX file at `path` and writes the file anew,
// through a temporary file, keeping its waypoints and its routes with every name and
// description whole; a missing file is made with the one waypoint. A file that is there but
// cannot be read is left as it is (its waypoints would be lost otherwise): false, with the
// reason in `error` and the file's failure number in `fileError` (a file that opens but holds no
// readable GPX counts as a ReadError).
bool AppendWaypointToFile(const QString &path, const GpxWaypoint &waypoint, QString *error = nullptr,
                          QFileDevice::FileError *fileError = nullptr);

} // namespace velmora
