// Replaying recorded logs: the replayed track against gpsbabel, the repaint spacing, pause,
// the end of the file, both starts and halts, centring.

#include "ais/AisTargetTable.h"
#include "instruments/GpsSentences.h"
#include "instruments/LogReplay.h"
#include "instruments/TrackArrays.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include "AisTestSupport.h"
#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Members are built in declaration order, so the home resets the globals before the chart installs
// itself; state and track refer to the program's globals, and later resets assign into those same
// objects.
class Replay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Timer1 runs at its usual 1000 ms; the replay timer's 40 ms gives a repaint spacing of 12
        // ticks.
        m_chart.timerOn[ChartTimer::Timer1] = true;
        m_chart.timerInterval[ChartTimer::Timer1] = 1000;
        m_chart.timerInterval[ChartTimer::ReplayTimer] = 40;
    }
    // Ticks while the replay timer runs; the number of ticks.
    int RunToEnd(bool viewRestored = false)
    {
        int ticks = 0;
        // Stops once a tick turns the replay timer off, or after 100000 ticks, so a replay that
        // never ends fails the test instead of hanging it.
        while (m_chart.timerOn.value(ChartTimer::ReplayTimer) && ticks < 100000) {
            ReplayTick(viewRestored);
            ++ticks;
        }
        return ticks;
    }
    void WriteLog(const QString &name, const QStringList &lines)
    {
        // Each line ends with CRLF, the last included, and the text is stored as Latin-1 bytes.
        WriteBytes(m_home.Track(name), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    InstrumentsHome m_home;
    InstrumentsChart m_chart;
    ScriptedMessages m_messages;
    ProgramState &state = State();
    const QList<TrackPointRecord> &track = TrackPoints();
};

// The same position each time, with only the time field set to i.
QString Gga(int i) { return Sentence(QStringLiteral("GPGGA,%1,5048.36,N,00106.90,W,1,08,0.9,5.0,M,,,,").arg(i)); }

TEST(ReplayRepaintSpacing, HalfOfASecondOverTheInterval)
{
    // Half a second over the interval, keeping the whole part: 500/40 = 12.5 gives 12, 500/150
    // gives 3, 500/5 gives 100, and an interval of 0 gives 500.
    const std::pair<int, int> cases[] = {{40, 12}, {150, 3}, {5, 100}, {200, 2}, {100, 5}, {0, 500}};
    for (const auto &[interval, spacing] : cases)
        EXPECT_EQ(ReplayRepaintSpacing(interval), spacing) << interval;
}

TEST_F(Replay, SampleLogGivesGpsbabelsTrack)
{
    ASSERT_TRUE(QFile::copy(SampleLogPath(), m_home.Track(QStringLiteral("Portsmouth to Cowes"))));
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("Portsmouth to Cowes"));
    EXPECT_EQ(state.LogReplayOn, -1);
    const int ticks = RunToEnd();
    EXPECT_EQ(ticks, SampleLogLines().size() + 1); // the last tick finds the end

    const auto babel = BabelTrack(SampleLogPath());
    ASSERT_TRUE(babel);
    // The first point is the one the fix handling puts in an empty track, without a date.
    EXPECT_EQ(track[1].Day, 0);
    // Comparison starts at index 2, after the dateless point checked above.
    ExpectTrackIsBabels(track, 2, *babel);
    EXPECT_EQ(state.TrackPlotOn, -1);
    EXPECT_GT(AISTargets().size(), 3); // the AIS lines went to the target table
    // One message at the end; the replay stays on until it is halted.
    EXPECT_EQ(m_messages.texts(), QStringList{"End of Log file reached"});
    EXPECT_EQ(state.LogReplayOn, -1);
}

TEST_F(Replay, GllOnlyLogGivesGpsbabelsPositionsAndTimes)
{
    // Only GLL lines, at most the first 600 of them, make up this log.
    QStringList gll = SampleLogLines().filter(QStringLiteral("$GPGLL"));
    gll = gll.mid(0, 600);
    WriteLog(QStringLiteral("gll"), gll);
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("gll"));
    RunToEnd();
    // A GLL carries no date, so gpsbabel is given one through the nmea format's date option, and
    // only positions and times are compared.
    const auto babel = BabelTrack(m_home.Track(QStringLiteral("gll")), QStringLiteral("nmea,date=20250614"));
    ASSERT_TRUE(babel);
    ExpectTrackIsBabels(track, 2, *babel, true);
}

TEST_F(Replay, RepaintEveryFewTicksAtAnyPace)
{
    QStringList lines;
    // 303 lines let every pace reach three repaints: at 5 ms the spacing is 100, so repaints land
    // on ticks 101, 202 and 303.
    for (int i = 0; i < 303; ++i)
        lines.append(Gga(i));
    WriteLog(QStringLiteral("pace"), lines);
    // Each pace expects its first repaint one tick after its spacing, so 40 ms (spacing 12)
    // repaints on ticks 13 and 26.
    for (const auto &[interval, every] : {std::pair{40, 13}, {150, 4}, {5, 101}}) {
        SCOPED_TRACE(interval);
        m_chart.timerInterval[ChartTimer::ReplayTimer] = interval;
        StartLogReplay(ReplayMenu::Gps, QStringLiteral("pace"));
        QList<int> repaintedAt;
        for (int tick = 1; tick <= 303; ++tick) {
            const int before = m_chart.refreshes;
            ReplayTick(false);
            if (m_chart.refreshes > before)
                repaintedAt.append(tick);
        }
        ASSERT_GE(repaintedAt.size(), 3);
        EXPECT_EQ(repaintedAt[0], every);
        EXPECT_EQ(repaintedAt[1], 2 * every);
        // Halting lets the next pace start a fresh replay of the same log.
        HaltLogReplay(ReplayMenu::Gps);
    }
}

TEST_F(Replay, PauseResumesAtTheNextLine)
{
    const QStringList lines{Sentence("GPRMC,100000,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,"),
                            Sentence("GPRMC,100001,A,5048.3500,N,00106.9000,W,4.0,195.2,140625,,"),
                            Sentence("GPRMC,100002,A,5048.3400,N,00106.9000,W,4.0,195.2,140625,,")};
    WriteLog(QStringLiteral("three"), lines);
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("three"));
    // One tick replays the first line; the first pause stops the replay timer and sets the caption
    // to Resume, and the second pause undoes both.
    ReplayTick(false);
    PauseLogReplay(ReplayMenu::Gps);
    EXPECT_FALSE(m_chart.timerOn.value(ChartTimer::ReplayTimer));
    EXPECT_EQ(m_chart.menuCaption.value("mnuGPSReplayPause"), "Resume Log Replay");
    PauseLogReplay(ReplayMenu::Gps);
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::ReplayTimer));
    EXPECT_EQ(m_chart.menuCaption.value("mnuGPSReplayPause"), "Pause Log Replay");
    ReplayTick(false);
    // The tick after resuming reads the second line, whose time field is 100001.
    EXPECT_EQ(state.GPSTimeText, "100001");
    // One tick for the third line and one that finds the end, which gives the single message.
    EXPECT_EQ(RunToEnd(), 2);
    EXPECT_EQ(m_messages.texts().size(), 1);

    // Pause in the finished state starts the timer; the next tick ends again with one message.
    PauseLogReplay(ReplayMenu::Gps);
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(m_messages.texts().size(), 2);
}

TEST_F(Replay, GpsStartAndHalt)
{
    const QString replayTrack = m_home.TracksFolder() + QStringLiteral("/replay.trk");
    // A replay.trk left from before, which the start must delete before taking its path as the
    // track file path.
    WriteBytes(replayTrack, QByteArray(64, 'x'));
    WriteLog(QStringLiteral("gps"), {Sentence("GPRMC,100000,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,"),
                                     Sentence("AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0", u'!')});
    TrackPoints().append(TrackPointRecord{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}); // a track from before
    m_chart.timerOn[ChartTimer::Timer1] = false; // the start stopped it
    state.NMEALoggingOn = -1;
    // A tick count from before, which the start must set back to 0.
    velmora::LogReplay().TickCount = 5;

    StartLogReplay(ReplayMenu::Gps, QStringLiteral("gps"));
    EXPECT_FALSE(QFile::exists(replayTrack));
    EXPECT_EQ(state.TrackFilePath, replayTrack);
    EXPECT_EQ(velmora::LogReplay().TickCount, 0);
    EXPECT_FALSE(m_chart.timerOn.value(ChartTimer::Timer1));
    EXPECT_TRUE(m_chart.menuEnabled.value("mnuGPSReplayHalt"));
    EXPECT_TRUE(m_chart.menuEnabled.value("mnuGPSReplayPause"));
    // With true as value's default, this passes only if the start stored false for the item, not
    // if it never touched it.
    EXPECT_FALSE(m_chart.menuEnabled.value("mnuGPSReplay", true));
    RunToEnd();
    EXPECT_EQ(track.size(), 3); // appended to the earlier track
    EXPECT_EQ(AISTargets().size(), 2);
    EXPECT_GT(PendingLogSentences().Sentences.size(), 1);

    HaltLogReplay(ReplayMenu::Gps);
    EXPECT_EQ(state.LogReplayOn, 0);
    EXPECT_EQ(state.TrackPlotOn, 0);
    EXPECT_EQ(state.TrackFilePath, "");
    EXPECT_EQ(state.NMEALoggingOn, 0);
    EXPECT_TRUE(m_chart.menuEnabled.value("mnuGPSReplay"));
    for (const char *item : {"mnuGPSReplayHalt", "mnuLogGPS", "mnuGPSReplayPause", "mnuShowAISDetails"})
        EXPECT_FALSE(m_chart.menuEnabled.value(QLatin1String(item), true)) << item;
    EXPECT_EQ(m_chart.menuCaption.value("mnuGPSReplayPause"), "Pause Log Replay");
    // The clock goes on at its usual pace.
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::Timer1));
    EXPECT_EQ(m_chart.timerInterval.value(ChartTimer::Timer1), 1000);
    EXPECT_EQ(AISTargets().size(), 1);
    // After the halt the pending sentences are one empty string, not an empty list.
    EXPECT_EQ(PendingLogSentences().Sentences, QStringList{QString()});
    EXPECT_EQ(track.size(), 3); // the replayed track stays
}

TEST_F(Replay, AisStartAndHalt)
{
    WriteLog(QStringLiteral("ais"), {Sentence("AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0", u'!')});
    TrackPoints().append(TrackPointRecord{});
    // A target present before the AIS replay starts; the start keeps it, the log's one line brings
    // the table to two, and the halt leaves one.
    ASSERT_TRUE(UpdateAISPosition(AISTargets(), {1, 1, 50, -1, 0, 0, 0}, ClockAt(m_home.Clock()), -1));
    // Set so the AIS start can be seen to clear GPSNewFix and TrackPlotOn, keep the track file
    // path and the track, and turn Timer1 back on.
    state.GPSNewFix = -1;
    state.TrackPlotOn = -1;
    state.TrackFilePath = QStringLiteral("kept");
    m_chart.timerOn[ChartTimer::Timer1] = false;

    StartLogReplay(ReplayMenu::Ais, QStringLiteral("ais"));
    EXPECT_EQ(track.size(), 1);
    EXPECT_EQ(AISTargets().size(), 1);
    EXPECT_EQ(state.GPSNewFix, 0);
    EXPECT_EQ(state.TrackPlotOn, 0);
    EXPECT_EQ(state.TrackFilePath, "kept");
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::Timer1));
    for (const char *item : {"mnuLogAIS", "mnuAISReplayHalt", "mnuAISReplayPause", "mnuShowAISDetails",
                             "mnuAISTargetList", "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect"})
        EXPECT_TRUE(m_chart.menuEnabled.value(QLatin1String(item))) << item;
    // True as default again, so the start must have stored false for the item.
    EXPECT_FALSE(m_chart.menuEnabled.value("mnuAISReplay", true));
    RunToEnd();
    EXPECT_EQ(AISTargets().size(), 2);

    HaltLogReplay(ReplayMenu::Ais);
    EXPECT_TRUE(m_chart.menuEnabled.value("mnuAISReplay"));
    EXPECT_TRUE(m_chart.menuEnabled.value("mnuStopAISDataLog"));
    for (const char *item : {"mnuAISReplayHalt", "mnuLogAIS", "mnuAISReplayPause", "mnuShowAISDetails",
                             "mnuAISTargetList", "mnuShowHistorical", "mnuAISDisplayPredicted", "mnuAISShowHeadVect"})
        EXPECT_FALSE(m_chart.menuEnabled.value(QLatin1String(item), true)) << item;
    EXPECT_EQ(m_chart.timerInterval.value(ChartTimer::Timer1), 1000);
    EXPECT_EQ(AISTargets().size(), 1);
}

// A recording that can no longer be read stops the replay with its reason, not as the end of
// the log: the track stays, the replay stays on, and Pause tries again.
TEST_F(Replay, ARecordingRemovedDuringTheReplayIsSaid)
{
    WriteLog(QStringLiteral("gone"), {Sentence("GPRMC,100000,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,"),
                                      Sentence("GPRMC,100001,A,5048.3500,N,00106.9000,W,4.0,195.2,140625,,")});
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("gone"));
    // One line is replayed while the file exists, and the file is then removed between ticks.
    ReplayTick(false);
    const qsizetype replayed = track.size();
    ASSERT_TRUE(QFile::remove(m_home.Track(QStringLiteral("gone"))));
    const QString said = "Unable to open " + m_home.Track(QStringLiteral("gone")) + ": No such file or directory.";
    // One tick fails to open the file, stops the timer and shows the open error instead of the
    // end-of-log message.
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(m_messages.texts(), QStringList{said});
    EXPECT_EQ(state.LogReplayOn, -1);
    EXPECT_EQ(track.size(), replayed);
    EXPECT_TRUE(m_chart.menuEnabled.value("mnuGPSReplayHalt"));
    // Pause starts the timer again, and the next tick fails the same way and shows the same text a
    // second time.
    PauseLogReplay(ReplayMenu::Gps);
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(m_messages.texts(), (QStringList{said, said}));
}

// The replay window's name box filters what an edit puts in and nothing it held before.
TEST(ReplayNameBox, OnlyWhatAnEditPutsInIsFiltered)
{
    // Each case gives the text before and after an edit, what is kept and where the cursor ends:
    // pasting "x/y:z." after "a." keeps "xyz.", four characters, so the cursor goes to 2 + 4 = 6.
    const struct {
        const char *edit;
        QString before, after, kept;
        qsizetype cursor;
    } cases[] = {
        {"a key after a clicked dotted name", "passage.2026.12", "passage.2026.123", "passage.2026.123", 16},
        {"a dot typed", "trip", "trip.", "trip.", 5},
        {"a refused key in the middle", "passage.2026", "pass*age.2026", "passage.2026", 4},
        {"a paste of refused and taken characters", "a.b", "a.x/y:z.b", "a.xyz.b", 6},
        {"a selection typed over", "a.b:c", "a.Q", "a.Q", 3},
        {"a deletion", "a.b.c", "a.bc", "a.bc", 3},
        {"a refused name already there stays", "a:b", "a:b ", "a:b ", 4},
        {"a paste into an empty box", "", "*Trip.2025.nmea?", "Trip.2025.nmea", 14},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        // Starts at -1, so a call that never writes the cursor fails the check.
        qsizetype cursor = -1;
        EXPECT_EQ(ReplayNameAfterEdit(c.before, c.after, &cursor), c.kept);
        EXPECT_EQ(cursor, c.cursor);
    }
}

TEST_F(Replay, CentredOnEachFixWhenAsked)
{
    Configuration().CentreOnGPS = -1;
    WriteLog(QStringLiteral("centre"), {Sentence("GPRMC,100000,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,"),
                                        Sentence("GPRMC,100001,A,0000.0000,N,00106.9000,W,4.0,195.2,140625,,"),
                                        Sentence("GPRMC,100002,A,5048.3400,N,00106.9000,W,4.0,195.2,140625,,")});
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("centre"));
    // Each tick is told the view is restored; of three fixes, two are located, and the second of
    // those is the third fix at 50°48.34′, compared as a float.
    RunToEnd(true);
    // Not at latitude 0.
    ASSERT_EQ(m_chart.locatedPoints.size(), 2);
    EXPECT_FLOAT_EQ(m_chart.locatedPoints[1].lat, float(50 + 48.34 / 60));
    // RepaintEnabled is left on, at -1, after centring.
    EXPECT_EQ(state.RepaintEnabled, -1);

    // Not before the main window has restored its view.
    m_chart.locatedPoints.clear();
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("centre"));
    RunToEnd(false);
    EXPECT_TRUE(m_chart.locatedPoints.isEmpty());
}

TEST_F(Replay, BadAndMissingFiles)
{
    // A name that reaches outside the Tracks folder never starts.
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("../../etc/passwd"));
    // Neither refusal changes the replay state or the timers: Timer1 keeps running and the replay
    // timer stays off.
    EXPECT_EQ(state.LogReplayOn, 0);
    EXPECT_FALSE(m_chart.timerOn.value(ChartTimer::ReplayTimer));
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::Timer1));
    // The outside name gets a general message without the path, while the missing name below gets
    // its path and the system's reason.
    EXPECT_EQ(m_messages.texts(), QStringList{"Unable to open the Log file for replaying"});

    // A name that names no recording starts nothing, and says why.
    m_messages.clear();
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("missing"));
    EXPECT_EQ(state.LogReplayOn, 0);
    EXPECT_FALSE(m_chart.timerOn.value(ChartTimer::ReplayTimer));
    EXPECT_TRUE(m_chart.timerOn.value(ChartTimer::Timer1));
    EXPECT_TRUE(m_chart.menuEnabled.value("mnuGPSReplay", true));
    EXPECT_FALSE(m_chart.menuEnabled.value("mnuGPSReplayHalt"));
    EXPECT_EQ(m_messages.texts(), QStringList{"Unable to open " + m_home.Track(QStringLiteral("missing"))
                                              + ": No such file or directory."});

    // Lines that are no good sentence change nothing; an over-long line is skipped whole.
    m_messages.clear();
    // Four lines, each rejected: the first has its last character replaced by 0, the second is
    // 5000 '$' characters, the third is a bare body without Sentence's ending, and the fourth is a
    // void (V) RMC with no position.
    WriteLog(QStringLiteral("bad"), {Sentence("GPRMC,100000,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,").chopped(1)
                                         + u'0',
                                     QString(5000, u'$'),
                                     QStringLiteral("$GPRMC,100000,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,,"),
                                     Sentence("GPRMC,100001,V,,,,,,,140625,,")});
    StartLogReplay(ReplayMenu::Gps, QStringLiteral("bad"));
    EXPECT_EQ(RunToEnd(), 4);
    EXPECT_EQ(track.size(), 1);
    // No line brought a new fix, so GPSNewFix stays 0.
    EXPECT_EQ(state.GPSNewFix, 0);
}

} // namespace
} // namespace velmora::test
