#pragma once
// The route builder's work: its route list and waypoint list texts, the edits of the route it
// builds, the search and sort of a file's waypoints, and the opening of waypoint and route
// files for it. The window frmRouteWayPoints keeps the lists; these functions take them as
// parameters and return the new ones.
//
// Lists hold real points only: an empty route is an empty list, and a file's waypoint list has
// no trailing empty element. Indexes are counted from 0; -1 means nothing is selected. Files are
// read with their names and descriptions whole, so a route saved or made current keeps them; only
// the rows cut them to kGpxLongestText characters.

#include "records/GpxModel.h"
#include "records/RouteModel.h"

#include <QList>
#include <QString>

namespace velmora {

// What the route builder keeps from one opening to the next in a run.
struct RouteBuilderMemory {
    int SelectedRoutePoint = 0;  // the route point last clicked
    int LastFoundIndex = 0;      // the waypoint "Search Again" found last; -1 after a search that found none
    bool ExportAsDecimal = false; // the number form of the last text export
};
RouteBuilderMemory &RouteBuilderState();

// The route list's row of a point: "Bass:  (50.25.41N,001.18.11W)", the name trimmed. Every
// point has its row, so row k is point k.
QString RoutePointRowText(const GpxWaypoint &point);
// The waypoint list's detailed row after a sort: the name as stored, ": ", the description
// trimmed and the position.
QString WaypointDetailRowText(const GpxWaypoint &waypoint);

// Where "Add>" puts a waypoint while a route point is selected.
enum class AddPlace { End, After, Before };

// The route with the waypoint added: appended when no route point is selected (`selected`
// -1), otherwise at the end, after or before the selected point.
QList<GpxWaypoint> AddWaypointToRoute(const QList<GpxWaypoint> &route, int selected, const GpxWaypoint &waypoint,
                                      AddPlace place);
// The route without point `selected` (unchanged when it names no point).
QList<GpxWaypoint> RemoveRoutePoint(const QList<GpxWaypoint> &route, int selected);

// The route builder's typed point: the name box's text followed by 20 blanks (the lists and the
// writers trim them), the positions read from their boxes.
GpxWaypoint TypedRoutePoint(const QString &latText, const QString &lonText, const QString &name);
// True when the edit boxes hold a point: a name, and both positions in the position form.
bool CheckPointEntry(const QString &latText, const QString &lonText, const QString &name);

// The first waypoint from `from` on whose name (cut at NUL, trimmed) contains `text` regardless
// of case; a waypoint without a name never matches. -1 when none does. An empty text finds the
// first waypoint with a name.
int FindWaypointByName(const QList<GpxWaypoint> &waypoints, const QString &text, int from = 0);

// Sorts waypoints A to Z by name: the lower-case names compared by character code, waypoints
// with the same lower-case name keeping their order.
void SortWaypointsAtoZ(QList<GpxWaypoint> &waypoints);

// The current route's points for the route builder to show. A point without a name is named
// "Waypt" and its number ("Waypt1"), in the current route as well.
QList<GpxWaypoint> CurrentRoutePoints(QList<RouteLeg> &legs);

// The route of a route file: the points of its first route that has points.
struct RouteFileOpening {
    bool opened = false;
    QString error; // why nothing was opened, to show as it stands
    QList<GpxWaypoint> points;
};
RouteFileOpening OpenRouteFile(const QString &path);

} // namespace velmora
