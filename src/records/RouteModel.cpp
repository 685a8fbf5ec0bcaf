/*
 * Keeps the chart's route as a list of legs and turns waypoint lists into it and back. Element 0
 * of a leg list holds no point of its own: point k is the start of element k, and each leg's
 * destination is the next point. RouteLegs, SingleLeg and CogTrack are process-wide and made on
 * first use, and ClearRoute and ClearCogTrack return a list to its one-element empty form.
 * MakeRouteCurrent replaces the route from points, clears the track, and then has the chart
 * refresh its menus, route list and view.
 */
#include "records/RouteModel.h"

#include "core/ChartServices.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/WindSettingsRecord.h"

namespace velmora {

namespace {

// The name an unnamed route point is given: "WAYPT" and its index in three digits.
QString GeneratedPointName(qsizetype index)
{
    return QStringLiteral("WAYPT") + FormatWhole(index, 3);
}

} // namespace

QList<RouteLeg> &RouteLegs()
{
    // The empty form is a single element, the route's element 0, with no points.
    static QList<RouteLeg> legs(1);
    return legs;
}

RouteLeg &SingleLeg()
{
    static RouteLeg leg;
    return leg;
}

QList<CogPoint> &CogTrack()
{
    static QList<CogPoint> track(1);
    return track;
}

bool CheckRouteToCalculate(const QList<RouteLeg> &legs)
{
    const int points = RoutePointCount(legs);
    if (points == 0)
        Messages::Show(QStringLiteral("No route has been entered"));
    else if (points == 1)
        Messages::Show(QStringLiteral("A route needs at least two points."));
    return points >= 2;
}

void ClearRoute(QList<RouteLeg> &legs)
{
    legs.clear();
    legs.resize(1);
}

void ClearCogTrack(QList<CogPoint> &track)
{
    track.clear();
    track.resize(1);
}

QList<RouteLeg> BuildRouteFromPoints(std::span<const GpxWaypoint> points, float vesselSpeed, float windSpeed,
                                     float windDirection)
{
    const QList<float> speeds(qsizetype(points.size()), vesselSpeed);
    return BuildRouteFromPoints(points, speeds, windSpeed, windDirection);
}

QList<RouteLeg> BuildRouteFromPoints(std::span<const GpxWaypoint> points, std::span<const float> legSpeeds,
                                     float windSpeed, float windDirection)
{
    // Three points A, B and C give four elements: 0 with destination A only, 1 from A to B, 2 from
    // B to C, and 3 starting at C with no destination.
    QList<RouteLeg> legs(qsizetype(points.size()) + 1);
    if (!points.empty()) {
        legs[0].DestLat = points.front().lat;
        legs[0].DestLon = points.front().lon;
        legs[0].DestName = points.front().name;
    }
    for (size_t k = 0; k < points.size(); ++k) {
        RouteLeg &leg = legs[qsizetype(k) + 1];
        leg.StartLat = points[k].lat;
        leg.StartLon = points[k].lon;
        leg.StartName = points[k].name;
        // Speeds missing from a shorter list leave those legs at 0.
        leg.LegSpeed = k < legSpeeds.size() ? legSpeeds[k] : 0.0f;
        leg.WindSpeed = windSpeed;
        leg.WindDirection = windDirection;
        if (k + 1 < points.size()) {
            leg.DestLat = points[k + 1].lat;
            leg.DestLon = points[k + 1].lon;
            leg.DestName = points[k + 1].name;
        }
    }
    return legs;
}

void MakeRouteCurrent(std::span<const GpxWaypoint> points, std::span<const float> legSpeeds)
{
    // With no points, the current route and track stay as they are.
    if (points.empty())
        return;
    const EnteredWind wind = CurrentEnteredWind();
    QList<RouteLeg> &legs = RouteLegs();
    legs = BuildRouteFromPoints(points, legSpeeds, wind.speed, wind.direction);
    ClearCogTrack(CogTrack());
    ChartServices &chart = Chart();
    chart.RouteReplaced();
    chart.UpdateStatusBar();
    if (RouteHasLeg(legs))
        chart.EnableRouteMenus();
    else
        chart.DisableRouteMenus();
    chart.SetMenuEnabled(QStringLiteral("mnurtegpsupload"), true);
    if (RoutePointCount(legs) - 1 == 1) {
        SingleLeg().StartSet = -1;
        SingleLeg().DestSet = -1;
    }
    chart.SetRouteListVisible(true);
    chart.SetRouteListEnabled(true);
    chart.ClearRouteList();
    chart.UpdateRouteCombo();
    chart.RefreshChart();
}

void CompleteRouteNames(QList<RouteLeg> &legs)
{
    for (qsizetype i = 0; i < legs.size(); ++i) {
        // Element 0 is named too: a name that is blank up to its first NUL gets WAYPT and its own
        // index. The second pass copies the names into the destinations and leaves the
        // destinations of element 0 and the last element as they were.
        if (TrimAtNul(legs[i].StartName).trimmed().isEmpty())
            legs[i].StartName = GeneratedPointName(i);
    }
    for (qsizetype i = 1; i + 1 < legs.size(); ++i)
        legs[i].DestName = legs[i + 1].StartName;
}

QList<GpxWaypoint> RoutePointList(const QList<RouteLeg> &legs)
{
    QList<GpxWaypoint> points;
    for (qsizetype i = 1; i < legs.size(); ++i) {
        GpxWaypoint point;
        point.lat = legs[i].StartLat;
        point.lon = legs[i].StartLon;
        point.name = legs[i].StartName;
        // The generated name is built from the element's index, starting at 1, the same way
        // CompleteRouteNames builds it.
        if (TrimAtNul(point.name).trimmed().isEmpty())
            point.name = GeneratedPointName(i);
        points.append(point);
    }
    return points;
}

QList<GeoPoint> RoutePositions(const QList<RouteLeg> &legs)
{
    QList<GeoPoint> positions;
    for (qsizetype i = 1; i < legs.size(); ++i)
        positions.append(GeoPoint{legs[i].StartLat, legs[i].StartLon});
    return positions;
}

float RouteDistance(const QList<RouteLeg> &legs)
{
    const QList<GeoPoint> positions = RoutePositions(legs);
    return CalculateRouteDistance(positions);
}

EnteredWind CurrentEnteredWind()
{
    const WindSettingsRecord &wind = WindSettings();
    // Speed comes first, then direction, both read from the wind settings' text boxes.
    return {NumberInBox(wind.TrueWindSpeedText.text()), NumberInBox(wind.TrueWindDirectionText.text())};
}

} // namespace velmora
