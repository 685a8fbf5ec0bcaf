#pragma once
// The chart's current waypoint file: the GPX file named by the waypoint folder and file name of
// the configuration, loaded into ChartGpxSet for drawing, and rewritten when the user deletes a
// waypoint on the chart.
//
// Other windows (and other programs) may save over that file while the chart shows it, so a
// change that rewrites it starts from the file as it is now, never from ChartGpxSet, and keeps
// the names and descriptions whole that the chart shows cut; a file that cannot be read is never
// rewritten, since its waypoints and routes would be lost.

#include "records/GpxModel.h"

#include <QString>

namespace velmora {

struct ConfigurationRecord;

// The folder text followed by the file name (each cut at its first NUL and trimmed). A name
// whose own suffix is not "gpx" has it replaced by ".gpx" (an old "trip.way" loads trip.gpx);
// a name without one gets ".gpx". A name such as "my.solent.gpx" stays whole, so loading and
// deleting use the same file.
QString WaypointFilePath(const QString &folder, const QString &name);
// The configured waypoint file; empty when WaypointFileName is not a plain file name, which
// could reach outside the waypoint folder.
QString CurrentWaypointFilePath(const ConfigurationRecord &config);

// Resets ChartGpxSet and the spare list, then reads the file into ChartGpxSet for showing (long
// texts cut, and said to be whole in the file) and finishes the waypoint list. No file leaves the empty set, as does a
// file that cannot be read (the result says why).
GpxReadResult LoadChartWaypointGpx(const QString &path);

// Loads the configured waypoint file. A file that cannot be read, or a configured name that is
// not a plain file name ("52 = Bad file name or number"), is reported as "Error trying to load
// waypoints" and what is wrong; the chart then shows no waypoints.
void LoadWaypointFile();

// Reads the file again for a change that rewrites it: `set` gets its waypoints (followed by the
// empty element) and routes, every name and description whole. No file gives the empty set,
// which is no error; an unreadable file leaves the empty set and says why.
GpxReadResult ReadWaypointFileForChange(const QString &path, GpxSet &set);

// The waypoints the chart shows (ChartGpxSet, without its empty element) for a copy: each with
// the names and descriptions its load cut, whole again from the configured file as it is now
// where that file still holds the waypoint (WithWholeTexts). A waypoint the file no longer
// holds, or a file that cannot be read, leaves the waypoint as the chart shows it.
QList<GpxWaypoint> ChartWaypointsForCopy();

enum class WaypointDeletion {
    Deleted,
    NoneNear,    // no waypoint within the distance: the file is left as it is
    NoFile,      // the file is gone: nothing is written
    WriteFailed, // the file could not be rewritten; it is as it was
    Unreadable,  // the file cannot be read: it is left as it is
};

// Rewrites the file without the waypoint of `set` nearest the position, when that one lies
// within `maxDistance` nautical miles and the file exists (ties go to the earlier waypoint). The file keeps the
// set's other waypoints, in order, and its routes; it is rewritten through a temporary file.
// The set itself is not changed: the caller reloads it.
WaypointDeletion DeleteWaypointAt(const QString &path, const GpxSet &set, float lat, float lon, float maxDistance,
                                  QString *error = nullptr);

// The chart's deletion: the configured file as it is now, within the search circle of the
// configuration (the distance within which the chart picks a waypoint). A file that cannot be
// read, with its name, and one that cannot be rewritten, with the reason, are reported.
WaypointDeletion DeleteWaypointAt(float lat, float lon);

} // namespace velmora
