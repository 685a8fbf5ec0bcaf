#pragma once
// Route > Export Route Points as Waypoints: the current route's points, named as the route save
// window lists them, written as a waypoint file that the user names in the waypoint folder.

class QWidget;

namespace velmora {

// Fewer than two route points: the route save's "Nothing to save." message and nothing else.
// An existing file is replaced only after "File exist - Overwrite?" is answered Yes; a failed
// write says so and leaves any old file as it was.
void ExportRoutePointsAsWaypoints(QWidget *parent);

} // namespace velmora
