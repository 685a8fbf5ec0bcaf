// The copy window's lists and the file-deletion windows' contents.

#include "waypointwindows/FileDeletion.h"
#include "waypointwindows/WaypointCopy.h"

#include "RouteFilesTestSupport.h"
#include "TestSupport.h"
#include "WaypointTestHome.h"
#include "routefiles/GpxWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Names;
using test::W;

TEST(WaypointCopy, SouthernWaypointsAreListedAndCopiedLikeAnyOther)
{
    WaypointCopyLists lists;
    lists.Source = {W("North", 50), W("Equator", 0), W("South", -33.9f), W("  ", 10), W("Near", 0.5f)};
    // Index 2 is "South" at -33.9, and a negative latitude is copied like any other.
    AddSourceWaypoint(lists, 2);
    EXPECT_EQ(Names(lists.Destination), QStringList{"South"});
    EXPECT_TRUE(lists.DestinationChanged);
    // "  " counts as nameless once trimmed and is skipped; the rest follow "South" in source
    // order, so "South" appears twice.
    AddAllSourceWaypoints(lists);
    // Every named source waypoint, after those already there; nameless ones are dropped.
    EXPECT_EQ(Names(lists.Destination), (QStringList{"South", "North", "Equator", "South", "Near"}));
    // Add with no source row still counts as a change, and adds nothing.
    lists.DestinationChanged = false;
    AddSourceWaypoint(lists, -1);
    EXPECT_EQ(lists.Destination.size(), 5);
    EXPECT_TRUE(lists.DestinationChanged);
    // The row holds the trimmed name, a colon, the description (empty here) and the position to
    // hundredths of a minute: -33.9 is 33° 0.9 × 60 = 54.00' S, and 18.4 is 18° 24.00' E.
    EXPECT_EQ(CopyRowText(W(" South ", -33.9f, 18.4f)), "South:  (33.54.00S,018.24.00E)");
}

TEST(WaypointCopy, RemovingKeepsTheRowsInStep)
{
    WaypointCopyLists lists;
    lists.Destination = {W("A", 1), W("B", 2), W("C", 3)};
    // The return value is the row to select next. Removing B from three rows leaves C at row 1,
    // and removing the last of two rows steps back to 0. Emptying the list, or removing from an
    // empty one, gives -1.
    EXPECT_EQ(RemoveDestinationWaypoint(lists, 1), 1);
    EXPECT_EQ(Names(lists.Destination), (QStringList{"A", "C"}));
    EXPECT_EQ(RemoveDestinationWaypoint(lists, 1), 0);
    EXPECT_EQ(RemoveDestinationWaypoint(lists, 0), -1);
    EXPECT_TRUE(lists.Destination.isEmpty());
    EXPECT_EQ(RemoveDestinationWaypoint(lists, 0), -1);
}

TEST(WaypointCopy, AnOpenedDestinationKeepsItsRoutes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dest.gpx");
    test::WriteBytes(path, R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="-33.9" lon="18.4"><name>Cape</name></wpt>
  <rte><rtept lat="50.6" lon="-1.3"><name>P1</name></rtept><rtept lat="50.7" lon="-1.4"><name>P2</name></rtept></rte>
</gpx>)");
    WaypointCopyLists lists;
    lists.Source = {W("Bass & <Co>", 50.5f, -1.25f)};
    // Opening loads only the file's waypoints into the list, yet its route is kept and written out
    // again by DestinationDocument.
    OpenDestination(lists, path);
    EXPECT_EQ(Names(lists.Destination), QStringList{"Cape"});
    AddSourceWaypoint(lists, 0);
    ASSERT_TRUE(WriteGpxFile(path, DestinationDocument(lists)));
    EXPECT_TRUE(test::XmlWellFormed(path));
    // gpsbabel reads back both waypoints with "&" and "<" restored, which shows the name was
    // escaped, and with "-r" it still finds the two route points.
    const auto waypoints = test::BabelRead(QStringLiteral("gpx"), path);
    ASSERT_TRUE(waypoints);
    ASSERT_EQ(waypoints->size(), 2);
    EXPECT_EQ((*waypoints)[1].name, "Bass & <Co>");
    EXPECT_EQ(test::BabelRead(QStringLiteral("gpx"), path, QStringLiteral("-r"))->size(), 2);

    // A destination that was never opened holds waypoints only.
    WaypointCopyLists fresh;
    fresh.Destination = {W("A", 1)};
    EXPECT_FALSE(DestinationDocument(fresh).contains("<rte"));
    // Lists with nothing in them give exactly the empty document.
    EXPECT_EQ(DestinationDocument(WaypointCopyLists{}), EmptyGpxDocument());
}

TEST(FileDeletion, ContentsOfTheClickedFile)
{
    QTemporaryDir dir;
    const QString waypoints = dir.filePath("a.b.gpx");
    GpxWaypoint equator = W("Equator", 0, 5);
    equator.desc = QStringLiteral(" Line ");
    ASSERT_TRUE(WriteGpxFile(waypoints, WaypointGpxDocument(QList<GpxWaypoint>{equator, W("B", 50, -1)})));
    // Each row holds the trimmed description; a latitude of 0 reads N, and a longitude of 5 gets
    // three degree digits.
    EXPECT_EQ(WaypointFileRows(waypoints),
              (QStringList{"Equator: Line (00.00.00N,005.00.00E)", "B:  (50.00.00N,001.00.00W)"}));

    const QString routes = dir.filePath("Passage.old.gpx");
    ASSERT_TRUE(WriteGpxFile(routes, WriteRouteGpx(QList<GpxWaypoint>{W("P1", 50, -1), W("P2", 51, -2)})));
    // The first row is the file's name without ".gpx", keeping the inner ".old".
    EXPECT_EQ(RouteFileRows(routes),
              (QStringList{"Passage.old", "P1:  (50.00.00N,001.00.00W)", "P2:  (51.00.00N,002.00.00W)"}));
    test::WriteBytes(dir.filePath("broken.gpx"), "<gpx><rte>");
    // A file that does not parse gives no rows at all.
    EXPECT_TRUE(RouteFileRows(dir.filePath("broken.gpx")).isEmpty());

    EXPECT_EQ(WithoutSuffix(QStringLiteral("a.b.gpx")), "a.b");
    // The suffix is removed in either case, and a name without one comes back unchanged.
    EXPECT_EQ(WithoutSuffix(QStringLiteral("Sailing.GPX")), "Sailing");
    EXPECT_EQ(WithoutSuffix(QStringLiteral("plain")), "plain");
}

} // namespace
} // namespace velmora
