#pragma once
// The course over ground of the last passage calculation as waypoints: an editable list of
// named positions, one per line ("50.25.41N, 001.18.11W, WAY00001"), and the GPX waypoint file
// made from it.

#include "records/CalculationRecords.h"
#include "records/GpxModel.h"
#include "records/RouteModel.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmora {

// The list: the route's first point as "STARTWPT", every third course-over-ground point from
// the one after the start as "WAY00001", "WAY00002" ..., and the route's last point as
// "ENDWAYPT", each line ended by CR LF. Empty before the first calculation (no result lines).
// The steps run to the last calculation step, and never past the last course-over-ground point.
QString BuildCogList(const QList<RouteLeg> &legs, const QList<CogPoint> &track, const QList<StreamStep> &steps,
                     const QStringList &resultText);

// The waypoints of a list as the user left it (any line ends). A line of 22 characters or fewer,
// one without two commas, one with an empty name, or one whose position lies outside the globe
// is passed over. The fields are the text before the first comma (latitude), between the first
// two (longitude) and after the second (name), each trimmed; positions are read as position
// texts.
QList<GpxWaypoint> ParseCogList(const QString &list);

// The GPX waypoint file of those waypoints: nine-decimal coordinates, the name and an empty
// description.
QByteArray CogGpxDocument(const QList<GpxWaypoint> &waypoints);

} // namespace velmora
