// Changes to the route from the calculation and leg windows: the leg boxes as typed or pasted,
// one speed for every leg, the GPS fix as the start, the waypoint lists of the leg set-up
// windows, and a reversal that keeps each stop at its waypoint.

#include "passage/LegSetup.h"
#include "passage/ResultsModel.h"
#include "passage/RoutePlanEditing.h"

#include "PassageFixtures.h"
#include "TestSupport.h"
#include "mainwindow/ChartWindowModel.h"
#include "routefiles/LegacyFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace velmora;
using namespace velmora::test;

namespace {

// Every box here reads: a start of 50N 1W named A, a destination of 50°06'N 1°30'W named B, a
// speed of 5.5 and a 30-minute stop. Each case below changes one box, so any refusal can only come
// from that box.
LegBoxes Boxes()
{
    return {QStringLiteral("50.00.00N"), QStringLiteral("001.00.00W"), QStringLiteral("A"),
            QStringLiteral("50.06.00N"), QStringLiteral("001.30.00W"), QStringLiteral("B"),
            QStringLiteral("5.5"),       QStringLiteral("30")};
}

// ReadLegBoxes either returns an edit with no message, or returns nothing and shows exactly one
// message that names the box at fault.
TEST(LegBoxes, ReadAsTypedOrPastedAndRefusedWithTheirMessage)
{
    ScriptedMessages messages;
    struct Case {
        const char *name;
        // A pointer to a member lets each case choose which box to overwrite on a fresh copy of
        // Boxes().
        QString LegBoxes::*box;
        const char *text;
        const char *message; // nullptr: read
    };
    // The edges that read are 0 latitude, 0 longitude and a stop of 32767 minutes. 1e39 is refused
    // because it is larger than a float can hold (about 3.4e38). A stop is refused from 32768 up,
    // below 0, or when it is not a whole number.
    const Case cases[] = {
        {"the equator", &LegBoxes::StartLat, "00.00.00N", nullptr},
        {"the prime meridian", &LegBoxes::DestLon, "000.00.00E", nullptr},
        {"no hemisphere", &LegBoxes::StartLat, "50.00.00", "Error - Latitude entry"},
        {"minutes past 59", &LegBoxes::DestLat, "50.60.00N", "Error - Latitude entry"},
        {"a longitude past 180", &LegBoxes::StartLon, "181.00.00W", "Error - Longitude entry"},
        {"pasted text", &LegBoxes::DestLon, "one degree west", "Error - Longitude entry"},
        {"an overflowing speed", &LegBoxes::Speed, "1e39", "Must enter a valid speed"},
        {"the longest stop", &LegBoxes::StopMinutes, "32767", nullptr},
        {"a stop too long for its field", &LegBoxes::StopMinutes, "32768", "Dive Time must be 0 to 32767 minutes"},
        {"a negative stop", &LegBoxes::StopMinutes, "-5", "Dive Time must be 0 to 32767 minutes"},
        {"a stop in hours", &LegBoxes::StopMinutes, "1.5", "Dive Time must be 0 to 32767 minutes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared on each pass, so the check sees only this case's message.
        messages.clear();
        LegBoxes boxes = Boxes();
        boxes.*c.box = QLatin1String(c.text);
        const std::optional<LegEdit> edit = ReadLegBoxes(boxes);
        // An edit comes back exactly when no message is expected, and a refusal shows that one
        // message and no other.
        EXPECT_EQ(edit.has_value(), c.message == nullptr);
        EXPECT_EQ(messages.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList());
    }

    // With the boxes untouched, "001.30.00W" gives -1.5, because 30 minutes is half a degree and
    // west is negative.
    const std::optional<LegEdit> edit = ReadLegBoxes(Boxes());
    ASSERT_TRUE(edit);
    EXPECT_FLOAT_EQ(edit->StartLat, 50.0f);
    EXPECT_FLOAT_EQ(edit->DestLon, -1.5f);
    EXPECT_FLOAT_EQ(edit->Speed, 5.5f);
    EXPECT_EQ(edit->StopMinutes, 30);
    // The diver plan reads its own stop.
    LegBoxes noStop = Boxes();
    noStop.StopMinutes = QStringLiteral("x");
    // With false as the second argument the stop box is not read: "x" there does not refuse the
    // edit, and StopMinutes comes back as 0.
    ASSERT_TRUE(ReadLegBoxes(noStop, false));
    EXPECT_EQ(ReadLegBoxes(noStop, false)->StopMinutes, 0);
}

// SetRoute puts an empty entry at index 0. Legs 1 and 2 are A-B and B-C, and index 3 holds C
// alone, with no destination, at 4 knots.
class LegEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.SetRoute({{50.0f, -1.0f, "A"}, {50.1f, -1.0f, "B"}, {50.2f, -1.1f, "C"}}, 4);
        world.legs[3].LegSpeed = 7; // the last point's own, which starts no leg
    }
    PassageWorld world;
    ScopedRecordingChart recorder;
    // Collects the texts shown during a test; clear() empties it and texts() reads it back.
    ScriptedMessages messages;
};

// Editing leg 1 also writes its destination into leg 2's start, so the route stays joined. Here
// 50.06.00N is 50.1 and 001.30.00W is -1.5, so B moves west to 50.1, -1.5 and keeps its name. The
// stop box becomes leg 1's StopTime.
TEST_F(LegEditing, AnEditedLegMovesTheNextLegsStart)
{
    LegEdit edit = *ReadLegBoxes(Boxes());
    ApplyLegEdit(world.legs, 1, edit);
    EXPECT_FLOAT_EQ(world.legs[1].DestLon, -1.5f);
    EXPECT_FLOAT_EQ(world.legs[2].StartLat, 50.1f);
    EXPECT_FLOAT_EQ(world.legs[2].StartLon, -1.5f);
    EXPECT_EQ(world.legs[2].StartName, QStringLiteral("B"));
    EXPECT_EQ(world.legs[1].StopTime, 30);
    // A leg that is not there changes nothing.
    const QList<RouteLeg> before = world.legs;
    // Index 3 starts no leg and index 0 is the empty entry, so an edit aimed at either leaves the
    // list as it was.
    ApplyLegEdit(world.legs, 3, edit);
    ApplyLegEdit(world.legs, 0, edit);
    EXPECT_FLOAT_EQ(world.legs[3].StartLat, before[3].StartLat);
    EXPECT_FLOAT_EQ(world.legs[0].StartLat, before[0].StartLat);
}

TEST_F(LegEditing, OneSpeedForEveryLeg)
{
    // Zero, empty text, text with no number and an overflowing number are each refused with the
    // same message. Leg 1 keeps its 4 knots after each refusal.
    for (const char *refused : {"0", "", "knots", "1e39"}) {
        SCOPED_TRACE(refused);
        messages.clear();
        EXPECT_FALSE(ApplySpeedToAllLegs(world.legs, QLatin1String(refused)));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Must enter a valid speed")});
        EXPECT_FLOAT_EQ(world.legs[1].LegSpeed, 4);
    }
    messages.clear();
    // A number followed by a unit is read by its leading number, so "6.5kn" gives 6.5.
    EXPECT_TRUE(ApplySpeedToAllLegs(world.legs, QStringLiteral("6.5kn")));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FLOAT_EQ(world.legs[1].LegSpeed, 6.5f);
    EXPECT_FLOAT_EQ(world.legs[2].LegSpeed, 6.5f);
    // Index 3's own 7 knots is left alone: only entries that start a leg take the new speed.
    EXPECT_FLOAT_EQ(world.legs[3].LegSpeed, 7);
}

// Both calls need a fix. As the cases show, a latitude of 0 counts as no position, and GPSNewFix
// must be -1. The southern case shows that a negative latitude still counts as a fix.
TEST_F(LegEditing, TheGpsFixIsTheStartOnlyWhileThereIsOne)
{
    struct Case {
        const char *name;
        float lat;
        int16_t newFix;
        bool fix;
    };
    const Case cases[] = {
        {"no position yet", 0, -1, false},
        {"a position with no new fix", 50.3f, 0, false},
        {"a fix", 50.3f, -1, true},
        {"a fix south of the equator", -33.9f, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The route and currentLeg are rebuilt on every pass, because a successful case moves the
        // start and fills currentLeg.
        world.SetRoute({{50.0f, -1.0f, "A"}, {50.1f, -1.0f, "B"}}, 4);
        world.state().GPSLat = c.lat;
        world.state().GPSLon = -1.2f;
        world.state().GPSSpeed = 3.5f;
        world.state().GPSNewFix = c.newFix;
        world.streams.currentLeg = RouteLeg{};

        messages.clear();
        // On a fix, leg 1 starts at the GPS latitude and leg 2 takes the GPS speed of 3.5. Without
        // one, nothing moves and "No GPS fix" is the only message.
        EXPECT_EQ(UseGpsForStart(world.legs, world.state(), true), c.fix);
        EXPECT_EQ(messages.texts(), c.fix ? QStringList() : QStringList{QStringLiteral("No GPS fix")});
        EXPECT_FLOAT_EQ(world.legs[1].StartLat, c.fix ? c.lat : 50.0f);
        EXPECT_FLOAT_EQ(world.legs[2].LegSpeed, c.fix ? 3.5f : 4.0f);

        messages.clear();
        EXPECT_EQ(CopyGpsFixToStart(world.records, true), c.fix);
        EXPECT_EQ(messages.texts(), c.fix ? QStringList() : QStringList{QStringLiteral("No GPS fix")});
        EXPECT_FLOAT_EQ(world.streams.currentLeg.StartLat, c.fix ? c.lat : 0.0f);
        EXPECT_FLOAT_EQ(world.window.RoutePointLon[1], c.fix ? -1.2f : 0.0f);
        // Checked after both calls: on a fix leg 1's start is named "GPS Position", otherwise it
        // keeps "A".
        EXPECT_EQ(world.legs[1].StartName, c.fix ? QStringLiteral("GPS Position") : QStringLiteral("A"));
    }
}

// StopTime on leg i is the stop at that leg's destination, and index 0 holds the stop at the first
// point. Reversing must move each stop with its waypoint, not keep it at its index.
TEST_F(LegEditing, ReversingKeepsEachStopAtItsWaypointAndTwiceGivesTheRouteBack)
{
    world.legs[1].StopTime = 10; // at B, after A-B
    world.legs[2].StopTime = 20; // at C
    world.legs[0].StopTime = 5;  // at A, before the first leg
    // A copy of the route, so the second reversal can be compared with it field by field.
    const QList<RouteLeg> before = world.legs;

    ReverseRoute(world.legs, world.state());
    // C-B-A: the stop at C comes first, B's stays after the first leg, A's at the end.
    EXPECT_EQ(world.legs[0].StopTime, 20);
    EXPECT_EQ(world.legs[1].StopTime, 10);
    EXPECT_EQ(world.legs[2].StopTime, 5);
    EXPECT_EQ(world.legs[1].StartName, QStringLiteral("C"));

    // A second reversal must restore every entry, including the empty index 0 and the final point
    // at index 3.
    ReverseRoute(world.legs, world.state());
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(world.legs[i].StopTime, before[i].StopTime);
        EXPECT_FLOAT_EQ(world.legs[i].StartLat, before[i].StartLat);
        EXPECT_FLOAT_EQ(world.legs[i].StartLon, before[i].StartLon);
        EXPECT_FLOAT_EQ(world.legs[i].DestLat, before[i].DestLat);
        EXPECT_FLOAT_EQ(world.legs[i].LegSpeed, before[i].LegSpeed);
        EXPECT_EQ(world.legs[i].StartName, before[i].StartName);
        EXPECT_EQ(world.legs[i].DestName, before[i].DestName);
    }
}

TEST_F(LegEditing, WindAtEachPointForTheTimeTheBoatGetsThere)
{
    // 1 h 30 to B, a 30-minute stop there, 2 h to C, departing 23:00 on day 100.
    world.legs[1].LegTime = 1.5f;
    world.legs[1].StopTime = 30;
    world.legs[2].LegTime = 2.0f;
    world.state().SelectedTimeOfDay = 23;
    // Set so that a fall-back to LastWindSpeed would show as 99. Leg 2 gets A's 0.23 instead.
    world.window.LastWindSpeed = 99;
    QList<std::tuple<float, int16_t, float>> asked; // latitude, day, time
    // A reference to the shared service, so that assigning the lambda replaces it for the call
    // under test.
    auto &getWind = ChartWindowServices().GetWindAt;
    const auto saved = getWind;
    getWind = [&asked](float lat, float, int16_t day, int16_t, float time) -> std::optional<WindAtPoint> {
        asked.append({lat, day, time});
        if (lat == 50.1f)
            return std::nullopt; // B lies outside the wind file
        return WindAtPoint{float(day % 10) + time / 100, 270};
    };
    // Returns false in this run, where B got no wind.
    EXPECT_FALSE(RefreshRouteWindsAtArrival(world.records));
    getWind = saved;

    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(std::get<1>(asked[0]), 100);
    EXPECT_FLOAT_EQ(std::get<2>(asked[0]), 23);
    EXPECT_EQ(std::get<1>(asked[1]), 101); // 00:30 the next day
    EXPECT_NEAR(std::get<2>(asked[1]), 0.5, 1e-4);
    EXPECT_EQ(std::get<1>(asked[2]), 101); // after the stop: 03:00
    EXPECT_NEAR(std::get<2>(asked[2]), 3.0, 1e-4);
    EXPECT_FLOAT_EQ(world.legs[1].WindSpeed, 0.23f);
    EXPECT_FLOAT_EQ(world.legs[2].WindSpeed, 0.23f); // the last good wind
    EXPECT_FLOAT_EQ(world.legs[2].WindDirection, 270);
    EXPECT_NEAR(world.legs[3].WindSpeed, 1.03, 1e-4);
}

// Builds a way file's bytes by joining each record's ToBytes in order, so the result is always a
// whole number of records long.
QByteArray WayRecords(const QList<std::tuple<const char *, float, float>> &points)
{
    QByteArray bytes;
    for (const auto &[name, lat, lon] : points) {
        WayFileRecord r;
        r.name.setText(QString::fromLatin1(name));
        r.lat = lat;
        r.lon = lon;
        bytes += r.ToBytes();
    }
    return bytes;
}

// An empty file reads as an empty list. A length that is not a multiple of the record size, or any
// NaN or out-of-range position, refuses the whole file. Each refusal shows one message: a fixed
// text followed by the path.
TEST(WaypointLists, OlderWayFilesAreReadWholeOrRefused)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    const QByteArray good = WayRecords({{"Needles", 50.6625f, -1.5917f}, {"Equator buoy", 0.0f, 0.0f}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message; // the start of the message; nullptr: read
    };
    const Case cases[] = {
        {"two records", good, nullptr},
        {"empty", QByteArray(), nullptr},
        {"cut short", good.left(good.size() - 1), "Not a waypoint file (its length is not a whole number of records): "},
        {"one byte too many", good + 'x', "Not a waypoint file (its length is not a whole number of records): "},
        {"not a number", WayRecords({{"Bad", nan, 1.0f}}), "Not a waypoint file (a position lies off the globe): "},
        {"off the globe", WayRecords({{"Bad", 50.0f, 200.0f}}), "Not a waypoint file (a position lies off the globe): "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Each case writes its own file, named after the case. The "two records" file is read
        // again below.
        const QString path = dir.filePath(QLatin1String(c.name) + QStringLiteral(".way"));
        WriteBytes(path, c.bytes);
        const std::optional<QList<GpxWaypoint>> list = ReadWayWaypointList(path);
        EXPECT_EQ(list.has_value(), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(messages.texts().size(), 1);
            EXPECT_EQ(messages.texts()[0], QLatin1String(c.message) + path);
        } else {
            EXPECT_TRUE(messages.texts().isEmpty());
        }
    }
    const QString path = dir.filePath(QStringLiteral("two records.way"));
    const QList<GpxWaypoint> list = *ReadWayWaypointList(path);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].name.trimmed(), QStringLiteral("Needles"));
    // 50.5 is 50°30', and 1.25 west is 001°15'W. The name is followed by one tab for "Equator
    // buoy" and by two for "Short".
    EXPECT_EQ(WayWaypointItem(list[1]), QStringLiteral("Equator buoy\t : 00.00.00N,000.00.00E"));
    EXPECT_EQ(WayWaypointItem(GpxWaypoint{50.5f, -1.25f, QStringLiteral("Short"), {}, {}}),
              QStringLiteral("Short\t\t : 50.30.00N,001.15.00W"));

    messages.clear();
    // A missing file is refused with "File not found: " followed by its path.
    EXPECT_FALSE(ReadWayWaypointList(dir.filePath(QStringLiteral("missing.way"))));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File not found: ") + dir.filePath(QStringLiteral("missing.way"))});
}

TEST(WaypointLists, GpxFilesGiveTheirWaypointsOrAMessage)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    const QString good = dir.filePath(QStringLiteral("good.gpx"));
    WriteBytes(good, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                     "<wpt lat=\"50.5\" lon=\"-1.25\"><name>Nab</name><desc>Tower</desc></wpt>\n"
                     "<wpt lat=\"-0.5\" lon=\"0\"><name>South</name></wpt>\n</gpx>\n");
    const std::optional<QList<GpxWaypoint>> list = ReadGpxWaypointList(good);
    ASSERT_TRUE(list);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(list->size(), 2);
    // A GPX item shows the name, a tab, the description, then the position in brackets.
    EXPECT_EQ(GpxWaypointItem((*list)[0]), QStringLiteral("Nab\t: Tower (50.30.00N,001.15.00W)"));
    EXPECT_FLOAT_EQ((*list)[1].lat, -0.5f);

    const QString broken = dir.filePath(QStringLiteral("broken.gpx"));
    WriteBytes(broken, "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><wpt lat=\"50.5\" lon=\"-1.25\"><name>Nab");
    messages.clear();
    // A truncated file is refused with one message; its wording is not pinned.
    EXPECT_FALSE(ReadGpxWaypointList(broken));
    EXPECT_EQ(messages.texts().size(), 1);
    messages.clear();
    EXPECT_FALSE(ReadGpxWaypointList(dir.filePath(QStringLiteral("missing.gpx"))));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File not found: ") + dir.filePath(QStringLiteral("missing.gpx"))});
}

TEST(LegBearingAndDuration, WholeDegreesAndNoDurationWithoutASpeed)
{
    // 6 nm due east along 50N at 4 kn.
    const float east = float(-1.0 + 6.0 / 60 / std::cos(50.0 * M_PI / 180));
    const BearingAndDuration leg = LegBearingAndDuration(50, -1, 50, east, 4);
    EXPECT_EQ(leg.Bearing, QStringLiteral("090"));
    EXPECT_EQ(leg.Duration, std::optional<QString>(QStringLiteral("01:30")));
    // A speed of zero, a negative speed or an infinite speed gives a bearing but no duration.
    for (float speed : {0.0f, -2.0f, std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(LegBearingAndDuration(50, -1, 50, east, speed).Duration) << speed;
}

} // namespace
