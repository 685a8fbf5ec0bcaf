// The serial poll on a scripted serial layer: the ports' turns, its counters, the time update and
// the track point, the redraws, the recording schedule, closest approaches and a port lost.

#include "ais/AisTargetTable.h"
#include "instruments/GpsSentences.h"
#include "instruments/MarshallComms.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackArrays.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include "FakeSerialLayer.h"
#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

class SerialPoll : public ::testing::Test {
protected:
    void SetUp() override
    {
        Configuration().GPSPort = 0;
        Configuration().AISPort = 1;
        m_serial.port(0);
        m_serial.port(1);
        ASSERT_EQ(OpenCommPort(0, 4), 1);
        state.GPSInputOn = -1;
    }

    // A good fix `second` seconds after 10:00:00, as the receiver sends it.
    static QString Fix(int second)
    {
        return Sentence(QStringLiteral("GPRMC,10%1%2.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,")
                            .arg(second / 60, 2, 10, QChar(u'0'))
                            .arg(second % 60, 2, 10, QChar(u'0')))
               + QStringLiteral("\r\n");
    }

    // One tick with the clock `second` seconds on and, when `fix`, a fix waiting on the GPS port.
    void Tick(int second, bool fix = false)
    {
        if (fix)
            m_serial.port(0).received += Fix(second).toLatin1();
        m_home.SetClock(QDateTime(QDate(2025, 6, 14), QTime(10, 0)).addMSecs(qint64(second) * 1000));
        SerialPollTick(m_home.Clock());
    }

    InstrumentsHome m_home;
    FakeSerialLayer m_serial;
    InstrumentsChart m_chart;
    ScriptedMessages m_messages;
    ProgramState &state = State();
};

TEST_F(SerialPoll, PortsTakeTurnsAndEveryByteIsTaken)
{
    state.AISInputOn = 0;
    // More than a 1024-byte bite: a turn takes all that came since the last one.
    QByteArray burst;
    for (int i = 0; i < 40; ++i)
        burst += Fix(i).toLatin1();
    ASSERT_GT(burst.size(), 2500);
    m_serial.port(0).received = burst;
    Tick(0);
    EXPECT_TRUE(m_serial.port(0).received.isEmpty());
    EXPECT_EQ(state.GPSTimeText, "100039.00");
    EXPECT_EQ(state.PollPhase, 1);

    // The AIS turn reads nothing while AIS input is off.
    m_serial.port(0).received = Fix(40).toLatin1();
    m_serial.port(1).received = "!AIVDM";
    Tick(1);
    EXPECT_FALSE(m_serial.port(0).received.isEmpty());
    EXPECT_EQ(m_serial.port(1).received, "!AIVDM");
    EXPECT_EQ(state.PollPhase, 0);
    Tick(2);
    EXPECT_TRUE(m_serial.port(0).received.isEmpty());

    // GPS sentences set to come on the AIS port: the GPS port is not read.
    Configuration().GPSViaAISPort = -1;
    m_serial.port(0).received = Fix(41).toLatin1();
    Tick(3);
    Tick(4);
    EXPECT_FALSE(m_serial.port(0).received.isEmpty());

    // An unknown phase reads nothing and comes back to the GPS port.
    state.PollPhase = 7;
    Tick(5);
    EXPECT_EQ(state.PollPhase, 0);
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::CommsTimer));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(SerialPoll, CounterRefreshAndDiagnostics)
{
    state.DebugStatusOn = -1;
    for (int i = 0; i < 43; ++i)
        Tick(i);
    QStringList counts = m_chart.panel1.filter(QStringLiteral("Comms interrupts = "));
    ASSERT_EQ(counts.size(), 43);
    for (int i = 0; i < 43; ++i)
        EXPECT_EQ(counts[i], QStringLiteral("Comms interrupts = ") + u' ' + QString::number(i % 21)) << i;
    EXPECT_EQ(m_chart.panel1.count(QStringLiteral("Refreshing Display")), 2);
    EXPECT_EQ(m_chart.refreshes, 2);
    EXPECT_EQ(state.RepaintEnabled, -1);
}

TEST_F(SerialPoll, TrackPointsAndTimeUpdates)
{
    // Until the first point, every tick takes the time and runs the clock step every 21st time.
    for (int i = 0; i < 22; ++i)
        Tick(i);
    EXPECT_EQ(TrackPoints().size(), 1);
    EXPECT_EQ(m_chart.clockSteps, 1);
    EXPECT_FLOAT_EQ(state.SelectedTimeOfDay, 10.0f); // 10:00:21, whole minutes
    EXPECT_EQ(state.NowJulianDay, JulianDayOf(m_home.Clock()));

    // A fix: the handler's own first point, then the poll's on the same tick and the next.
    Tick(22, true);
    EXPECT_EQ(velmora::SerialPoll().FirstPointFlag, -1);
    ASSERT_EQ(TrackPoints().size(), 3);
    EXPECT_EQ(TrackPoints()[1].Day, 0);
    EXPECT_EQ(TrackPoints()[2], (TrackPointRecord{float(50 + 48.36 / 60), float(-(1 + 6.9 / 60)), 10, 0, 22, 14, 6, 25,
                                                  4.0f, 195.2f}));
    EXPECT_EQ(m_chart.cursorInfo, QStringList{"00.00.00N 000.00.00E"});

    // From then on a point every 21 ticks, on the tick after the refresh.
    QList<int> grewAt;
    for (int tick = 23; tick < 23 + 63; ++tick) {
        const qsizetype before = TrackPoints().size();
        Tick(tick, true);
        if (TrackPoints().size() > before)
            grewAt.append(tick);
    }
    ASSERT_GE(grewAt.size(), 3);
    EXPECT_EQ(grewAt[1] - grewAt[0], 21);
    EXPECT_EQ(grewAt[2] - grewAt[1], 21);
    EXPECT_EQ(TrackPoints().last().Second, state.GPSTimeText.mid(4, 2).toInt());
}

TEST_F(SerialPoll, UserFixedTimeStays)
{
    state.TimeSetByUser = -1;
    state.SelectedDay = 3;
    state.SelectedMonth = 8;
    state.SelectedYear = 2026;
    state.SelectedTimeOfDay = 14.5f;
    Tick(75);
    EXPECT_EQ(state.SelectedDay, 3);
    EXPECT_EQ(state.SelectedYear, 2026);
    EXPECT_FLOAT_EQ(state.SelectedTimeOfDay, 14.5f);
    // The present still moves, so the recording keeps its schedule.
    EXPECT_EQ(state.NowJulianDay, JulianDayOf(m_home.Clock()));
}

TEST_F(SerialPoll, RedrawsWhenNotMinimised)
{
    Configuration().CentreOnGPS = -1;
    m_chart.minimised = true;
    for (int i = 0; i < 22; ++i)
        Tick(i, true);
    EXPECT_EQ(m_chart.refreshes, 0); // a valid fix, minimised: no redraw
    EXPECT_EQ(m_chart.locatedFixes.size(), 1); // but the boat is kept in view

    m_chart.minimised = false;
    for (int i = 22; i < 43; ++i)
        Tick(i, true);
    EXPECT_EQ(m_chart.refreshes, 1);
    ASSERT_EQ(m_chart.locatedFixes.size(), 2);
    EXPECT_FLOAT_EQ(m_chart.locatedFixes[1].lat, state.GPSLat);

    // Minimised, AIS on and no fix: the targets still move on the chart.
    m_chart.minimised = true;
    state.AISInputOn = -1;
    ASSERT_EQ(OpenCommPort(1, 7), 1);
    for (int i = 43; i < 64; ++i)
        Tick(i);
    EXPECT_EQ(m_chart.refreshes, 1);
    state.GPSNewFix = 0;
    for (int i = 64; i < 85; ++i)
        Tick(i);
    EXPECT_EQ(m_chart.refreshes, 2);
}

TEST_F(SerialPoll, ClosestApproachOnEveryTickWithAFix)
{
    state.AISInputOn = -1;
    ASSERT_EQ(OpenCommPort(1, 7), 1);
    // A target 2 nm south of the boat heading north at 10 kn.
    ASSERT_TRUE(UpdateAISPosition(AISTargets(), {1, 235000001, float(50 + 46.36 / 60), float(-(1 + 6.9 / 60)), 0, 10, 0},
                                  ClockAt(m_home.Clock()), -1));
    Tick(0);
    EXPECT_EQ(AISTargets()[1].CPAComputed, 0); // no fix yet
    Tick(1, true);
    Tick(2);
    EXPECT_EQ(AISTargets()[1].CPAComputed, -1);
    EXPECT_GE(AISTargets()[1].CPADistance, 0); // closing
    EXPECT_LT(AISTargets()[1].CPADistance, 0.5f);
}

TEST_F(SerialPoll, RecordingRunsOnItsSchedule)
{
    state.NMEALoggingOn = -1;
    state.NMEALogFilePath = QStringLiteral("Schedule");
    Configuration().GPSLogInterval = 10;
    const auto lines = [this] {
        return QString::fromLatin1(ReadBytes(m_home.Track(QStringLiteral("Schedule")))).count(u'\n');
    };
    // Before the first point every tick is a run; one RMC a run.
    Tick(0, true);
    EXPECT_EQ(lines(), 1);
    m_serial.port(0).received += Fix(1).toLatin1() + Fix(2).toLatin1();
    Tick(1);
    EXPECT_EQ(lines(), 1); // the AIS turn: nothing came
    // Afterwards runs follow the present moment as the time updates take it.
    int runs = 0;
    for (int i = 2; i < 2 + 63; ++i) {
        const int before = lines();
        Tick(i, true);
        if (lines() > before)
            ++runs;
    }
    EXPECT_EQ(runs, 3); // one a refresh cycle: the interval is shorter than the cycle
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// A receiver unplugged or switched off: the system's text for it ("Permission denied",
// "Inappropriate ioctl for device") would mislead, so the message says what happened.
TEST_F(SerialPoll, AReceiverThatWentAwayIsToldAsSuch)
{
    m_serial.port(0).received = Fix(0).toLatin1();
    m_serial.Lose(0, QStringLiteral("Permission denied"), true);
    Tick(0);
    EXPECT_EQ(m_messages.texts(),
              QStringList{QStringLiteral("The GPS on Comm Port 1 stopped sending (the device was unplugged or switched "
                                         "off).\r\nGPS input stays on and carries on when the port is back.")});
    EXPECT_FALSE(m_serial.IsOpen(0));
}

TEST_F(SerialPoll, LostPortIsToldOnceAndOpenedAgain)
{
    state.NMEALoggingOn = -1;
    state.NMEALogFilePath = QStringLiteral("Lost");
    m_serial.port(0).received = Fix(0).toLatin1();
    m_serial.Lose(0, QStringLiteral("Input/output error"));
    Tick(0);
    // What arrived was handled and recorded, then the user was told.
    EXPECT_EQ(state.GPSTimeText, "100000.00");
    EXPECT_TRUE(QFile::exists(m_home.Track(QStringLiteral("Lost"))));
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("Comm Port 1")));
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("Input/output error")));
    EXPECT_FALSE(m_serial.IsOpen(0));
    EXPECT_EQ(state.GPSInputOn, -1);
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::CommsTimer));

    // Unplugged: each GPS turn tries again, quietly.
    m_serial.port(0).exists = false;
    m_serial.clearCalls();
    for (int i = 1; i < 7; ++i)
        Tick(i);
    EXPECT_EQ(m_serial.calls().filter(QStringLiteral("Reset(0")).size(), 3);
    EXPECT_EQ(m_messages.texts().size(), 1);

    // Back: opened as GPS input opens it (what waited from before goes), and read again.
    m_serial.port(0).exists = true;
    m_serial.port(0).received = Fix(7).toLatin1();
    Tick(7);
    Tick(8);
    EXPECT_TRUE(m_serial.IsOpen(0));
    EXPECT_EQ(m_serial.port(0).baudCode, 4);
    EXPECT_EQ(state.GPSTimeText, "100000.00");
    m_serial.port(0).received = Fix(9).toLatin1();
    Tick(9);
    Tick(10);
    EXPECT_EQ(state.GPSTimeText, "100009.00");
    EXPECT_EQ(m_messages.texts().size(), 1);
}

TEST_F(SerialPoll, PollStaysOffOnceInputIsOff)
{
    state.GPSInputOn = 0;
    Tick(0);
    EXPECT_FALSE(m_chart.timerOn.value(ChartTimer::CommsTimer));
    state.GPSInputOn = -1;
    Tick(1);
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::CommsTimer));
}

} // namespace
} // namespace velmora::test
