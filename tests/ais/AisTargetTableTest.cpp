// The target table: creation, history and predictions, silence, midnight, the static reports
// and the cap, with the clock handed in.

#include "AisTestSupport.h"

#include "ais/AisInstrumentHooks.h"
#include "ais/AisTargetTable.h"
#include "core/Navigation.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// These tests work on their own table and pass every time in through ClockAt. Clearing the
// instrument hooks leaves the predictions to the built-in projection.
class AisTargetTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAISTargets(m_table);
        AisInstrumentServices() = AisInstrumentHooks{};
    }
    void TearDown() override { AisInstrumentServices() = AisInstrumentHooks{}; }

    // The last argument, -1, switches a new target's labels on. ASSERT_TRUE in this helper only
    // leaves the helper, so the calling test goes on after a refused report.
    void Report(int32_t mmsi, const QDateTime &at, float lat = 50.5f, float lon = -1.25f, float course = 90,
                float speed = 12, int16_t type = 1, int16_t status = 0)
    {
        ASSERT_TRUE(UpdateAISPosition(m_table, {type, mmsi, lat, lon, course, speed, status}, ClockAt(at), -1));
    }
    // FindAISTarget answers 0, the blank element's index, for an unknown MMSI. A miss therefore
    // fails here and returns the blank record.
    const AISTargetRecord &Target(int32_t mmsi)
    {
        const int index = FindAISTarget(m_table, mmsi);
        EXPECT_NE(index, 0) << mmsi;
        return m_table[index];
    }

    AISTargetTable m_table;
};

TEST_F(AisTargetTableTest, StartsAndResetsToTheBlankElement)
{
    // Slot 0 holds a default record, so targets start at index 1 and 0 can mean not found.
    EXPECT_EQ(m_table.size(), 1);
    EXPECT_EQ(m_table[0], AISTargetRecord{});
    Report(1, At(10, 0));
    ResetAISTargets(m_table);
    EXPECT_EQ(m_table, AISTargetTable{AISTargetRecord{}});
    EXPECT_EQ(AISTargets().size(), 1); // the table of the run starts the same
}

TEST_F(AisTargetTableTest, FirstReportCreatesTheTarget)
{
    // After the MMSI come the position, course 90, 12 knots, message type 2 and status 5. 10:00:36
    // is 10 + 36/3600 = 10.01 hours.
    Report(235000001, At(10, 0, 36), 50.5f, -1.25f, 90, 12, 2, 5);
    ASSERT_EQ(m_table.size(), 2);
    const AISTargetRecord &t = m_table[1];
    EXPECT_EQ(t.MMSI, 235000001);
    EXPECT_EQ(t.MsgType, 2);
    EXPECT_EQ(t.NavStatus, 5);
    EXPECT_EQ(t.Active, -1);
    EXPECT_EQ(t.ShowDetails, -1);
    EXPECT_EQ(t.ShowHistory, 0);
    EXPECT_EQ(t.ShowPredicted, 0);
    EXPECT_EQ(t.ShowHeadingVector, 0);
    EXPECT_EQ(t.CPAComputed, 0);
    EXPECT_FLOAT_EQ(t.LastReportHour, 10.01f);
    EXPECT_EQ(t.Callsign, QLatin1String(" "));
    EXPECT_EQ(t.VesselName, QLatin1String(" "));
    EXPECT_EQ(t.Destination, QLatin1String("Not Received"));
    EXPECT_EQ(t.Dimensions, QLatin1String("Not Received"));
    EXPECT_EQ(t.VesselType, QLatin1String("0"));
    // A new target fills all six history slots with its first position and time, and its
    // predictions with points 5, 10, … 30 minutes ahead.
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.History[k].Lat, 50.5f);
        EXPECT_EQ(t.History[k].Lon, -1.25f);
        EXPECT_FLOAT_EQ(t.History[k].Hour, 10.01f);
        // Due east at 12 knots: k minutes x 5 ahead, 1 nautical mile per 5 minutes.
        EXPECT_NEAR(t.Predicted[k].Lat, 50.5f, 1e-6);
        EXPECT_NEAR(t.Predicted[k].Lon, -1.25 + k / (60 * std::cos(50.5 * kPi / 180)), 1e-5);
        EXPECT_FLOAT_EQ(t.Predicted[k].Hour, 10.01f + k * 5 / 60.0f);
    }
    // The new target takes the configuration's switch for its labels.
    ASSERT_TRUE(UpdateAISPosition(m_table, {1, 7, 50, -1, 0, 0, 0}, ClockAt(At(10, 1)), 0));
    EXPECT_EQ(Target(7).ShowDetails, 0);
}

// Reports every 10 seconds: a history point about every 5 minutes, and predictions redone by
// every report more than 30 seconds after the newest history point.
TEST_F(AisTargetTableTest, HistoryEveryFiveMinutesAndPredictionsAfterThirtySeconds)
{
    QDateTime at = At(9, 0);
    Report(1, at);
    int historyPoints = 0;
    int recomputed = 0;
    for (int tick = 1; tick <= 6 * 16; ++tick) { // 16 minutes
        at = at.addSecs(10);
        const AISTrackPoint newest = Target(1).History[1];
        const float predictedHour = Target(1).Predicted[1].Hour;
        Report(1, at, 50.5f + tick * 0.0001f, -1.25f);
        const AISTargetRecord &t = Target(1);
        // A new history point shows up as a change of time in the newest slot, and the old newest
        // point must then sit in slot 2.
        if (t.History[1].TakenMs != newest.TakenMs) {
            ++historyPoints;
            EXPECT_EQ(t.History[2], newest);
            EXPECT_EQ(t.Predicted[1].Hour, predictedHour) << "a report that opens a history point predicts nothing";
        }
        // A new time in the first prediction means the predictions were redone. That is allowed
        // only more than 30 seconds after the newest history point.
        if (t.Predicted[1].Hour != predictedHour) {
            ++recomputed;
            EXPECT_GT(at.toMSecsSinceEpoch(), t.History[1].TakenMs + 30000);
        }
    }
    // Each gap is 5:10, because the report exactly 5 minutes after the newest point did not open
    // one.
    EXPECT_EQ(historyPoints, 3); // after 5:10, 10:20, 15:30
    // 96 reports, less the 3 that opened a history point and the 3 x 3 within 30 s after them,
    // and the 3 within 30 s of the first report.
    EXPECT_EQ(recomputed, 96 - 3 - 9 - 3);
}

TEST_F(AisTargetTableTest, PredictionsRunOnThePreviousReportsMotion)
{
    // The first report goes north at 6 knots and the second turns south at 12. The record keeps
    // the new motion, but its predictions use the old motion from the new position.
    Report(1, At(9, 0), 50.5f, -1.25f, 0, 6);
    Report(1, At(9, 1), 50.6f, -1.25f, 180, 12);
    const AISTargetRecord &t = Target(1);
    EXPECT_EQ(t.Speed, 12.0f);
    EXPECT_EQ(t.Course, 180.0f);
    // 6 knots north from the new position: half a mile in 5 minutes.
    EXPECT_NEAR(t.Predicted[1].Lat, 50.6 + 0.5 / 60, 1e-6);
}

TEST_F(AisTargetTableTest, InstalledProjectionIsUsed)
{
    int calls = 0;
    // The hook returns lat + minutes, so each prediction shows its step, 5 through 30, and one
    // call is made for each of the six slots.
    AisInstrumentServices().ProjectPosition = [&calls](float lat, float lon, float minutes, float, float) {
        ++calls;
        return GeoPoint{lat + minutes, lon};
    };
    Report(1, At(9, 0));
    EXPECT_EQ(calls, 6);
    EXPECT_FLOAT_EQ(Target(1).Predicted[6].Lat, 50.5f + 30);
}

TEST_F(AisTargetTableTest, SilentTargetsLeaveAtTheNextPositionReport)
{
    Report(1, At(12, 0));
    Report(2, At(12, 0));
    Report(3, At(12, 1));
    // Only position reports clear the table: nothing happens while none arrives.
    EXPECT_EQ(m_table.size(), 4);
    Report(3, At(12, 21)); // 1 and 2 silent for 21 minutes
    ASSERT_EQ(m_table.size(), 2);
    EXPECT_EQ(m_table[1].MMSI, 3); // index 3 became 1
    // 19 minutes 59 seconds is not yet silent.
    Report(4, At(12, 21, 30));
    Report(3, At(12, 41, 29));
    EXPECT_EQ(m_table.size(), 3);
    Report(3, At(12, 41, 31));
    EXPECT_EQ(m_table.size(), 2);
    for (qsizetype i = 1; i < m_table.size(); ++i)
        EXPECT_EQ(m_table[i].Active, -1);
}

// Times carry on across midnight: the target heard at 23:50 is silent at 00:11, and history
// and predictions go on after midnight.
TEST_F(AisTargetTableTest, MidnightDoesNotStopTheClock)
{
    // The last argument is the day, so 00:02 on the 15th comes six minutes after 23:56 on the
    // 14th, which is enough for a new history point.
    Report(1, At(23, 50, 0, 14));
    Report(2, At(23, 56, 0, 14));
    Report(2, At(0, 2, 0, 15));
    const AISTargetRecord &t = Target(2);
    EXPECT_FLOAT_EQ(t.History[2].Hour, 23 + 56 / 60.0f);
    EXPECT_FLOAT_EQ(t.History[1].Hour, 2 / 60.0f);
    EXPECT_NE(FindAISTarget(m_table, 1), 0);
    // 00:11 is 21 minutes after target 1's last report at 23:50, so target 1 has been silent too
    // long and is removed.
    Report(2, At(0, 11, 0, 15));
    EXPECT_EQ(FindAISTarget(m_table, 1), 0);
    // A prediction past midnight shows its hour less 24.
    Report(3, At(23, 57, 0, 15));
    EXPECT_NEAR(Target(3).Predicted[1].Hour, 23.95 + 5 / 60.0 - 24, 1e-4);
    EXPECT_GT(Target(3).Predicted[1].TakenMs, Target(3).History[1].TakenMs);
}

TEST_F(AisTargetTableTest, StaticTexts)
{
    Report(5, At(8, 0));
    // Every '@' is removed wherever it stands and the ends are trimmed: G@B1@@ becomes GB1.
    UpdateAISStatic(m_table, 5, QStringLiteral("G@B1@@"), QStringLiteral("  MY SHIP@@@@   "), QStringLiteral("Cargo"),
                    QStringLiteral("COWES@@@@"), QStringLiteral("120 x 20 x 7.5"));
    const AISTargetRecord &t = Target(5);
    EXPECT_EQ(t.Callsign, QLatin1String("GB1"));
    EXPECT_EQ(t.VesselName, QLatin1String("MY SHIP"));
    EXPECT_EQ(t.VesselType, QLatin1String("Cargo"));
    EXPECT_EQ(t.Destination, QLatin1String("COWES"));
    EXPECT_EQ(t.Dimensions, QLatin1String("120 x 20 x 7.5"));
    // Every field is overwritten, even with an empty text.
    UpdateAISStatic(m_table, 5, QString(), QString(), QString(), QString(), QString());
    EXPECT_EQ(Target(5).VesselName, QString());
    EXPECT_EQ(Target(5).Dimensions, QString());
}

TEST_F(AisTargetTableTest, ClassBAndAidTextsKeepWhatEmptyTextsDoNotReplace)
{
    Report(6, At(8, 0), 50, -1, 0, 0, 18, 1);
    // Part 0 sets only the trimmed name. Part 1 sets the callsign, type and dimensions but not the
    // name. Empty texts keep the old values, and part 2 changes nothing.
    StoreAIS24(m_table, 6, 0, QString(), QStringLiteral("LITTLE ONE  "), QString(), QString());
    StoreAIS24(m_table, 6, 1, QStringLiteral("MB12"), QStringLiteral("IGNORED"), QStringLiteral("Sailing"),
               QStringLiteral("10 x 3"));
    StoreAIS24(m_table, 6, 1, QString(), QString(), QString(), QString());
    StoreAIS24(m_table, 6, 2, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"));
    const AISTargetRecord &b = Target(6);
    EXPECT_EQ(b.VesselName, QLatin1String("LITTLE ONE"));
    EXPECT_EQ(b.Callsign, QLatin1String("MB12"));
    EXPECT_EQ(b.VesselType, QLatin1String("Sailing"));
    EXPECT_EQ(b.Dimensions, QLatin1String("10 x 3"));

    Report(7, At(8, 0), 50, -1, 0, 0, 21, 100);
    // The aid's empty dimensions keep the Not Received value a new target starts with.
    StoreAtoN(m_table, 7, 22, QStringLiteral("NONE"), QStringLiteral(" WEST PIT  "),
              QStringLiteral("Aid to Dezudazere"), QString());
    const AISTargetRecord &a = Target(7);
    EXPECT_EQ(a.AtoNType, 22);
    EXPECT_EQ(a.VesselName, QLatin1String("WEST PIT"));
    EXPECT_EQ(a.Callsign, QLatin1String("NONE"));
    EXPECT_EQ(a.VesselType, QLatin1String("Aid to Dezudazere"));
    EXPECT_EQ(a.Dimensions, QLatin1String("Not Received"));
}

TEST_F(AisTargetTableTest, StaticDataOfAnUnknownTargetIsLost)
{
    // Each call names an MMSI that has sent no position report, and none of them adds a target.
    UpdateAISStatic(m_table, 9, QStringLiteral("C"), QStringLiteral("N"), QString(), QString(), QString());
    StoreAIS24(m_table, 9, 0, QString(), QStringLiteral("N"), QString(), QString());
    StoreAtoN(m_table, 9, 1, QStringLiteral("NONE"), QStringLiteral("N"), QString(), QString());
    EXPECT_EQ(m_table, AISTargetTable{AISTargetRecord{}});
}

TEST_F(AisTargetTableTest, TheTableHoldsAtMost32767Targets)
{
    // Fills every slot up to kMaxAISTargets with an active target heard just now, so no target is
    // silent and none can be removed.
    const QDateTime at = At(6, 0);
    for (int mmsi = 1; mmsi <= kMaxAISTargets; ++mmsi)
        m_table.append(AISTargetRecord{});
    for (int i = 1; i <= kMaxAISTargets; ++i) {
        m_table[i].MMSI = i;
        m_table[i].Active = -1;
        m_table[i].LastReportMs = at.toMSecsSinceEpoch();
    }
    // A newcomer is refused with false, and the table keeps its size.
    EXPECT_FALSE(UpdateAISPosition(m_table, {1, 40000, 50, -1, 0, 0, 0}, ClockAt(at), -1));
    EXPECT_EQ(m_table.size(), kMaxAISTargets + 1);
    // A known target still reports.
    EXPECT_TRUE(UpdateAISPosition(m_table, {1, 5, 50, -1, 0, 0, 0}, ClockAt(at), -1));
    // Room made by silent targets lets the newcomer in.
    m_table[7].LastReportMs -= 25 * 60 * 1000;
    EXPECT_TRUE(UpdateAISPosition(m_table, {1, 40000, 50, -1, 0, 0, 0}, ClockAt(at), -1));
    EXPECT_EQ(m_table.size(), kMaxAISTargets + 1);
    EXPECT_EQ(m_table.last().MMSI, 40000);
    EXPECT_EQ(FindAISTarget(m_table, 7), 0);
}

TEST_F(AisTargetTableTest, CpaOfEveryTargetIsStoredAndMarked)
{
    // Own boat is at 50°N 1°W and both targets are 2 miles north at 10 knots. Target 1 heads south
    // and meets own boat after 2 / 10 = 0.2 hours at distance 0.
    Report(1, At(10, 0), 50 + 2 / 60.0f, -1, 180, 10);
    Report(2, At(10, 0), 50 + 2 / 60.0f, -1, 0, 10);
    UpdateTargetsCPA(m_table, 50, -1, 0, 0);
    // The blank element never gets a closest approach.
    EXPECT_EQ(m_table[0].CPAComputed, 0);
    EXPECT_NEAR(Target(1).CPATime, 0.2, 1e-4);
    EXPECT_NEAR(Target(1).CPADistance, 0, 1e-3);
    EXPECT_EQ(Target(1).CPAComputed, -1);
    // Target 2 heads north, away from own boat. It gets the fixed values -12 and -1 instead of a
    // measured approach, and is still marked as computed.
    EXPECT_EQ(Target(2).CPADistance, -12.0f);
    EXPECT_EQ(Target(2).CPATime, -1.0f);
    EXPECT_EQ(Target(2).CPAComputed, -1);
}

} // namespace
