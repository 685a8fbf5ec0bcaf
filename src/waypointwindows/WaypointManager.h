#pragma once
// The waypoint manager's work on the waypoint file it has open: loading it, writing it after
// every change, the sort, the lines it prints and copies, the back-up copies of the waypoint
// folder, and the hand-overs of its add- and edit-waypoint dialogs.
//
// The manager edits a working set of its own (real waypoints, in list order) and keeps the
// routes of the open file beside it, so every rewrite of the file keeps them; both hold every
// name and description whole, however long, so a rewrite never cuts one. A change is
// written first and taken into the working set only when the file has been written, so the
// list never shows what the file does not hold.

#include "records/GpxModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace velmora {

struct WaypointManagerState {
    bool FileOpen = false;        // a file is open: the working set exists
    QList<GpxWaypoint> Waypoints; // the working set, in list order
    QList<GpxRoute> Routes;       // the open file's routes, written back with it
    QString FilePath;             // the open file; empty while none is open
    bool ChangesMade = false;     // Apply Changes since the file was opened
    int SelectedIndex = -1;       // the row Apply Changes and the sort select again
    bool IgnoreFileClicks = false; // while the back-up steps through the file list
};

enum class ManagerLoad {
    Loaded,     // the file's waypoints are the working set
    NoFile,     // a new file: the working set is empty, and the first change creates the file
    Unreadable, // reported; no file is open, so nothing can overwrite what could not be read
};

// Opens a file in the manager. As every load in the manager, it replaces the chart's set, which
// then holds the file as the chart shows it, long texts cut (the main window reloads its own
// file when the manager closes). `error` tells why an unreadable file was not opened.
ManagerLoad LoadWaypointGpx(WaypointManagerState &state, const QString &path, QString *error = nullptr);
// Leaves no file open.
void CloseManagerFile(WaypointManagerState &state);

// Writes `waypoints` and the routes to the open file (the waypoint files' form: coordinates
// in their shortest form, name, description and symbol always) and, once written, makes them
// the working set. False with `error` when no file is open or the file could not be written;
// the working set is then as it was.
bool SaveWaypointFile(WaypointManagerState &state, const QList<GpxWaypoint> &waypoints, QString *error = nullptr);

// The Save as copy: nine-decimal coordinates, texts trimmed, description and symbol only when
// not blank, then the routes.
QByteArray WriteWaypointGpx(const QList<GpxWaypoint> &waypoints, const QList<GpxRoute> &routes);

enum class WaypointSortKey { Name, Latitude, Longitude };
// The waypoints in a new order: by name lowest first (lower-case names compared by character
// code), or by latitude or longitude, lowest first when `lowestFirst`. Waypoints with equal
// keys keep their order.
QList<GpxWaypoint> SortedWaypoints(const QList<GpxWaypoint> &waypoints, WaypointSortKey key, bool lowestFirst);

// The printed line: name, description, latitude text, longitude text joined by ",".
QString ManagerPrintLine(const GpxWaypoint &waypoint);
// The clipboard line: name, latitude and longitude as decimals ("0.0000000", "." always),
// latitude and longitude texts, description, symbol, joined by ",".
QString ManagerCopyLine(const GpxWaypoint &waypoint);
// Every waypoint's clipboard line, each ended by CR LF.
QString ManagerCopyAllText(const QList<GpxWaypoint> &waypoints);

// Copies one file for the back-up: only a regular file, written through a temporary file in
// the target folder so a failure never leaves a half copy. False with `error` on failure.
bool BackupFile(const QString &source, const QString &destination, QString *error);

// The add-waypoint dialog's hand-over to the manager.
struct WaypointHandOver {
    GpxWaypoint NewWaypoint;
    int16_t WaypointAdded = 0; // -1 when NewWaypoint holds a waypoint the user confirmed
};
WaypointHandOver &AddedWaypoint();

// The edit-waypoint dialog's lines ("name,latitude,longitude,description,symbol") and the one
// it edits. The manager's Open File sets the list to one empty line.
QStringList &WaypointEditLines();
int &WaypointEditIndex();

// Field n (1 to 5) of a comma-separated line: 1 before the first comma, 2 to 4 between
// commas (empty when the line has too few), 5 after the fourth comma (after the last one when
// it has fewer); "!" for every field of a line without a comma.
QString CsvField(const QString &line, int n);

} // namespace velmora
