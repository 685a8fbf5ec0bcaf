// The route builder's list edits, search and sort, and the opening of files for it.

#include "waypointwindows/RouteBuilder.h"

#include "TestSupport.h"
#include "WaypointTestHome.h"
#include "routefiles/GpxWriter.h"
#include "waypointwindows/WaypointTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Names;
using test::W;

// SCOPED_TRACE prints each row's text beside a failed check, so the broken rule is named.
TEST(RouteBuilder, AddingAndRemovingPoints)
{
    const QList<GpxWaypoint> route{W("A"), W("B"), W("C")};
    struct Case {
        const char *fault;
        QList<GpxWaypoint> route;
        int selected;
        AddPlace place;
        QStringList expected;
    };
    // Selections are 0-based into A, B, C: After with 1 inserts at index 2. A selection of -1, or
    // 7 past the three points, appends whatever the place.
    const Case cases[] = {
        {"an empty route takes the waypoint as its only point", {}, -1, AddPlace::Before, {"X"}},
        {"a route point at 0,0 is a point, not an empty route", {W("Null", 0, 0)}, -1, AddPlace::End, {"Null", "X"}},
        {"no selection appends whatever the option", route, -1, AddPlace::Before, {"A", "B", "C", "X"}},
        {"end with a selection appends", route, 1, AddPlace::End, {"A", "B", "C", "X"}},
        {"after the selected point", route, 1, AddPlace::After, {"A", "B", "X", "C"}},
        {"after the last point is appending", route, 2, AddPlace::After, {"A", "B", "C", "X"}},
        {"before the first point goes to index 0", route, 0, AddPlace::Before, {"X", "A", "B", "C"}},
        {"a selection beyond the route appends", route, 7, AddPlace::Before, {"A", "B", "C", "X"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(Names(AddWaypointToRoute(c.route, c.selected, W("X"), c.place)), c.expected);
    }
    // Indices -1 and 3, the route's size, are out of range and give the route back unchanged.
    EXPECT_EQ(Names(RemoveRoutePoint(route, 1)), (QStringList{"A", "C"}));
    EXPECT_TRUE(RemoveRoutePoint({W("A")}, 0).isEmpty());
    EXPECT_EQ(RemoveRoutePoint(route, -1), route);
    EXPECT_EQ(RemoveRoutePoint(route, 3), route);
}

TEST(RouteBuilder, ListRowsShowEveryPoint)
{
    // The form is degrees, minutes and hundredths of a minute: 50.25.41N is 50 + 25.41/60 =
    // 50.4235, and 001.18.11W is -(1 + 18.11/60), west made negative. The stored name gets 20
    // blanks after it.
    GpxWaypoint typed = TypedRoutePoint(QStringLiteral(" 50.25.41N "), QStringLiteral("001.18.11W"), QStringLiteral("Bass"));
    EXPECT_EQ(typed.name, "Bass" + QString(20, u' '));
    EXPECT_FLOAT_EQ(typed.lat, 50.4235f);
    EXPECT_FLOAT_EQ(typed.lon, -1.3018333f);
    // Two blanks between the colon and the parenthesis, the stored blanks trimmed.
    EXPECT_EQ(RoutePointRowText(typed), "Bass:  (50.25.41N,001.18.11W)");
    // A point without a name still has its row, so rows and points stay in step.
    EXPECT_EQ(RoutePointRowText(W("", 0, 0)), ":  (00.00.00N,000.00.00E)");
    // The detail row keeps the name's blanks and trims the description; -1.25 gives 0.25 × 60 = 15
    // minutes, so 001.15.00W.
    GpxWaypoint detailed = W(" Bass ", 50.5f, -1.25f);
    detailed.desc = QStringLiteral("  Buoy ");
    EXPECT_EQ(WaypointDetailRowText(detailed), " Bass : Buoy (50.30.00N,001.15.00W)");
}

TEST(RouteBuilder, TypedPointsMustHaveThePositionForm)
{
    // The name column gives the reason for each refused row; the short form 5.1N passes.
    const std::tuple<const char *, const char *, const char *, bool> cases[] = {
        {"50.25.41N", "001.18.11W", "Bass", true},
        {"5.1N", "1.2E", "Short", true},
        {"50.25.41N", "001.18.11W", "   ", false},
        {"50.2", "001.18.11W", "No letter", false},
        {"89.75.00N", "001.18.11W", "Minutes of 60 or more", false},
        {"50.25.41N", "001.60.00W", "Minutes of 60 or more", false},
        {"50.25.41n", "001.18.11W", "Small letter the sign would ignore", false},
        {"91.00.00N", "001.18.11W", "Off the globe", false},
        {"x", "y", "Too short", false},
    };
    for (const auto &[lat, lon, name, accepted] : cases)
        EXPECT_EQ(CheckPointEntry(QString::fromLatin1(lat), QString::fromLatin1(lon), QString::fromLatin1(name)),
                  accepted)
            << lat << " " << lon << " " << name;
}

TEST(RouteBuilder, SearchFindsNamesRegardlessOfCase)
{
    // Indices: 0 Anvil Point, 1 empty, 2 WESTERN, 3 Western, 4 NEW WEST, and 5, whose name is set
    // below.
    QList<GpxWaypoint> waypoints{W("Anvil Point"), W(""), W("WESTERN"), W("Western"), W("NEW WEST"), W("")};
    // A name is read up to its first NUL, as fixed texts are.
    waypoints[5].name = QStringLiteral("  wessex") + QChar(0) + QStringLiteral("junk");
    // Rows are text, start index and expected find. Matching is by substring without regard to
    // case: "wes" from 4 finds NEW WEST, and from 6, past the end, gives -1. Empty text from 1
    // gives 2, passing over the empty name; a start of -1 searches from 0.
    const std::tuple<const char *, int, int> cases[] = {
        {"w", 0, 2},     {"we", 0, 2},  {"wes", 0, 2}, {"wes", 3, 3}, {"wes", 4, 4},
        {"wes", 5, 5},   {"wes", 6, -1}, {"vil", 0, 0}, {"", 0, 0},    {"", 1, 2},
        {"xyz", 0, -1},  {"west", -1, 2}, {"junk", 0, -1},
    };
    for (const auto &[text, from, found] : cases)
        EXPECT_EQ(FindWaypointByName(waypoints, QString::fromLatin1(text), from), found) << text << " from " << from;
}

// Mixed cases, accents, digits, an empty name and duplicates test both the case folding and the
// keeping of equal keys in their first order.
TEST(RouteBuilder, AtoZSortMatchesAStableSortOfLowerCaseNames)
{
    // Python's sorted() with key=str.lower is stable, like the sort it replaces.
    const QStringList names{"b", "Wp9", "A", "wp10", "c", "a", "B", "Éclair", "ébène", "", "Zulu", "zulu", "a"};
    QList<GpxWaypoint> waypoints;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The longitude keeps each waypoint's starting index, so the sorted longitudes are the
        // permutation to compare.
        GpxWaypoint w = W("", 50, float(i));
        w.name = names[i];
        waypoints.append(w);
    }
    SortWaypointsAtoZ(waypoints);
    // The script reads the names as JSON on standard input and prints the sorted indices. The
    // array is built by plain joining, which holds while no name has a quote or backslash.
    const auto oracle = test::RunOracle(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import sys, json\n"
                                              "names = json.loads(sys.stdin.read())\n"
                                              "order = sorted(range(len(names)), key=lambda i: names[i].lower())\n"
                                              "print(json.dumps(order))")},
        ("[\"" + names.join("\",\"") + "\"]").toUtf8());
    ASSERT_TRUE(oracle);
    const QString expected = QString::fromUtf8(*oracle).trimmed();
    QStringList order;
    for (const GpxWaypoint &w : waypoints)
        order << QString::number(int(w.lon));
    // json.dumps separates items with a comma and a blank, so equal orders give equal text.
    EXPECT_EQ("[" + order.join(", ") + "]", expected);

    QList<GpxWaypoint> none;
    SortWaypointsAtoZ(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(RouteBuilder, CurrentRouteNamesItsUnnamedPoints)
{
    // CurrentRoutePoints names each point with an empty or blank name Waypt plus its 1-based
    // position. The legs carry the same names: leg 1 starts at the first point and leg 3 at the
    // third.
    QList<RouteLeg> legs = BuildRouteFromPoints(QList<GpxWaypoint>{W("", 50, -1), W("Bass", 50.5f, -1.5f), W(" ")},
                                                5, 0, 0);
    const QList<GpxWaypoint> points = CurrentRoutePoints(legs);
    EXPECT_EQ(Names(points), (QStringList{"Waypt1", "Bass", "Waypt3"}));
    EXPECT_EQ(legs[1].StartName, "Waypt1");
    EXPECT_EQ(legs[3].StartName, "Waypt3");
    QList<RouteLeg> empty(1);
    EXPECT_TRUE(CurrentRoutePoints(empty).isEmpty());
}

using RouteBuilderFiles = test::ScratchFiles;

// Only Crossing's points come back, the unnamed one with an empty name. The last point's
// description is expected empty although the file gives one.
TEST_F(RouteBuilderFiles, RouteFilesOpenTheirFirstRouteWithPoints)
{
    // A route that begins with its name, after an empty one, opens with all its points; a point
    // at latitude 0 or without a name is a point like any other.
    test::WriteBytes(path("named.gpx"), R"(<?xml version="1.0"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
  <rte><name>Empty</name></rte>
  <rte><name>Crossing</name>
    <rtept lat="0" lon="-5"><name>Equator</name></rtept>
    <rtept lat="49.5" lon="-2.5"/>
    <rtept lat="50" lon="-1"><name>Home</name><desc>Marina</desc></rtept></rte>
  <rte><name>Second</name><rtept lat="1" lon="1"/></rte>
</gpx>)");
    // Two waypoints are set beforehand, so the size check after the reading shows they were left
    // alone.
    ChartGpxSet().waypoints = {W("Chart"), GpxWaypoint{}};
    const RouteFileOpening opened = OpenRouteFile(path("named.gpx"));
    ASSERT_TRUE(opened.opened) << opened.error.toStdString();
    EXPECT_EQ(Names(opened.points), (QStringList{"Equator", "", "Home"}));
    EXPECT_EQ(opened.points[0].lat, 0.0f);
    EXPECT_EQ(opened.points[2].desc, QString());
    // The chart's own waypoints are not touched by a dialog's reading.
    EXPECT_EQ(ChartGpxSet().waypoints.size(), 2);
    EXPECT_TRUE(messages.texts().isEmpty());

    // The route builder's own files carry no route name.
    ASSERT_TRUE(WriteGpxFile(path("own.gpx"), WriteRouteGpx(QList<GpxWaypoint>{W("A"), W("B", 51, -2)})));
    EXPECT_EQ(Names(OpenRouteFile(path("own.gpx")).points), (QStringList{"A", "B"}));
}

// Each failure gives opened false, an error holding the reason, and no points.
TEST_F(RouteBuilderFiles, FailedRouteOpeningsSayWhy)
{
    test::WriteBytes(path("broken.gpx"), "<gpx><rte>");
    test::WriteBytes(path("waypoints.gpx"), R"(<gpx xmlns="http://www.topografix.com/GPX/1/1"><wpt lat="1" lon="1"/></gpx>)");
    const std::pair<const char *, const char *> cases[] = {
        {"missing.gpx", "There is no route file"},
        {"broken.gpx", "Cannot read the GPX file"},
        {"waypoints.gpx", "holds no route with points"},
    };
    for (const auto &[file, reason] : cases) {
        const RouteFileOpening opened = OpenRouteFile(path(file));
        EXPECT_FALSE(opened.opened) << file;
        EXPECT_TRUE(opened.error.contains(QLatin1String(reason))) << opened.error.toStdString();
        EXPECT_TRUE(opened.points.isEmpty());
    }
}

// The waypoint at 0,0 comes back like any other; a missing file and an empty document both give an
// empty list.
TEST_F(RouteBuilderFiles, WaypointFilesGiveTheirRealWaypoints)
{
    ASSERT_TRUE(WriteGpxFile(path("two.gpx"), WaypointGpxDocument(QList<GpxWaypoint>{W("A", 0, 0), W("B")})));
    EXPECT_EQ(Names(LoadFileWaypoints(path("two.gpx"))), (QStringList{"A", "B"}));
    EXPECT_TRUE(LoadFileWaypoints(path("none.gpx")).isEmpty());
    ASSERT_TRUE(WriteGpxFile(path("empty.gpx"), EmptyGpxDocument()));
    EXPECT_TRUE(LoadFileWaypoints(path("empty.gpx")).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
} // namespace velmora
