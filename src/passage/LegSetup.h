#pragma once
// What the two leg set-up windows do to the shared route state: waypoint lists read from GPX or
// older ".way" files, a chosen waypoint as the leg's start or destination, the GPS fix as the
// start, the first leg's bearing and still-water duration, and their one stored switch.
//
// Picking a start or destination changes the working leg, the chart's laid points 1 and 2, the
// first points of the route (in the course-over-ground window) and the chart's route list at
// once, not on Calculate.

#include "passage/PassageRecords.h"
#include "records/GpxModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velmora {

// The waypoints of a GPX file, in file order; nothing after a message when the file is missing
// or cannot be read.
std::optional<QList<GpxWaypoint>> ReadGpxWaypointList(const QString &path);
// The waypoints of an older ".way" file; nothing after a message when it cannot be read, is cut
// short or holds a position off the globe.
std::optional<QList<GpxWaypoint>> ReadWayWaypointList(const QString &path);

// "name", TAB, ": description (50.25.41N,001.18.11W)": an item of the GPX waypoint list.
QString GpxWaypointItem(const GpxWaypoint &waypoint);
// "name", one or two TABs (two for names shorter than 9 characters), " : 50.25.41N,001.18.11W":
// an item of a ".way" file's list.
QString WayWaypointItem(const GpxWaypoint &waypoint);
// "50.25.41N,001.18.11W : name": an item of the current waypoint file's list.
QString CurrentWaypointItem(const GpxWaypoint &waypoint);

// The bearing (whole degrees, "000") and the duration at the speed ("HH:MM") between two
// positions; no duration for a speed that is not above 0.
struct BearingAndDuration {
    QString Bearing;
    std::optional<QString> Duration;
};
BearingAndDuration LegBearingAndDuration(float startLat, float startLon, float destLat, float destLon, float speed);

// How a window that changes the route refreshes the chart's route list: shown, emptied, filled.
void RefreshChartRouteList();

// The waypoint becomes the start: of the working leg, of laid point 1 and, with `withRoute`, of
// route point 1 (made when the route has none). The route list follows when the working leg has
// a destination.
void UseWaypointForStart(PassageRecords &records, const GpxWaypoint &waypoint, bool withRoute);
// The waypoint becomes the destination: of the working leg, of laid point 2 and, with
// `withRoute`, of route point 2 (the route grown to two points) and leg 1's destination and
// speed (`speedText`, knots).
void UseWaypointForDest(PassageRecords &records, const GpxWaypoint &waypoint, bool withRoute, const QString &speedText);

// "Copy GPS to Start": the live fix becomes the start of the working leg, of laid point 1 and,
// with `withRoute`, of route point 1 as "GPS Position". The window's GPS boxes are not read:
// they hold what the fix was when the window opened, "No data" before the first one. "No GPS
// fix" while there is none (false).
bool CopyGpsFixToStart(PassageRecords &records, bool withRoute);

// The destination boxes of the leg set-up window that is open, which the single-waypoint
// upload window reads when its send button is pressed; unset while none is open.
struct DestinationBoxes {
    QString Lat;
    QString Lon;
};
std::function<DestinationBoxes()> &LegSetupDestination();

// The set-up windows' "Show Wind Options": stored in the configuration file and in memory.
// False after a message when the file could not be written.
bool SaveConfigSettings(ConfigurationRecord &config, bool showWindOptions);

} // namespace velmora
