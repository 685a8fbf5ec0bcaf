/*
 * Holds the route builder's helpers. Each edit copies the list it is given and returns the new
 * list, so the window's list changes only when it stores the result. The builder's memory is one
 * function-local object that lasts for the run. Route files are loaded through LoadRouteFile and
 * their points are read from DialogGpxSet afterwards.
 */
#include "waypointwindows/RouteBuilder.h"

#include "core/PositionText.h"
#include "platform/FixedRecord.h"
#include "waypointwindows/WaypointManager.h"
#include "waypointwindows/WaypointTexts.h"

#include <QFileInfo>
#include <algorithm>

namespace velmora {

RouteBuilderMemory &RouteBuilderState()
{
    // Created on the first call and shared by every caller until the program ends.
    static RouteBuilderMemory memory;
    return memory;
}

QString RoutePointRowText(const GpxWaypoint &point)
{
    // The description is passed empty, so route rows show only the name and the position.
    return WaypointRowText(ListedText(point.name), QString(), point.lat, point.lon);
}

QString WaypointDetailRowText(const GpxWaypoint &waypoint)
{
    return WaypointRowText(ShownGpxText(waypoint.name), ShownGpxText(waypoint.desc.trimmed()), waypoint.lat,
                           waypoint.lon);
}

QList<GpxWaypoint> AddWaypointToRoute(const QList<GpxWaypoint> &route, int selected, const GpxWaypoint &waypoint,
                                      AddPlace place)
{
    QList<GpxWaypoint> result = route;
    // A selection outside the route falls back to appending. For example, with 3 points and
    // selected 5, the waypoint goes in at index 3.
    if (selected < 0 || selected >= route.size() || place == AddPlace::End)
        result.append(waypoint);
    else
        result.insert(place == AddPlace::After ? selected + 1 : selected, waypoint);
    return result;
}

QList<GpxWaypoint> RemoveRoutePoint(const QList<GpxWaypoint> &route, int selected)
{
    QList<GpxWaypoint> result = route;
    if (selected >= 0 && selected < result.size())
        result.removeAt(selected);
    return result;
}

GpxWaypoint TypedRoutePoint(const QString &latText, const QString &lonText, const QString &name)
{
    GpxWaypoint point;
    point.lat = ParseLatitudeText(latText.trimmed());
    point.lon = ParseLongitudeText(lonText.trimmed());
    // The name keeps the box's text untrimmed and gets 20 blanks added after it.
    point.name = name + QString(20, u' ');
    return point;
}

bool CheckPointEntry(const QString &latText, const QString &lonText, const QString &name)
{
    bool latFormed = false;
    bool lonFormed = false;
    // The parsed values are thrown away; only the well-formed flags decide the result.
    ParseLatitudeText(latText.trimmed(), &latFormed);
    ParseLongitudeText(lonText.trimmed(), &lonFormed);
    return latFormed && lonFormed && !name.trimmed().isEmpty();
}

int FindWaypointByName(const QList<GpxWaypoint> &waypoints, const QString &text, int from)
{
    // Both sides are upper-cased, so the match ignores case. An empty text is contained in any
    // non-empty name.
    const QString wanted = text.toUpper();
    // A negative start is treated as 0.
    for (int i = std::max(from, 0); i < waypoints.size(); ++i) {
        const QString name = CleanText(waypoints[i].name).toUpper();
        if (!name.isEmpty() && name.contains(wanted))
            return i;
    }
    return -1;
}

void SortWaypointsAtoZ(QList<GpxWaypoint> &waypoints)
{
    // The manager's name sort is this very order.
    waypoints = SortedWaypoints(waypoints, WaypointSortKey::Name, true);
}

QList<GpxWaypoint> CurrentRoutePoints(QList<RouteLeg> &legs)
{
    QList<GpxWaypoint> points;
    // Legs start at index 1, so leg i becomes list point i-1.
    for (qsizetype i = 1; i < legs.size(); ++i) {
        RouteLeg &leg = legs[i];
        if (CleanText(leg.StartName).isEmpty())
            leg.StartName = QStringLiteral("Waypt") + QString::number(i);
        points.append(GpxWaypoint{leg.StartLat, leg.StartLon, leg.StartName, {}, {}});
    }
    return points;
}

RouteFileOpening OpenRouteFile(const QString &path)
{
    RouteFileOpening opening;
    if (!QFileInfo(path).isFile()) {
        opening.error = QStringLiteral("There is no route file %1").arg(path);
        return opening;
    }
    const GpxReadResult result = LoadRouteFile(path, QFileInfo(path).completeBaseName(), GpxLongTexts::Keep);
    if (result.status == GpxReadStatus::Unreadable) {
        opening.error = GpxReadFailureText(path, result);
        return opening;
    }
    // Only the first route of the set is looked at. When it has no points the file does not open,
    // even though `opened` stays false and `points` stays empty.
    const GpxRoute &first = DialogGpxSet().routes.first();
    if (!first.HasPoints()) {
        opening.error = QStringLiteral("The file %1 holds no route with points").arg(path);
        return opening;
    }
    opening.opened = true;
    // Route points are indexed from 1; the copied points carry a name and a position only.
    for (int k = 1; k <= first.PointCount(); ++k) {
        const GpxRoutePoint &p = first.points[k];
        opening.points.append(GpxWaypoint{p.lat, p.lon, p.name, {}, {}});
    }
    return opening;
}

} // namespace velmora
