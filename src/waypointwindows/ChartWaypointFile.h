#pragma once
// Choosing, creating and adding to the chart's waypoint file, and finding a waypoint of it.
//
// The chart's waypoint file is the one the settings name (WaypointFolder, WaypointFileName);
// ChartGpxSet holds what the chart draws of it. Every change here writes the file first and
// changes the settings or the chart's set only once the write has succeeded, so that what the
// program shows is always what the file holds.

#include "records/GpxModel.h"

#include <QList>
#include <QString>

namespace velmora {

// Why the chart's waypoint file was not changed; the window heads its message by it.
enum class WaypointFileFailure {
    None,
    Refused,          // an existing file that cannot be read, or a folder or name the settings cannot hold
    NotCreated,       // the new, empty file could not be written
    SettingsNotSaved, // the settings file could not be written
};

// The file chosen in the waypoint-file dialog becomes the chart's waypoint file: its name gets
// ".gpx" as its suffix unless it has it (WaypointFilePath's rule, so the file made is the file
// loaded), a file that does not exist yet is created empty, the folder and name are stored in
// the settings file (only those two fields: the rest of that file stays as it is), and the chart's waypoints
// are loaded from it. False with `error` set when an existing file cannot be read (the reader's
// message, naming the file), the file could not be made, or the folder or name cannot be kept
// in the settings (too long, or characters the settings file cannot hold); nothing has changed
// then, the settings included. `failure` tells which.
bool UseWaypointFile(const QString &chosenPath, QString *error, WaypointFileFailure *failure = nullptr);

// The name a new waypoint file gets from the typed text: the text before its first "." with
// ".gpx" appended ("Passage.old" gives "Passage.gpx"); empty when that is no plain file name.
QString NewWaypointFileName(const QString &typed);

// Creates the new, empty waypoint file of that name in the waypoint folder (replacing a file
// of that name), then stores the name as the chart's waypoint file in the settings file and in
// memory, and loads it. False with `error` when the file or the settings could not be written;
// a failed settings write leaves the settings as they were.
bool CreateNewWaypointFile(const QString &fileName, QString *error);

// Adds a waypoint to the chart's waypoint file: the file is read again, so that what another
// window saved there is kept, and rewritten with its waypoints, the new one last, and its
// routes, every text whole; then the chart's set becomes what the file now holds, long texts
// cut as a load cuts them. False with `error` (naming the
// file) when the file cannot be read, which is then left as it is, or could not be written;
// the chart's set is then unchanged.
bool AddChartWaypoint(const GpxWaypoint &waypoint, QString *error);

// The locate window's list: the waypoints of the chart's waypoint file, in file order, their
// names and descriptions as long as the windows show them (the file keeps them whole, and a long
// one is said so).
QList<GpxWaypoint> LocateWaypointList();
// Its row: the name and description as stored, and the position.
QString LocateRowText(const GpxWaypoint &waypoint);
// Sorts waypoints by name, by character code (capitals before small letters), waypoints of one
// name keeping their order.
void SortWaypointsByCode(QList<GpxWaypoint> &waypoints);

// The locate window's "Search Again" position, kept for the run (0 at the first opening, -1
// after a search that found nothing).
int &LocateLastFoundIndex();

} // namespace velmora
