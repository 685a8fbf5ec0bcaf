/*
 * Tests how tidal streams come from diamonds' hourly tables and the reference-port states:
 * StreamAtDiamond for one state in its three entry modes, the display pass that gives one rounded
 * record per diamond, the sample chart on real tide curves, the stream at a position from the
 * nearest diamond, a drift with the stream step by step, and the streams and day series of a
 * chosen diamond. Most tests share a StreamWorld whose reference ports are written first, then its
 * diamonds set, then curves built or states updated from them. TableStream gives the expected
 * values, and the message capture records any message to the user.
 */
#include "streams/TidalStreams.h"

#include "StreamFixtures.h"
#include "TestSupport.h"
#include "streams/DiamondFiles.h"
#include "streams/StreamTexts.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// A port state `minutes` after high water (negative: before) with the given range.
RefPortStateRecord StateAt(int minutes, float range)
{
    // Fills in only what the stream code reads: the hourly slot and the minutes left in it, the
    // offset from high water, a found high water, and the range both as a number and as its
    // printed text.
    RefPortStateRecord s;
    const SlotPosition slot = SlotForMinutesFromHighWater(minutes);
    s.Slot = slot.Slot;
    s.MinutesLeft = slot.MinutesLeft;
    s.MinutesFromHighWater = int16_t(minutes);
    s.HighWaterFound = true;
    s.RangeValue = range;
    s.Range = GeneralNumberText(range);
    return s;
}

// The test diamonds' spring and neap ranges: a port range of 4 or more takes the spring rates
// whole, 2 or less the neap rates, and a range between them blends the two, a quarter of the way
// at 2.5.
constexpr float kSpring = 4.0f;
constexpr float kNeap = 2.0f;

struct MethodCase {
    const char *name;
    int minutes;
    float range;
};

// The stream of the hourly table at a time, for ranges at, beyond and between the bracket.
const MethodCase kMethodCases[] = {
    {"at HW the HW row", 0, 5.0f},
    {"20 min after HW a third of the way to HW+1", 20, 5.0f},
    {"HW-3 at neaps", -180, 1.0f},
    {"between springs and neaps", 100, 3.0f},
    {"a quarter of the way between", -45, 2.5f},
    {"end of the HW+1 hour", 90, 3.4f},
    {"start of the HW+2 hour", 91, 3.4f},
    {"boundary before HW", -30, 3.4f},
    {"just inside HW", -29, 3.4f},
    {"HW+6 towards the next HW-6", 370, 4.0f},
    {"end of the HW+6 hour", 390, 4.0f},
    {"HW-6 coming from the last HW+6", -370, 2.0f},
    {"beyond HW+6 and a half", 420, 3.0f},
    {"beyond HW-6 and a half", -430, 3.0f},
};

// The cases sit on both sides of the half-hour bounds between rows: minute -30 still belongs to
// HW-1 and -29 to HW, 90 to HW+1 and 91 to HW+2. Times past six and a half hours either side test
// the wrap between HW+6 and HW-6.
TEST(StreamAtDiamond, FollowsTheHourlyTableInTime)
{
    const Diamond d = MakeDiamond(9999, 1, 1, kSpring, kNeap, 50.7f, -1.5f, DistinctRows());
    for (const MethodCase &c : kMethodCases) {
        SCOPED_TRACE(c.name);
        const Expected e = TableStream(d, c.minutes, c.range, true);
        // Where no row is empty, Position and ChosenDiamond give the same stream, and the slot
        // reported must be the one the state's minutes fall in.
        for (StreamEntry entry : {StreamEntry::Position, StreamEntry::ChosenDiamond}) {
            const auto s = StreamAtDiamond(d, StateAt(c.minutes, c.range), entry);
            ASSERT_TRUE(s);
            EXPECT_NEAR(s->Rate, e.rate, 1e-5);
            EXPECT_EQ(s->Direction, e.direction);
            EXPECT_EQ(s->Slot, SlotForMinutesFromHighWater(c.minutes).Slot);
        }
    }
}

TEST(StreamAtDiamond, WorkedValuesOfTheTable)
{
    // Rows HW and HW+1 at springs 1.0 and 1.6 kn towards 090 and 120 degrees.
    DiamondRows rows = DistinctRows();
    // At range 4.5, beyond springs, the spring rates are used whole: 1.0 kn at HW, and 20 minutes
    // later a third of the 0.6 kn rise to HW+1, which is 1.2 kn. The direction stays HW's until
    // the half hour.
    rows[6] = {90, 1.0f, 0.5f};
    rows[7] = {120, 1.6f, 0.8f};
    const Diamond d = MakeDiamond(9999, 1, 1, kSpring, kNeap, 50.7f, -1.5f, rows);
    auto s = StreamAtDiamond(d, StateAt(0, 4.5f), StreamEntry::Position);
    EXPECT_FLOAT_EQ(s->Rate, 1.0f);
    EXPECT_EQ(s->Direction, 90);
    s = StreamAtDiamond(d, StateAt(20, 4.5f), StreamEntry::Position);
    EXPECT_FLOAT_EQ(s->Rate, 1.2f);
    EXPECT_EQ(s->Direction, 90);
    // Range 1.5 is below neaps, so the neap rates 0.5 and 0.8 blend: 0.5 + 0.3 × 29/60 = 0.645 kn.
    // One minute past the half hour the direction turns to HW+1's 120.
    s = StreamAtDiamond(d, StateAt(29, 1.5f), StreamEntry::Position);
    EXPECT_NEAR(s->Rate, 0.5 + 0.3 * 29 / 60, 1e-6);
    EXPECT_EQ(s->Direction, 90);
    s = StreamAtDiamond(d, StateAt(31, 3.0f), StreamEntry::Position);
    EXPECT_EQ(s->Direction, 120);
}

TEST(StreamAtDiamond, EmptyRowsTakeTheDirectionOfTheRowTheTimeMovesTowards)
{
    DiamondRows rows = DistinctRows();
    // An all-zero row counts as empty. In the Position and Display modes its direction is replaced
    // by that of the row the time moves towards, wrapping from HW+6 to HW-6.
    rows[6] = {}; // HW empty
    rows[12] = {}; // HW+6 empty
    const Diamond d = MakeDiamond(9999, 1, 1, kSpring, kNeap, 50.7f, -1.5f, rows);
    struct Case {
        int minutes;
        float withRule;
    };
    const Case cases[] = {
        {0, rows[7].dir},    // from HW on: HW+1's
        {25, rows[7].dir},
        {-10, rows[5].dir},  // before it: HW-1's
        {380, rows[0].dir},  // after HW+6 comes HW-6
        {350, rows[11].dir}, // before HW+6: HW+5's
        {450, rows[0].dir},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(StreamAtDiamond(d, StateAt(c.minutes, 3), StreamEntry::Position)->Direction, c.withRule);
        EXPECT_EQ(StreamAtDiamond(d, StateAt(c.minutes, 3), StreamEntry::Display)->Direction, c.withRule);
        // The chosen diamond keeps the empty row's own direction.
        EXPECT_EQ(StreamAtDiamond(d, StateAt(c.minutes, 3), StreamEntry::ChosenDiamond)->Direction, 0);
        // The rate still matches the table blend with the direction rule on.
        EXPECT_NEAR(StreamAtDiamond(d, StateAt(c.minutes, 3), StreamEntry::Position)->Rate,
                    TableStream(d, c.minutes, 3, true).rate, 1e-5);
    }
}

TEST(StreamAtDiamond, DisplayRoundsTheRowsToHundredths)
{
    DiamondRows rows = UniformRows(45, 1.0f, 0.0f);
    rows[6] = {45, 1.013f, 0};
    rows[7] = {45, 1.527f, 0};
    const Diamond d = MakeDiamond(9999, 1, 1, kSpring, kNeap, 50.7f, -1.5f, rows);
    // The rows shown as 1.01 and 1.53: a third of the way from HW to HW+1 is 1.01 + 0.52 / 3 in
    // the display pass, 1.013 + 0.514 / 3 elsewhere.
    const auto s = StreamAtDiamond(d, StateAt(20, 4), StreamEntry::Display);
    EXPECT_NEAR(s->Rate, 1.01 + 0.52 / 3, 1e-5);
    // Position blends the stored rates unrounded, so the two modes differ here by about 0.001 kn.
    EXPECT_NEAR(StreamAtDiamond(d, StateAt(20, 4), StreamEntry::Position)->Rate, 1.013 + 0.514 / 3, 1e-5);
}

TEST(StreamAtDiamond, NoStreamWithoutAHighWaterOrASpread)
{
    // Equal spring and neap ranges leave no spread to blend by, so there is no stream; the same
    // holds for a state with no high water found and for a NaN rate in a row the blend uses.
    Diamond d = MakeDiamond(9999, 1, 1, 3, 3, 50.7f, -1.5f, DistinctRows());
    EXPECT_FALSE(StreamAtDiamond(d, StateAt(0, 3), StreamEntry::Position));
    d.Nprange = 2;
    RefPortStateRecord flat = StateAt(0, 3);
    flat.HighWaterFound = false;
    EXPECT_FALSE(StreamAtDiamond(d, flat, StreamEntry::ChosenDiamond));
    d.StreamTable[7][1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(StreamAtDiamond(d, StateAt(0, 3), StreamEntry::Display));
    // Finite rates whose blend overflows, as a damaged file can hold them.
    d.StreamTable[7][1] = 3e38f;
    d.StreamTable[8][1] = -3e38f;
    d.StreamTable[8][2] = 3e38f;
    // Every entry mode must give no stream rather than a non-finite rate.
    for (StreamEntry entry : {StreamEntry::Display, StreamEntry::Position, StreamEntry::ChosenDiamond})
        EXPECT_FALSE(StreamAtDiamond(d, StateAt(20, 3), entry));
}

TEST(DisplayPass, OneRecordPerDiamondRounded)
{
    DiamondRows rows = UniformRows(44.5f, 1.25f, 0.6f);
    // Element 0 is an empty diamond that still gets a record. A diamond's RefPort is found in
    // ports and reads the state at the same index, so RefPort 3 reads states[2], at HW with range
    // 4.5, beyond springs.
    const QList<Diamond> diamonds{Diamond{},
                                  MakeDiamond(2045, 7, 3, 4, 2, 50.5f, -1.25f, rows),
                                  MakeDiamond(2045, 1234567, 3, 4, 2, 50.6f, -1.2f, rows),
                                  MakeDiamond(9999, 9, 3, 4, 4, 50.7f, -1.1f, rows), // equal ranges
                                  MakeDiamond(9999, 10, 8, 4, 2, 50.8f, -1.0f, rows)}; // port not listed
    const QList<int16_t> ports{0, 5, 3};
    QList<RefPortStateRecord> states{RefPortStateRecord{}, StateAt(0, 1), StateAt(0, 4.5f)};
    QList<DiamondStreamRecord> streams;
    // The count covers the diamonds given a record, those without a stream included, but not
    // element 0; the list is refilled rather than appended to, as the later call leaving one
    // element shows.
    EXPECT_EQ(CalculateDiamondStreams(diamonds, ports, states, streams), 4);
    ASSERT_EQ(streams.size(), 5);
    EXPECT_EQ(streams[1].Id(), QStringLiteral("2045-7    "));
    EXPECT_EQ(streams[2].Id(), QStringLiteral("2045-12345")); // cut to ten characters
    EXPECT_DOUBLE_EQ(streams[1].Lat, 50.5f);
    EXPECT_TRUE(streams[1].HasStream);
    EXPECT_FLOAT_EQ(streams[1].Rate, 1.3f); // 1.25 shown as 1.3: halves go up
    EXPECT_FLOAT_EQ(streams[1].Direction, 45);
    // The direction also comes in radians, 45 × π/180.
    EXPECT_FLOAT_EQ(streams[1].DirectionRadians, 45 * 0.017453293f);
    EXPECT_FALSE(streams[3].HasStream);
    EXPECT_FALSE(streams[4].HasStream);

    EXPECT_EQ(CalculateDiamondStreams({Diamond{}}, ports, states, streams), 0);
    EXPECT_EQ(streams.size(), 1);
}

// The sample area on real tides: its 15 diamonds, all on Portsmouth (record 1 of its
// "Refports.hc"), at times the test finds on the curve itself.
class SampleAreaStreams : public ::testing::Test {
protected:
    // Reads the sample chart's diamond file, a leading record and 15 diamonds, and then swaps the
    // written reference ports for the sample's own Refports.hc, so the streams follow real
    // Portsmouth curves.
    void SetUp() override
    {
        world.WriteRefPorts();
        const auto file = ReadDiamondFile(QStringLiteral(VELMORA_SAMPLE_DIR "/TS/Sample Chart.l25"));
        ASSERT_TRUE(file);
        ASSERT_EQ(file->Records.size(), 16);
        world.SetDiamonds(file->Records.mid(1));
        ASSERT_EQ(world.refPortList, (QList<int16_t>{0, 1}));
        // The sample's own reference ports.
        QFile::remove(RefPortsFilePath(world.dir.path()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/Refports.hc"), RefPortsFilePath(world.dir.path())));
    }

    // The governing high water as the minutes of the sample the test's own search finds: the
    // last high water among the 37 samples after the time, else the latest in the 43 before.
    static int GoverningHighWater(const RefPortCurveSamples &curve, int minutes)
    {
        // Samples are ten minutes apart, and sample 145 is minute 0 of the day, so minute 720 is
        // sample 217. A high water is a sample strictly above both of its neighbours.
        const int c = minutes / 10 + 145;
        const auto isHigh = [&](int s) {
            return curve[size_t(s - 1)].Height < curve[size_t(s)].Height && curve[size_t(s + 1)].Height < curve[size_t(s)].Height;
        };
        int found = -1;
        // The forward search keeps overwriting found, so it ends on the last high within 370
        // minutes after the time. Only when there is none does the backward search stop at the
        // nearest high, down to 430 minutes before.
        for (int s = c + 1; s <= c + 37; ++s)
            if (isHigh(s))
                found = s;
        for (int s = c + 1; found < 0 && s >= c - 43; --s)
            if (isHigh(s))
                found = s;
        // Turns the sample back into minutes of the day: sample 217 gives 720.
        return (found - 145) * 10;
    }

    static float RangeAround(const RefPortCurveSamples &curve, int minutes)
    {
        const int c = minutes / 10 + 145;
        float hi = -9999;
        float lo = 9999;
        // Seventy-nine samples, 390 minutes either side, so the spread of highest and lowest is
        // taken over more than half a day.
        for (int s = c - 39; s <= c + 39; ++s) {
            hi = std::max(hi, curve[size_t(s)].Height);
            lo = std::min(lo, curve[size_t(s)].Height);
        }
        return hi - lo;
    }

    StreamWorld world;
    ScriptedMessages messages;
};

TEST_F(SampleAreaStreams, EveryDiamondAtHighWaterTwentyMinutesAfterAndThreeHoursBefore)
{
    // The spring and the neap day of March 2026 by the range at noon.
    int springDay = 0;
    int neapDay = 0;
    float most = 0;
    float least = 99;
    // Days 60 to 89 of 2026; the range at noon picks the day of the largest and the day of the
    // smallest range.
    for (int16_t day = 60; day < 90; ++day) {
        world.BuildTides(day, 2026, 12);
        const float range = RangeAround(world.tides.RefPortCurve[1], 720);
        if (range > most) {
            most = range;
            springDay = day;
        }
        if (range < least) {
            least = range;
            neapDay = day;
        }
    }
    ASSERT_GT(most, 3.7f);  // beyond the diamonds' spring range: the spring rows whole
    ASSERT_LT(least, 2.6f); // between the bracket's ends or below it

    for (int day : {springDay, neapDay}) {
        world.BuildTides(int16_t(day), 2026, 0);
        const RefPortCurveSamples &curve = world.tides.RefPortCurve[1];
        // A time of the day at which the governing high water is that very time.
        int hw = -1;
        // Steps in ten-minute samples from minute 300 up to 1090 until a time is its own governing
        // high water.
        for (int m = 300; m < 1100 && hw < 0; m += 10)
            if (GoverningHighWater(curve, m) == m)
                hw = m;
        ASSERT_GE(hw, 0);
        for (int offset : {0, 20, -180}) {
            const int minutes = hw + offset;
            SCOPED_TRACE(QStringLiteral("day %1, %2 min from HW").arg(day).arg(offset).toStdString());
            // Only the 0 and 20 offsets are checked against the search; at -180 the test simply
            // uses what the search gives.
            const int after = minutes - GoverningHighWater(curve, minutes);
            if (offset != -180) {
                ASSERT_EQ(after, offset);
            }
            const float range = RangeAround(curve, minutes);
            // The clock takes hours, so minute 740 is 12.333 hours.
            UpdateRefPortStates(true, float(minutes / 60.0), QTime(), world.tides, world.states);
            QList<DiamondStreamRecord> streams;
            ASSERT_EQ(CalculateDiamondStreams(world.diamonds, world.refPortList, world.states, streams), 15);
            for (int i = 1; i <= 15; ++i) {
                SCOPED_TRACE(i);
                const Expected e = TableStream(world.diamonds[i], after, range, true);
                ASSERT_TRUE(streams[i].HasStream);
                // Rates may differ from the table by 0.06 kn and directions by half a degree the
                // short way round: 359.8 against 0.1 is a turn of 359.7, taken as 0.3.
                EXPECT_NEAR(streams[i].Rate, e.rate, 0.06);
                const double turn = std::fmod(std::abs(streams[i].Direction - e.direction), 360.0);
                EXPECT_LE(std::min(turn, 360 - turn), 0.5);
            }
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

class PositionStreams : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Writes the default reference ports and selects day 100 of 2026, the day the position
        // calls below use.
        world.WriteRefPorts();
        world.state.SelectedDayOfYear = 100;
        world.state.SelectedYear = 2026;
    }
    StreamWorld world;
    ScriptedMessages messages;
};

TEST_F(PositionStreams, TheNearestDiamondWithinThirtyMiles)
{
    // Diamonds due north of the position, 30.0 and 30.1 minutes of latitude away.
    world.SetDiamonds({MakeDiamond(9999, 1, 1, 4, 2, 50.5f, -1.0f, UniformRows(90, 2, 1)),
                       MakeDiamond(9999, 2, 1, 4, 2, 50.5f, -1.0f, UniformRows(180, 2, 1))});
    // Latitude 50.0 lies 30 minutes of arc, 30 nm, south of both diamonds, just within reach; of
    // equal distances the earlier diamond wins, and the call records the day the tides were built
    // for.
    PositionStream s = CalculateTidalStreams(world.records, 50.0f, -1.0f, 10, 100, 2026);
    EXPECT_EQ(s.Id, QStringLiteral("9999, 1")); // of two at the same distance, the first
    EXPECT_EQ(s.Direction, 90);
    EXPECT_EQ(world.state.TideDayOfYear, 100);
    EXPECT_EQ(world.state.TideYear, 2026);

    // At 49.998 the distance is 30.12 nm, past the limit, so the result is the NONE stream with
    // zero rate and direction; an empty diamond set gives the same.
    s = CalculateTidalStreams(world.records, 49.998f, -1.0f, 10, 100, 2026);
    EXPECT_EQ(s.Id, QStringLiteral("NONE"));
    EXPECT_EQ(s.Rate, 0);
    EXPECT_EQ(s.Direction, 0);

    world.SetDiamonds({});
    EXPECT_EQ(CalculateTidalStreams(world.records, 50.0f, -1.0f, 10, 100, 2026).Id, QStringLiteral("NONE"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PositionStreams, ADiamondWithoutAStreamIsNeverTheNearest)
{
    world.WriteRefPorts({});
    // The two nearest diamonds give no stream, one for equal ranges and one for a port with no
    // record, so the diamond 12 nm away is taken.
    world.SetDiamonds({MakeDiamond(9999, 1, 1, 3, 3, 50.0f, -1.0f, UniformRows(90, 2, 1)),   // equal ranges
                       MakeDiamond(9999, 2, 7, 4, 2, 50.01f, -1.0f, UniformRows(45, 2, 1)),  // port 7 has no record
                       MakeDiamond(9999, 3, 1, 4, 2, 50.2f, -1.0f, UniformRows(270, 2, 1))});
    const PositionStream s = CalculateTidalStreams(world.records, 50.0f, -1.0f, 10, 100, 2026);
    EXPECT_EQ(s.Id, QStringLiteral("9999, 3"));
    EXPECT_EQ(s.Direction, 270);
    // The other port's curve is built all the same.
    EXPECT_TRUE(world.states[1].HighWaterFound);
    EXPECT_FALSE(world.states[2].HighWaterFound);
    EXPECT_TRUE(messages.texts().isEmpty());

    // Named once when the diamonds are loaded, and not again for the same set.
    NameUnusableDiamondsOnce(world.diamonds, world.refPortList, world.tides);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("These tidal diamonds give no stream:\n"
                                                  "9999-1: its spring and neap ranges are equal\n"
                                                  "9999-2: its reference port 7 has no record in Refports.hc"));
    NameUnusableDiamondsOnce(world.diamonds, world.refPortList, world.tides);
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(PositionStreams, DriftAtRestForAnHour)
{
    world.SetDiamonds({MakeDiamond(9999, 1, 1, 4, 2, 50.0f, -1.0f, UniformRows(90, 1.2f, 1.2f))});
    RouteLeg leg;
    leg.StartLat = 50.0f;
    leg.StartLon = -1.0f;
    float closest = 0; // as the drift window passes it: no step comes closer
    DriftResult result;
    // One hour at five-minute steps gives 12 steps and 13 track points from 10:00 to 11:00.
    ASSERT_TRUE(StreamsAtPositionForCOG(world.records, leg, 10, 100, 2026, 1, 0, closest, result));
    EXPECT_FLOAT_EQ(result.Step, 5.0f / 60);
    EXPECT_EQ(result.StepCount, 12);
    ASSERT_EQ(world.work.LegCogPoints.size(), 13);
    EXPECT_FLOAT_EQ(world.work.LegCogPoints[0].TimeOfDay, 10);
    EXPECT_NEAR(world.work.LegCogPoints[12].TimeOfDay, 11, 1e-5);
    EXPECT_EQ(world.streamSteps.size(), 13); // element 0 and the streams of steps 1 to 12
    EXPECT_EQ(world.streamSteps[12].StreamId, QStringLiteral("9999, 1"));
    EXPECT_FLOAT_EQ(world.cogTrack[0].Lat, 50.0f);
    EXPECT_FLOAT_EQ(leg.CogPoints[0].lon, -1.0f);
    // 1.2 kn east for 13 steps of five minutes: 1.3 nm.
    EXPECT_NEAR(result.GroundDistance, 1.3, 0.001);
    // An eastward drift of 1.3 nm is 1.3 minutes of arc divided by cos 50°, about 0.0337 degrees
    // of longitude.
    EXPECT_NEAR(leg.DriftPoints[12].lon, -1.0 + 1.3 / 60 / std::cos(50.0 * kPi / 180), 1e-4);
    EXPECT_EQ(leg.CogPointCount, 0);
}

TEST_F(PositionStreams, DriftPastMidnightAndTheYearsEnd)
{
    world.SetDiamonds({MakeDiamond(9999, 1, 1, 4, 2, 50.0f, -1.0f, UniformRows(90, 1, 1))});
    RouteLeg leg;
    leg.StartLat = 50.0f;
    leg.StartLon = -1.0f;
    float closest = 9999;
    DriftResult result;
    // Starting at 23:50 on day 365 of 2025 for a quarter hour, point 2 lands on 00:00, so day and
    // year roll over to day 1 of 2026.
    ASSERT_TRUE(StreamsAtPositionForCOG(world.records, leg, 23.0f + 50.0f / 60, 365, 2025, 0.25f, 0, closest, result));
    const CogPoint &next = world.work.LegCogPoints[2];
    EXPECT_NEAR(next.TimeOfDay, 0, 1e-4);
    EXPECT_EQ(next.DayOfYear, 1);
    EXPECT_EQ(next.Year, 2026);
    // The curves were built for the new day on the way.
    EXPECT_EQ(world.state.TideDayOfYear, 1);
}

TEST_F(PositionStreams, ADriftOfMoreThanAThousandStepsIsRefused)
{
    world.SetDiamonds({MakeDiamond(9999, 1, 1, 4, 2, 50.0f, -1.0f, UniformRows(90, 1, 1))});
    RouteLeg leg;
    leg.StartLat = 50.0f;
    float closest = 9999;
    DriftResult result;
    // At five-minute steps, 83.4 hours is 1000.8 steps, over the 1000-step limit, so the drift is
    // refused with a message and no stream step is added; 83.3 hours, 999.6 steps, comes to
    // exactly 1000 and is allowed.
    EXPECT_FALSE(StreamsAtPositionForCOG(world.records, leg, 10, 100, 2026, 83.4f, 0, closest, result));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("The duration is too long")));
    EXPECT_EQ(world.streamSteps.size(), 1);
    messages.clear();
    EXPECT_TRUE(StreamsAtPositionForCOG(world.records, leg, 10, 100, 2026, 83.3f, 0, closest, result));
    EXPECT_EQ(result.StepCount, 1000);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PositionStreams, AUniformDriftFollowsTheRhumbLine)
{
    // 2.5 kn towards 060 for four hours from 50 N: RhumbSolve on a sphere of one nautical mile
    // per minute of arc gives the end point.
    world.SetDiamonds({MakeDiamond(9999, 1, 1, 4, 2, 50.1f, -1.0f, UniformRows(60, 2.5f, 2.5f))});
    // CalcInterval sets the step in minutes: at 1, the four hours take 240 steps.
    world.config.CalcInterval = 1;
    RouteLeg leg;
    leg.StartLat = 50.0f;
    leg.StartLon = -1.0f;
    float closest = 9999;
    DriftResult result;
    ASSERT_TRUE(StreamsAtPositionForCOG(world.records, leg, 8, 100, 2026, 4, 0, closest, result));
    // n = 240 steps run 241 moves (the last one beyond the duration): 10.0417 nm.
    const double distance = 2.5 * 241 / 60.0;
    // RhumbSolve's -e takes the equatorial radius and the flattening; 6366707.02 m with no
    // flattening makes one minute of arc 1852 m, and its input reads latitude, longitude, azimuth
    // and distance in metres.
    const auto printed = RunOracle(QStringLiteral("RhumbSolve"), {QStringLiteral("-e"), QStringLiteral("6366707.02"), QStringLiteral("0")},
                                   QByteArray("50 -1 60 ") + QByteArray::number(distance * 1852, 'f', 3) + '\n');
    ASSERT_TRUE(printed);
    const QList<QByteArray> fields = printed->simplified().split(' ');
    ASSERT_GE(fields.size(), 2);
    const GeoPoint end = leg.DriftPoints[240];
    const float miss = RangeBearing(end.lat, end.lon, float(fields[0].toDouble()), float(fields[1].toDouble())).distance;
    // The end point may miss by 0.1% of the distance plus 0.005 nm, about 0.015 nm here.
    EXPECT_LE(miss, 0.001 * distance + 0.005);
}

TEST_F(PositionStreams, TheStreamOfAChosenDiamond)
{
    DiamondRows rows = DistinctRows();
    rows[6] = {}; // an empty HW row keeps its own direction here
    const Diamond d = MakeDiamond(2045, 7, 1, 4, 2, 50.0f, -1.0f, rows);
    world.SetDiamonds({d});
    world.BuildTides(100, 2026, 12);
    world.tides.RefPortNames[1] = QStringLiteral("unchanged");
    // Scans the day minute by minute for the first time the port state reads exactly zero minutes
    // from high water.
    const int hw = [&] {
        for (int m = 0; m < 1440; m += 1) {
            UpdateRefPortStates(true, float(m / 60.0), QTime(), world.tides, world.states);
            if (world.states[1].MinutesFromHighWater == 0)
                return m;
        }
        return -1;
    }();
    ASSERT_GE(hw, 0);
    // Ten minutes after that high water the HW row governs, slot 0, and for a chosen diamond its
    // empty direction stays 0; the rate is checked against the table with the direction rule off.
    const auto s = StreamForDiamond(world.records, d, float((hw + 10) / 60.0), 100, 2026);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Id, QStringLiteral("2045, 7"));
    EXPECT_EQ(s->Direction, 0);
    EXPECT_EQ(s->Slot, 0);
    EXPECT_NEAR(s->Rate, TableStream(d, 10, world.states[1].RangeValue, false).rate, 1e-5);
    // The same day again: the curves are not rebuilt.
    EXPECT_EQ(world.tides.RefPortNames[1], QStringLiteral("unchanged"));

    // Equal ranges, or a reference port with no record, give no stream.
    Diamond equal = d;
    equal.Nprange = equal.Sprange;
    EXPECT_FALSE(StreamForDiamond(world.records, equal, 10, 100, 2026));
    Diamond elsewhere = d;
    elsewhere.RefPort = 5;
    EXPECT_FALSE(StreamForDiamond(world.records, elsewhere, 10, 100, 2026));
}

TEST_F(PositionStreams, ADaySeriesEveryTenMinutes)
{
    const Diamond d = MakeDiamond(2045, 7, 1, 4, 2, 50.0f, -1.0f, DistinctRows());
    world.SetDiamonds({d});
    StreamSeries series{};
    series[0] = {9, 9, 9};
    // Element 0 is left as it was; element k holds the stream at (k − 1) × 10 minutes, so 1 is
    // midnight, 73 is noon and 144 is 23:50.
    ASSERT_TRUE(FillStreamSeries(world.records, d, 100, 2026, series));
    EXPECT_EQ(series[0], (ProgramState::DiamondStep{9, 9, 9}));
    for (int k : {1, 2, 73, 144}) {
        SCOPED_TRACE(k);
        const auto s = StreamForDiamond(world.records, d, float((k - 1) / 6.0), 100, 2026);
        EXPECT_NEAR(series[size_t(k)].Rate, s->Rate, 1e-6);
        EXPECT_EQ(series[size_t(k)].Direction, s->Direction);
        EXPECT_EQ(series[size_t(k)].SlotOffset, s->Slot);
    }
    // A diamond that gives no stream gives a day of nothing, not the last diamond's day.
    Diamond equal = d;
    equal.Nprange = equal.Sprange;
    // A diamond with no stream clears the series instead of leaving the earlier values in it.
    EXPECT_FALSE(FillStreamSeries(world.records, equal, 100, 2026, series));
    EXPECT_EQ(series[50], ProgramState::DiamondStep{});
}

TEST(StreamTexts, GeneralNumbersAndShownRounding)
{
    // Numbers print with up to six decimals, dropping trailing zeros and the sign of zero:
    // 1.2345678 prints as 1.234568.
    EXPECT_EQ(GeneralNumberText(4.3f), QStringLiteral("4.3"));
    EXPECT_EQ(GeneralNumberText(4.0f), QStringLiteral("4"));
    EXPECT_EQ(GeneralNumberText(-0.25f), QStringLiteral("-0.25"));
    EXPECT_EQ(GeneralNumberText(-0.0f), QStringLiteral("0"));
    EXPECT_EQ(GeneralNumberText(1.2345678f), QStringLiteral("1.234568"));
    struct Case {
        float value;
        int decimals;
        float shown;
    };
    // Halves round away from zero as the decimal reads, so 0.15 and 0.35, which are not exact in
    // binary, still go up, and -0.25 becomes -0.3, while 1.04999 stays at 1.0.
    const Case cases[] = {{0.25f, 1, 0.3f},  {0.35f, 1, 0.4f}, {0.15f, 1, 0.2f},  {0.34f, 1, 0.3f},
                          {-0.25f, 1, -0.3f}, {44.5f, 0, 45},  {359.5f, 0, 360}, {1.04999f, 1, 1.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(RoundAsShown(c.value, c.decimals), c.shown);
    }
}

} // namespace
