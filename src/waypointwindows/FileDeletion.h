#pragma once
// What the file-deletion windows show of a GPX file before it is deleted.

#include <QString>
#include <QStringList>

namespace velmora {

// The rows of a waypoint file's waypoints: "name: description (position)", in file order. Names
// and descriptions are shown to kGpxLongestText characters; a file with longer ones is said to
// keep them whole.
QStringList WaypointFileRows(const QString &path);
// The rows of a route file: each route's name (an unnamed route takes the file's name without
// its suffix), followed by the rows of its points, cut as the waypoint rows are.
QStringList RouteFileRows(const QString &path);

// A file name without its own suffix ("a.b.gpx" gives "a.b"); the whole name when it has none.
QString WithoutSuffix(const QString &fileName);

} // namespace velmora
