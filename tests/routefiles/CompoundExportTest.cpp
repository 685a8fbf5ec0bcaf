#include "routefiles/CompoundExport.h"

#include "RouteFilesTestSupport.h"
#include "TestSupport.h"
#include "routefiles/GpxWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

GpxWaypoint W(float lat, float lon, const QString &name, const QString &desc = {}, const QString &sym = {})
{
    return GpxWaypoint{lat, lon, name, desc, sym};
}

TEST(CompoundExport, ListsFilesWhoseNamesHoldDotGpx)
{
    QTemporaryDir dir;
    for (const char *name : {"trip.gpx", "Trip.GPX", "trip.gpx.bak", "notes.txt"})
        test::WriteBytes(dir.filePath(QString::fromLatin1(name)), "x");
    QDir(dir.path()).mkdir("folder.gpx");
    QStringList files = CompoundGpxFiles(dir.path());
    files.sort();
    EXPECT_EQ(files, (QStringList{"trip.gpx", "trip.gpx.bak"}));
}

TEST(CompoundExport, JoinsNamedWaypointsThenEveryRouteWithItsPoints)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.gpx");
    const QString second = dir.filePath("second.gpx");
    const QString passage = dir.filePath("Passage.old.gpx");
    const QString mixed = dir.filePath("mixed.gpx");
    const QString broken = dir.filePath("broken.gpx");
    ASSERT_TRUE(WriteGpxFile(first, WaypointGpxDocument(QList<GpxWaypoint>{
                                        W(50.1f, -1.1f, " A ", " desc ", "W"), W(50.2f, -1.2f, ""),
                                        W(0, 0, "Null Island"), W(50.3f, -1.3f, "C & D")})));
    ASSERT_TRUE(WriteGpxFile(second, WaypointGpxDocument(QList<GpxWaypoint>{W(49.1f, -2.1f, "E"),
                                                                             W(49.2f, -2.2f, "F")})));
    // A route file as the route save window writes it; points on the equator and where
    // latitude and longitude add up to 0 are real points.
    ASSERT_TRUE(WriteGpxFile(passage, WriteRouteGpx(QList<GpxWaypoint>{W(50.5f, -1.5f, "Start"), W(10, -10, ""),
                                                                        W(0, 3, "Equator"), W(50.6f, -1.6f, "")})));
    test::WriteBytes(mixed, R"(<?xml version="1.0"?><gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
        <rte><rtept lat="1" lon="1"><name>u1</name></rtept></rte>
        <rte><name>Own name</name><rtept lat="2" lon="2"/><rtept lat="3" lon="3"><name>o2</name></rtept></rte>
        <rte><name>Pointless</name></rte></gpx>)");
    test::WriteBytes(broken, "<gpx><rte>");

    const CompoundExport result =
        BuildCompoundGpx({first, dir.filePath("missing.gpx"), second}, {passage, broken, mixed});
    ASSERT_EQ(result.unreadable.size(), 1);
    EXPECT_TRUE(result.unreadable.first().contains(broken));

    const QString out = dir.filePath("out.gpx");
    ASSERT_TRUE(WriteGpxFile(out, result.document));
    EXPECT_TRUE(test::XmlWellFormed(out));

    GpxSet set;
    ResetGpxSet(set);
    ASSERT_EQ(ReadGpxFile(out, set).status, GpxReadStatus::Read);
    FinishWaypointList(set.waypoints);
    const QList<GpxWaypoint> waypoints = RealWaypoints(set.waypoints);
    ASSERT_EQ(waypoints.size(), 5);
    EXPECT_EQ(waypoints[0], W(50.1f, -1.1f, "A", "desc", "W"));
    EXPECT_EQ(waypoints[1].name, "Null Island");
    EXPECT_EQ(waypoints[2].name, "C & D");
    EXPECT_EQ(waypoints[4].name, "F");

    // Every route begins with its name, so route 0 stays empty.
    ASSERT_EQ(set.routes.size(), 4);
    EXPECT_FALSE(set.routes[0].HasPoints());
    EXPECT_EQ(set.routes[1].name, "Passage");
    ASSERT_EQ(set.routes[1].PointCount(), 4);
    EXPECT_EQ(set.routes[1].points[2], W(10, -10, "Waypoint2"));
    EXPECT_EQ(set.routes[1].points[3], W(0, 3, "Equator"));
    EXPECT_EQ(set.routes[1].points[4].name, "Waypoint4");
    EXPECT_EQ(set.routes[2].name, "mixed");
    EXPECT_EQ(set.routes[2].PointCount(), 1);
    EXPECT_EQ(set.routes[3].name, "Own name");
    EXPECT_EQ(set.routes[3].points[1].name, "Waypoint1");
    EXPECT_EQ(set.routes[3].points[2].name, "o2");

    const auto babelRoutes = test::BabelRead("gpx", out, "-r");
    ASSERT_TRUE(babelRoutes);
    EXPECT_EQ(babelRoutes->size(), 7);
    const auto babelWaypoints = test::BabelRead("gpx", out);
    ASSERT_TRUE(babelWaypoints);
    EXPECT_EQ(babelWaypoints->size(), 5);

    // Nothing chosen: a document with no waypoints and no routes.
    const CompoundExport empty = BuildCompoundGpx({}, {});
    EXPECT_EQ(empty.document, EmptyGpxDocument());
}

} // namespace
} // namespace velmora
