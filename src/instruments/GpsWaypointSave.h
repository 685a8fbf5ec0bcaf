#pragma once
// The GPS's active waypoint, as the details window shows it, saved into the chart's current
// waypoint file beside the waypoints already there.

#include <QString>
#include <optional>

namespace velmora {

// Degrees from a waypoint text "50°25.41N" / "001°18.11W": the first `degreeDigits` characters
// are the degrees, the number after "°" the minutes; negative with "S" or "W". Nothing for a
// text not in that form.
std::optional<double> WaypointTextDegrees(const QString &text, int degreeDigits);

// Adds the waypoint to the current waypoint file (made when there is none), keeping its
// waypoints and routes, their names and descriptions whole. False with the reason for the user: texts not in the form above, no
// usable waypoint file name, a file that cannot be read (it is left as it is) or written.
bool SaveGpsWaypoint(const QString &name, const QString &latText, const QString &lonText, QString *error);

} // namespace velmora
