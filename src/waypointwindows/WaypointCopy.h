#pragma once
// The waypoint copy window's lists: waypoints of a source file copied, one by one or all at
// once, into a destination list that is saved as a waypoint file.
//
// Both lists hold real waypoints only and show every one of them, so row k is waypoint k
// wherever a waypoint lies. A destination opened from a file keeps that file's routes, which
// are written back with it. Both hold names and descriptions whole, however long, so that a
// save never cuts one; only the rows show them cut.

#include "records/GpxModel.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmora {

struct WaypointCopyLists {
    QList<GpxWaypoint> Source;
    QList<GpxWaypoint> Destination;
    QList<GpxRoute> DestinationRoutes; // the routes of an opened destination file
    bool DestinationChanged = false;   // an Add or a Modify Entry since the window opened
};

// The row of either list: name and description trimmed (and cut as a row shows them), and the
// position.
QString CopyRowText(const GpxWaypoint &waypoint);

// A waypoint Add All copies: one with a name.
bool IsCopyable(const GpxWaypoint &waypoint);

// Add: source row `row` appended to the destination (nothing when no row is selected); the
// destination counts as changed either way.
void AddSourceWaypoint(WaypointCopyLists &lists, int row);
// Add All: every copyable source waypoint appended, then only copyable waypoints kept.
void AddAllSourceWaypoints(WaypointCopyLists &lists);
// Remove: destination row `row` removed; returns the row to select afterwards (-1 none).
int RemoveDestinationWaypoint(WaypointCopyLists &lists, int row);

// Opens a destination file: its waypoints and routes, texts whole, become the destination.
void OpenDestination(WaypointCopyLists &lists, const QString &path);

// The destination as a waypoint file: every waypoint in the waypoint files' form, then the
// routes of an opened destination file.
QByteArray DestinationDocument(const WaypointCopyLists &lists);

} // namespace velmora
