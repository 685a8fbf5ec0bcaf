/*
 * Tests RouteModel. BuildRouteFromPoints turns waypoints into legs: element 0 holds no point, each
 * later element starts at a point and ends at the next, and all carry the given speed and wind.
 * CompleteRouteNames names blank points and rewrites destinations to match. The process-wide route
 * and COG track start empty.
 */
#include "records/RouteModel.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

GpxWaypoint Point(float lat, float lon, const QString &name = {})
{
    GpxWaypoint p;
    p.lat = lat;
    p.lon = lon;
    p.name = name;
    return p;
}

TEST(RouteModel, BuildsLegsFromPointsWithReservedElementZero)
{
    const QList<GpxWaypoint> points{Point(50.1f, -1.1f, "A"), Point(50.2f, -1.2f, "B"), Point(50.3f, -1.3f, "C")};
    // 5.5 is copied into each leg's LegSpeed, 14 into WindSpeed and 292 into WindDirection.
    const QList<RouteLeg> legs = BuildRouteFromPoints(points, 5.5f, 14.0f, 292.0f);

    // RoutePointCount counts the three points, not the four elements.
    ASSERT_EQ(RoutePointCount(legs), 3);
    // Element 0 is no point; its destination is the first point.
    EXPECT_EQ(legs[0].StartLat, 0.0f);
    EXPECT_EQ(legs[0].DestLat, 50.1f);
    EXPECT_EQ(legs[0].DestName, "A");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(legs[i].StartLat, points[i - 1].lat);
        EXPECT_EQ(legs[i].StartLon, points[i - 1].lon);
        EXPECT_EQ(legs[i].StartName, points[i - 1].name);
        EXPECT_EQ(legs[i].LegSpeed, 5.5f);
        EXPECT_EQ(legs[i].WindSpeed, 14.0f);
        EXPECT_EQ(legs[i].WindDirection, 292.0f);
        EXPECT_EQ(legs[i].CogPointCount, 0);
    }
    // Legs 1 and 2 end at the next point; element 3 starts no leg.
    EXPECT_EQ(legs[1].DestLat, 50.2f);
    EXPECT_EQ(legs[1].DestName, "B");
    EXPECT_EQ(legs[2].DestLon, -1.3f);
    EXPECT_EQ(legs[2].DestName, "C");
    EXPECT_EQ(legs[3].DestLat, 0.0f);
    EXPECT_EQ(legs[3].DestLon, 0.0f);
    EXPECT_TRUE(legs[3].DestName.isEmpty());

    // No points gives a count of 0. One point gives a route with no leg and so a distance of zero.
    EXPECT_EQ(RoutePointCount(BuildRouteFromPoints({}, 5, 0, 0)), 0);
    const QList<GpxWaypoint> one{Point(50, -1)};
    const QList<RouteLeg> single = BuildRouteFromPoints(one, 5, 0, 0);
    EXPECT_EQ(RoutePointCount(single), 1);
    EXPECT_EQ(RouteDistance(single), 0.0f);
}

TEST(RouteModel, CompletingNamesNamesBlankPointsAndRelinksDestinations)
{
    // The middle name is only spaces, and the last one holds a NUL within its eight characters.
    const QList<GpxWaypoint> points{Point(50.1f, -1.1f, "Start"), Point(50.2f, -1.2f, QStringLiteral("  ")),
                                    Point(50.3f, -1.3f, QString::fromUtf8("End\0junk", 8))};
    QList<RouteLeg> legs = BuildRouteFromPoints(points, 5, 0, 0);
    CompleteRouteNames(legs);

    // Blank names become WAYPT plus the three-digit element index: the reserved element is
    // WAYPT000 and the blank second point, at element 2, is WAYPT002.
    EXPECT_EQ(legs[0].StartName, "WAYPT000");
    EXPECT_EQ(legs[1].StartName, "Start");
    EXPECT_EQ(legs[2].StartName, "WAYPT002");
    EXPECT_EQ(legs[1].DestName, "WAYPT002");
    // Each destination is rewritten to the completed start name of the next element, and the last
    // element keeps an empty destination.
    EXPECT_EQ(legs[2].DestName, legs[3].StartName);
    EXPECT_TRUE(legs[3].DestName.isEmpty());
}

TEST(RouteModel, ProcessWideRecordsStartEmpty)
{
    EXPECT_EQ(RoutePointCount(RouteLegs()), 0);
    // The COG track starts with one element, and ClearCogTrack shrinks any track back to that
    // single element.
    EXPECT_EQ(CogTrack().size(), 1);
    QList<CogPoint> track(5);
    ClearCogTrack(track);
    EXPECT_EQ(track.size(), 1);
}

} // namespace
} // namespace velmora
