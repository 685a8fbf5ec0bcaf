/*
 * Tests the course-over-ground calculation and the export of its track. The fixture's Calculate
 * helper passes speed, bearing, duration and a start to CalculateCourseOverGround, with a
 * destination fixed at the route's second point. The tests then inspect the track, the stream
 * steps, the result lines, the program state and what the recording chart received. Refusals must
 * leave the track and the calculation kind as they were, and reduce the results to one empty line.
 * The export tests call PadNumber, CogFileLines, CogListItems and ExportCOGFile directly on
 * hand-made tracks, answering the overwrite question through ScriptedMessages.
 */
#include "passage/CourseOverGround.h"

#include "PassageFixtures.h"
#include "TestSupport.h"
#include "core/Calendar.h"
#include "core/PositionText.h"
#include "passage/CogExport.h"
#include "platform/Numeric.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

class CourseOverGround : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A two-point route at 5 kn from 50N 1W to 50.1N 0.9W; the padded start name checks that
        // names are trimmed in the lines but kept in the legs.
        world.SetRoute({{50.0f, -1.0f, QStringLiteral(" Home ")}, {50.1f, -0.9f, QStringLiteral("Buoy")}}, 5);
    }

    // The default start texts are the route's first point, so a call that gives only speed,
    // bearing and duration starts where the route starts.
    bool Calculate(const QString &speed, const QString &bearing, const QString &duration,
                   const QString &startLat = QStringLiteral("50.00.00N"), const QString &startLon = QStringLiteral("001.00.00W"))
    {
        // The destination texts are 50.1N 0.9W written out, the same point as the route's second
        // waypoint.
        return CalculateCourseOverGround(world.records, world.real,
                                         {startLat, startLon, QStringLiteral("50.06.00N"), QStringLiteral("000.54.00W"),
                                          speed, bearing, duration});
    }

    PassageWorld world;
    // Captures what the calculation sends to the chart, read through recorder.chart.
    ScopedRecordingChart recorder;
    // Captures every message text and supplies scripted answers to questions.
    ScriptedMessages messages;
};

TEST_F(CourseOverGround, RefusesWhatItCannotCalculate)
{
    struct Case {
        const char *name;
        const char *speed, *bearing, *duration;
        float interval;
        const char *message;
    };
    // Interval is CalcInterval in minutes; 16:45 at one minute is 1005 steps, so it and an
    // interval of 0 both give the step-limit message.
    const Case cases[] = {
        {"no speed", "0", "045", "1:00", 5, "Enter boat speed"},
        {"a point for a speed", ".", "045", "1:00", 5, "Enter boat speed"},
        {"an empty speed", "", "045", "1:00", 5, "Enter boat speed"},
        {"no duration", "5", "045", "", 5, "Duration not set"},
        {"no colon", "5", "045", "130", 5, "Duration entry ambiguous"},
        {"the colon first", "5", "045", ":30", 5, "Duration entry ambiguous"},
        {"no minutes", "5", "045", "1:", 5, "Duration entry ambiguous"},
        {"minutes not a number", "5", "045", "1:x5", 5, "Duration entry ambiguous"},
        {"a decimal hour", "5", "045", "1.5:00", 5, "Duration entry ambiguous"},
        {"no time at all", "5", "045", "0:00", 5, "Duration must be longer than 0:00"},
        {"no bearing", "5", "", "1:00", 5, "Direction not set"},
        {"a bearing beyond 360", "5", "361", "1:00", 5, "Bearing must be 0 to 360 degrees"},
        {"a bearing with letters", "5", "45x", "1:00", 5, "Bearing must be 0 to 360 degrees"},
        {"more than 1000 steps", "5", "045", "16:45", 1, nullptr},
        {"an interval of 0", "5", "045", "1:00", 0, nullptr},
    };
    // A copy of the track is kept, so each refusal can be checked to have added no points.
    const QList<CogPoint> track = world.streams.cogTrack;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Preset lines prove that a refusal replaces the results rather than leaving them.
        world.results = {QStringLiteral("old lines")};
        world.config().CalcInterval = c.interval;
        EXPECT_FALSE(Calculate(QLatin1String(c.speed), QLatin1String(c.bearing), QLatin1String(c.duration)));
        // Each refusal says exactly one thing; a second message would mean two checks fired.
        ASSERT_EQ(messages.texts().size(), 1);
        if (c.message)
            EXPECT_EQ(messages.texts()[0], QLatin1String(c.message));
        else
            EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("at most 1000 steps")));
        EXPECT_EQ(world.results, QStringList{QString()});
        EXPECT_EQ(world.streams.cogTrack.size(), track.size());
        EXPECT_EQ(world.state().LastCalculationKind, 0);
    }
    // Without a route there is no leg to start from.
    messages.clear();
    world.config().CalcInterval = 5;
    // A single default leg leaves no leg 1, so the start and destination cannot be taken from it.
    world.legs = {RouteLeg{}};
    EXPECT_FALSE(Calculate(QStringLiteral("5"), QStringLiteral("045"), QStringLiteral("1:00")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error in start and destination coordinates")});
}

TEST_F(CourseOverGround, OneHourAtFiveMinutesIsTwelveStepsFromThePredictionTime)
{
    // 23.5 hours is 23:30, so the hour crosses midnight half way through.
    world.state().SelectedTimeOfDay = 23.5f;
    ASSERT_TRUE(Calculate(QStringLiteral("6"), QStringLiteral("045"), QStringLiteral("1:00")));
    EXPECT_TRUE(messages.texts().isEmpty());
    const QList<CogPoint> &track = world.streams.cogTrack;
    // 60 minutes at 5-minute steps is 12 steps, plus the start element.
    ASSERT_EQ(track.size(), 13);
    ASSERT_EQ(world.streams.streamSteps.size(), 13);
    // Element 0 is the start with the start time, so that the animation starts there.
    EXPECT_EQ(track[0].Lat, 50.0f);
    EXPECT_EQ(track[0].Lon, -1.0f);
    EXPECT_FLOAT_EQ(track[0].TimeOfDay, 23.5f);
    EXPECT_EQ(track[0].DayOfYear, 100);
    EXPECT_EQ(track[0].Year, 2026);
    // Step 6 is 30 minutes after 23:30, which is 00:00 of day 101.
    EXPECT_NEAR(track[6].TimeOfDay, 0.0f, 1e-4); // past midnight, on the next day
    EXPECT_EQ(track[6].DayOfYear, 101);
    EXPECT_NEAR(track[12].TimeOfDay, 0.5f, 1e-4);
    // The last step lies outside every diamond's reach, so no stream id is recorded.
    EXPECT_EQ(world.streams.streamSteps[12].StreamId, QStringLiteral("NONE"));

    // Far from any diamond the track runs straight along the bearing at the boat's speed:
    // element 12 is 6 nm north-east of the start, against the rhumb line on a sphere of a
    // minute to the mile (each step's longitude by the cosine of its start latitude).
    const auto printed = RunOracle(QStringLiteral("RhumbSolve"), {"-e", "6366707.02", "0"}, "50 -1 45 11112\n");
    ASSERT_TRUE(printed);
    const QList<QByteArray> f = printed->simplified().split(' ');
    // The oracle prints latitude then longitude; the track's end must lie within 0.02 of it.
    EXPECT_LE(RangeBearing(track[12].Lat, track[12].Lon, float(f[0].toDouble()), float(f[1].toDouble())).distance, 0.02);

    // The lines and the chart.
    const QStringList expected = {
        QStringLiteral("Course Over Ground Calculation for 10/4/2026"),
        QString(),
        QStringLiteral("From \t50.00.00N , 001.00.00W   Home"),
        QStringLiteral("To \t50.06.00N , 000.54.00W   Buoy"),
        QStringLiteral("Starting at 23:30 Completion Time 00:30"),
        QStringLiteral("Range and bearing between waypoints : ")
            + FormatFixed(RangeBearing(50, -1, 50.1f, -0.9f).distance, 1, 1) + QStringLiteral("nm @ ")
            + FormatFixed(RangeBearing(50, -1, 50.1f, -0.9f).bearing, 3, 0) + QStringLiteral("°T "),
        QStringLiteral("Speed Over Ground = 6.0kt. Water Track Distance 6.0nm."),
    };
    EXPECT_EQ(world.results, expected);
    // Kind 2 marks a course-over-ground result; the refusal cases check it stays 0.
    EXPECT_EQ(world.state().LastCalculationKind, 2);
    EXPECT_EQ(world.state().RouteCalculatedFlag, 1);
    // The next calculation starts from the destination, 50.1N 0.9W.
    EXPECT_EQ(world.state().CalculationStartPoint, (ProgramState::Position{50.1f, -0.9f}));
    // The typed speed of 6 replaces the route's 5 kn on leg 1.
    EXPECT_FLOAT_EQ(world.legs[1].LegSpeed, 6);
    EXPECT_EQ(world.legs[1].StartName, QStringLiteral(" Home ")); // names stay
    EXPECT_EQ(world.history.size(), 1);
    RecordingChart &chart = recorder.chart;
    // The chart's list has From and To without the tab, a steer line, three lines shared with the
    // results, and a closing blank.
    EXPECT_EQ(chart.routeList, (QStringList{QStringLiteral("From 50.00.00N , 001.00.00W   Home"),
                                            QStringLiteral("To 50.06.00N , 000.54.00W   Buoy"),
                                            QStringLiteral("Steer 045°M Time taken=01Hrs 00Min  at 6 kt."), expected[4],
                                            expected[5], expected[6], QStringLiteral("  ")}));
    EXPECT_TRUE(chart.menusEnabled.value(QStringLiteral("mnuRouteResults")));
    EXPECT_TRUE(chart.calls.contains(QStringLiteral("AnimateMenusEnable")));
}

TEST_F(CourseOverGround, DurationsAndTheSpeedOverGroundOfEveryMove)
{
    struct Case {
        const char *duration;
        int steps;
    };
    // 90 minutes after one hour are 2.5 hours; 2:27 is 29.4 steps, 2:33 is 30.6.
    const Case cases[] = {{"1:90", 30}, {"2:27", 29}, {"2:33", 31}, {"0:05", 1}, {"0:02", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.duration);
        ASSERT_TRUE(Calculate(QStringLiteral("6"), QStringLiteral("090"), QLatin1String(c.duration)));
        EXPECT_EQ(world.streams.cogTrack.size() - 1, c.steps);
    }
    // One step is one move of 0.5 nm, counted, over the five minutes.
    ASSERT_TRUE(Calculate(QStringLiteral("6"), QStringLiteral("090"), QStringLiteral("0:05")));
    // 6 kn for 5 minutes is 6 × 5/60 = 0.5 nm of water track.
    EXPECT_EQ(world.results[6], QStringLiteral("Speed Over Ground = 6.0kt. Water Track Distance 0.5nm."));
}

TEST_F(CourseOverGround, AStreamCarriesTheTrack)
{
    // A steady 2 kn stream to the south under a boat heading east at 6 kn: after an hour 6 nm
    // east and 2 nm south.
    world.UniformStream(180, 2);
    ASSERT_TRUE(Calculate(QStringLiteral("6"), QStringLiteral("090"), QStringLiteral("1:00")));
    const CogPoint &end = world.streams.cogTrack[12];
    // Each degree of latitude is 60 nm, so the drop south is 2 nm after one hour at 2 kn.
    EXPECT_NEAR((50.0 - end.Lat) * 60, 2.0, 0.01);
    // East-west nautical miles are longitude minutes times the cosine of 50°.
    EXPECT_NEAR((end.Lon + 1.0) * 60 * std::cos(50 * kPi / 180), 6.0, 0.05);
    // The first move after the start records the stream it used and its rate.
    EXPECT_EQ(world.streams.streamSteps[1].StreamId, QStringLiteral("9999, 1"));
    EXPECT_FLOAT_EQ(world.streams.streamSteps[1].Rate, 2);
}

TEST_F(CourseOverGround, AStartThatCannotBeReadIsCalculatedFromZero)
{
    // Unreadable positions become 0, which shows in the first track point and in leg 1's start.
    ASSERT_TRUE(Calculate(QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("1:00"), QStringLiteral("No data"),
                          QStringLiteral("No data")));
    EXPECT_EQ(world.streams.cogTrack[0].Lat, 0.0f);
    EXPECT_EQ(world.legs[1].StartLat, 0.0f);
}

TEST(CogExport, PointNumbers)
{
    // Numbers are zero-padded to four digits; wider numbers are written in full.
    const std::pair<int, const char *> cases[] = {{0, "0000"},   {7, "0007"},   {42, "0042"},    {123, "0123"},
                                                  {1000, "1000"}, {9999, "9999"}, {10000, "10000"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(PadNumber(value), QLatin1String(text)) << value;
}

TEST(CogExport, EveryPointFromTheStartIncludingTheEquator)
{
    // Each point is latitude, longitude, time of day, day of year and year.
    const QList<CogPoint> track{{50.42350f, -1.30183f, 10, 100, 2026}, {0.0f, -1.30183f, 10.1f, 100, 2026},
                                {50.45f, 2.5f, 10.2f, 100, 2026}};
    // The last field is hundredths of a minute: 0.42350° is 25.41', written 50.25.41N; 0.30183° is
    // 18.11'.
    EXPECT_EQ(CogFileLines(track), (QStringList{QStringLiteral("0000, 50.25.41N, 001.18.11W"),
                                                QStringLiteral("0001, 00.00.00N, 001.18.11W"),
                                                QStringLiteral("0002, 50.27.00N, 002.30.00E")}));
    EXPECT_EQ(CogListItems(track)[0], QStringLiteral("50.25.41N,001.18.11W,\"0000\""));
    // A track of one default point yields no lines, while two real points yield two.
    EXPECT_TRUE(CogFileLines({CogPoint{}}).isEmpty());
    EXPECT_EQ(CogFileLines(track.mid(0, 2)).size(), 2);
}

TEST(CogExport, AsksBeforeReplacingAndNeverLeavesAPartFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora COG.txt"));
    const QList<CogPoint> track{{50.5f, -1.5f, 10, 100, 2026}, {50.6f, -1.4f, 10.1f, 100, 2026}};
    {
        ScriptedMessages messages;
        ASSERT_TRUE(ExportCOGFile(path, track));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File Exported to \r\n") + path});
        // Lines end in CRLF, each 27 characters plus two.
        EXPECT_EQ(ReadBytes(path), QByteArray("0000, 50.30.00N, 001.30.00W\r\n0001, 50.36.00N, 001.24.00W\r\n"));
    }
    {
        ScriptedMessages messages;
        messages.answer(MessageAnswer::No);
        EXPECT_FALSE(ExportCOGFile(path, track.mid(0, 1) + track.mid(0, 1)));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("File exist - Overwrite?")});
        // 58 bytes is the first export's two 29-byte lines, so answering No left the file as it
        // was.
        EXPECT_EQ(ReadBytes(path).size(), 58);
        messages.answer(MessageAnswer::Yes);
        EXPECT_TRUE(ExportCOGFile(path, track.mid(0, 1) + track.mid(0, 1)));
        EXPECT_EQ(ReadBytes(path), QByteArray("0000, 50.30.00N, 001.30.00W\r\n0001, 50.30.00N, 001.30.00W\r\n"));
    }
    {
        ScriptedMessages messages;
        const QString missing = dir.filePath(QStringLiteral("no such folder/COG.txt"));
        // The folder does not exist, so the write fails and only the disk error is reported.
        EXPECT_FALSE(ExportCOGFile(missing, track));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Disk Error - file not written")});
        EXPECT_FALSE(QFile::exists(missing));
        // After the failure the folder holds only the first file, with no temporary or partial
        // file left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Velmora COG.txt")});
    }
}

} // namespace
