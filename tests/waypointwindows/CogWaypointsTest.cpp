// The course over ground as a waypoint list and as a GPX waypoint file.

#include "waypointwindows/CogWaypoints.h"

#include "RouteFilesTestSupport.h"
#include "TestSupport.h"
#include "core/PositionText.h"
#include "routefiles/GpxWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Every test builds its legs through the same call with the same fixed arguments.
QList<RouteLeg> Route(const QList<GpxWaypoint> &points) { return BuildRouteFromPoints(points, 5, 0, 0); }

// A track of `n` points whose point i lies at latitude 50 + i/100.
QList<CogPoint> Track(int n)
{
    QList<CogPoint> track(n);
    for (int i = 0; i < n; ++i) {
        track[i].Lat = 50 + i / 100.0f;
        track[i].Lon = -1;
    }
    return track;
}

QStringList Names(const QString &list)
{
    QStringList names;
    for (const GpxWaypoint &w : ParseCogList(list))
        names << w.name;
    return names;
}

TEST(CogWaypoints, EveryThirdStepBecomesAWaypoint)
{
    const QList<RouteLeg> legs = Route({{50, -1, "A", {}, {}}, {51, -2, "B", {}, {}}});
    // The test below shows that a results list holding one empty entry yields nothing. A non-empty
    // second entry lets the list be built.
    const QStringList results{QString(), QStringLiteral("Leg 1")};
    struct Case {
        const char *fault;
        int steps;
        int track;
        QStringList names;
    };
    const Case cases[] = {
        {"steps 0 to 10 give points 1, 4, 7 and 10", 11, 11,
         {"STARTWPT", "WAY00001", "WAY00002", "WAY00003", "WAY00004", "ENDWAYPT"}},
        {"a track shorter than the steps stops at its last point", 11, 6, {"STARTWPT", "WAY00001", "WAY00002", "ENDWAYPT"}},
        {"a single step gives start and end", 1, 1, {"STARTWPT", "ENDWAYPT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        const QString list = BuildCogList(legs, Track(c.track), QList<StreamStep>(c.steps), results);
        EXPECT_EQ(Names(list), c.names);
    }
    const QString list = BuildCogList(legs, Track(11), QList<StreamStep>(11), results);
    EXPECT_TRUE(list.startsWith("50.00.00N, 001.00.00W, STARTWPT\r\n"));
    // Track point 4 lies at 50.04°, and 0.04 × 60 gives 2.40 minutes.
    EXPECT_TRUE(list.contains("50.02.40N, 001.00.00W, WAY00002\r\n")); // point 4, at 50.04°
    // The end waypoint is the route's last point, B, not the last track point.
    EXPECT_TRUE(list.endsWith("51.00.00N, 002.00.00W, ENDWAYPT\r\n"));
}

TEST(CogWaypoints, NothingBeforeTheFirstCalculation)
{
    const QList<RouteLeg> legs = Route({{50, -1, "A", {}, {}}});
    EXPECT_TRUE(BuildCogList(legs, Track(1), QList<StreamStep>(1), QStringList(1)).isEmpty());
    // A one-point route gives start and end at that point.
    EXPECT_EQ(Names(BuildCogList(legs, Track(1), QList<StreamStep>(1), QStringList{"", "r"})),
              (QStringList{"STARTWPT", "ENDWAYPT"}));
}

TEST(CogWaypoints, ListLinesAsTheUserLeavesThem)
{
    // The lines use \n, a lone \r, \r\n, and no ending on the last line. Several lines are
    // malformed, and only four of the eight give a waypoint.
    const QString list = QStringLiteral("50.25.41S, 001.18.11W, Start\n"
                                        "50.25.41N, 001.18.11WW, Doubled\r"
                                        "short, 1, x\r\n"
                                        "50.25.41N, 001.18.11W,    \r\n"
                                        "50.25.41N 001.18.11W WAY00009 no commas\r\n"
                                        "95.00.00N, 001.18.11W, Off the globe\r\n"
                                        "50.25.41N, 001.18.11E, Name, with comma\r\n"
                                        "50.25.41N, 001.18.11E, Last line without an end");
    const QList<GpxWaypoint> waypoints = ParseCogList(list);
    ASSERT_EQ(waypoints.size(), 4);
    // South gives a negative latitude, and 25.41 minutes / 60 gives the 0.4235 fraction.
    EXPECT_FLOAT_EQ(waypoints[0].lat, -50.4235f);
    EXPECT_FLOAT_EQ(waypoints[0].lon, -1.3018333f);
    EXPECT_FLOAT_EQ(waypoints[1].lon, 1.3018333f);
    EXPECT_EQ(waypoints[2].name, "Name, with comma");
    EXPECT_EQ(waypoints[3].name, "Last line without an end");
}

TEST(CogWaypoints, GpxFileReadsBackInGpsbabel)
{
    QTemporaryDir dir;
    const QList<GpxWaypoint> waypoints = ParseCogList(QStringLiteral("50.25.41N, 001.18.11W, STARTWPT\r\n"
                                                                     "50.30.00N, 001.15.00W, Bass & <Co>\r\n"));
    const QByteArray document = CogGpxDocument(waypoints);
    // 50.30.00N is 50.5° and 001.15.00W is -1.25°, written with nine decimals.
    EXPECT_TRUE(document.contains("lat=\"50.500000000\" lon=\"-1.250000000\""));
    // An empty description is still written, but no symbol element is written.
    EXPECT_TRUE(document.contains("<desc></desc>"));
    EXPECT_FALSE(document.contains("<sym"));
    const QString path = dir.filePath("cog.gpx");
    ASSERT_TRUE(WriteGpxFile(path, document));
    EXPECT_TRUE(test::XmlWellFormed(path));
    // Reading the file back through gpsbabel checks that the ampersand and angle brackets were
    // escaped and come back as plain text.
    const auto read = test::BabelRead(QStringLiteral("gpx"), path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ((*read)[1].name, "Bass & <Co>");
    // 50.25.41N reads back as 50 + 25.41 / 60 = 50.4235.
    EXPECT_NEAR((*read)[0].lat, 50.4235, 1e-6);
    // No waypoints: the document alone.
    EXPECT_EQ(CogGpxDocument({}), EmptyGpxDocument());
}

} // namespace
} // namespace velmora
