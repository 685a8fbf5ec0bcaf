/*
 * Builds the editable course-over-ground waypoint list from the route legs and the calculated
 * track, reads the edited list back into waypoints, and writes those waypoints as a GPX document.
 * Data runs from BuildCogList to the user's edit, then through ParseCogList to CogGpxDocument.
 * Route legs are indexed from 1 here, so legs[1] is the route's first point.
 */
#include "waypointwindows/CogWaypoints.h"

#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "routefiles/GpxWriter.h"
#include "waypointwindows/WaypointTexts.h"

#include <algorithm>

namespace velmora {

namespace {

QString ListLine(float lat, float lon, const QString &name)
{
    // The ", " separators written here are the commas ParseCogList splits on when the list comes
    // back.
    return LatitudeToText(lat) + QStringLiteral(", ") + LongitudeToText(lon) + QStringLiteral(", ") + name
           + QStringLiteral("\r\n");
}

} // namespace

QString BuildCogList(const QList<RouteLeg> &legs, const QList<CogPoint> &track, const QList<StreamStep> &steps,
                     const QStringList &resultText)
{
    const int points = RoutePointCount(legs);
    // One result line or none counts as no calculation yet, and so does a route without points;
    // both give an empty list.
    if (resultText.size() - 1 <= 0 || points < 1)
        return {};
    QString list = ListLine(legs[1].StartLat, legs[1].StartLon, QStringLiteral("STARTWPT"));
    // Only indexes that both the steps and the track have are used. For example, 10 steps and 8
    // track points give last 7, so i runs 1, 4, 7 and makes WAY00001 to WAY00003.
    const qsizetype last = std::min(steps.size(), track.size()) - 1;
    int number = 0;
    for (qsizetype i = 1; i <= last; i += 3)
        list += ListLine(track[i].Lat, track[i].Lon, QStringLiteral("WAY") + FormatWhole(++number, 5));
    // RoutePointCount is used as the index of the route's last leg, so this line is the route's
    // end.
    list += ListLine(legs[points].StartLat, legs[points].StartLon, QStringLiteral("ENDWAYPT"));
    return list;
}

QList<GpxWaypoint> ParseCogList(const QString &list)
{
    QList<GpxWaypoint> waypoints;
    for (const QString &line : SplitTextLines(list)) {
        if (line.size() <= 22)
            continue;
        const qsizetype first = line.indexOf(u',');
        // The second comma is looked for only after a first one is found; if either is missing,
        // the line is skipped.
        const qsizetype second = first < 0 ? -1 : line.indexOf(u',', first + 1);
        if (second < 0)
            continue;
        const QString latText = line.left(first).trimmed();
        const QString lonText = line.mid(first + 1, second - first - 1).trimmed();
        // Everything after the second comma is the name, so a name that itself holds commas stays
        // whole.
        const QString name = line.mid(second + 1).trimmed();
        if (name.isEmpty())
            continue;
        const float lat = ParseLatitudeText(latText);
        const float lon = ParseLongitudeText(lonText);
        if (!PositionOnGlobe(lat, lon))
            continue;
        // Only the position and the name come from the line; the other two fields stay empty.
        waypoints.append(GpxWaypoint{lat, lon, name, {}, {}});
    }
    return waypoints;
}

QByteArray CogGpxDocument(const QList<GpxWaypoint> &waypoints)
{
    GpxWriter writer;
    for (const GpxWaypoint &w : waypoints) {
        writer.startPoint(u"wpt", GpxNineDecimalCoordinate(w.lat), GpxNineDecimalCoordinate(w.lon));
        writer.textElement(u"name", CleanText(w.name));
        // The desc element is written even though it is empty.
        writer.textElement(u"desc", QString());
        writer.endElement();
    }
    return writer.finish();
}

} // namespace velmora
