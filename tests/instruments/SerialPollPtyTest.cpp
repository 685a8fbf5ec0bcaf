// The whole road through real pseudo-terminals: the sample log sent in odd chunks to a GPS and
// an AIS port, polled on an injected clock, into the fix, the track, the AIS targets and the
// recording (read back by gpsbabel and gpsdecode); a receiver that goes away and comes back.

#include "ais/AisTargetTable.h"
#include "core/NmeaParsers.h"
#include "instruments/GpsSentences.h"
#include "instruments/MarshallComms.h"
#include "instruments/NmeaRecording.h"
#include "instruments/QtSerialLayer.h"
#include "instruments/SerialPoll.h"
#include "instruments/TrackArrays.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include "AisTestSupport.h"
#include "InstrumentsTestSupport.h"
#include "PtySupport.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

class PollOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_gps.Started() || !m_ais.Started())
            GTEST_SKIP() << "socat could not make a pseudo-terminal pair";
        SetSerialPortPath(0, m_gps.Device());
        SetSerialPortPath(1, m_ais.Device());
        SetSerialLayer(&m_layer);
        Configuration().GPSPort = 0;
        Configuration().AISPort = 1;
        ASSERT_EQ(OpenCommPort(0, 4), 1);
        ASSERT_EQ(OpenCommPort(1, 7), 1);
        state.GPSInputOn = -1;
        state.AISInputOn = -1;
        state.NMEALoggingOn = -1;
        state.NMEALogFilePath = QStringLiteral("Passage");
        m_lines = SampleLogLines().mid(0, 3000);
    }
    void TearDown() override { SetSerialLayer(nullptr); }

    // One poll tick 750 ms on, after the event loop took in what arrived.
    void Tick()
    {
        QCoreApplication::processEvents();
        m_clock = m_clock.addMSecs(750);
        m_home.SetClock(m_clock);
        SerialPollTick(m_clock);
        const QStringList now = FileLines();
        if (now.size() > m_written.size())
            m_runs.append(now.mid(m_written.size()));
        m_written = now;
    }
    // Sends the text to the port in chunks of 1 to 1500 bytes, two ticks after each.
    void SendInChunks(PtyPair &pty, const QByteArray &text, quint32 seed)
    {
        QRandomGenerator random(seed);
        for (qsizetype at = 0; at < text.size();) {
            const qsizetype size = random.bounded(1, 1500);
            ASSERT_TRUE(pty.Send(text.mid(at, size)));
            at += size;
            Tick();
            Tick();
        }
    }
    // Ticks until both lines are quiet and the recording queue is written.
    void Settle()
    {
        for (int i = 0; i < 200 && !(i > 60 && PendingLogSentences().Sentences.size() == 1); ++i) {
            QThread::msleep(2);
            Tick();
        }
    }
    QStringList FileLines() const
    {
        QFile file(m_home.Track(QStringLiteral("Passage")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QByteArray Text(const QStringList &lines)
    {
        return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    }

    InstrumentsHome m_home;
    PtyPair m_gps;
    PtyPair m_ais;
    QtSerialLayer m_layer;
    InstrumentsChart m_chart;
    ScriptedMessages m_messages;
    ProgramState &state = State();
    QDateTime m_clock{QDate(2025, 6, 14), QTime(9, 0)};
    QStringList m_lines;
    QStringList m_written;
    QList<QStringList> m_runs; // the lines each recording run added
};

TEST_F(PollOnPty, SampleLogIntoFixTrackTargetsAndRecording)
{
    ASSERT_TRUE(QueueCommentGroup(BuildCommentGroup(state, {QStringLiteral("Leaving"), QStringLiteral("5*6 crew")})));
    const QByteArray text = Text(m_lines);
    SendInChunks(m_gps, text, 1);
    SendInChunks(m_ais, text, 2);
    Settle();
    ASSERT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();

    // The fix is the log's last RMC.
    const QString lastRmc = m_lines.filter(QStringLiteral("$GPRMC")).last();
    RmcSentenceFields last;
    ParseRMCSentence(lastRmc, last);
    EXPECT_EQ(state.GPSNewFix, -1);
    EXPECT_EQ(state.GPSTimeText, last.TimeText);
    EXPECT_FLOAT_EQ(state.GPSLat, last.Lat);
    ASSERT_GT(TrackPoints().size(), 3);
    EXPECT_EQ(TrackPoints().last().Day, 14);
    EXPECT_GT(AISTargets().size(), 2);

    // The recording: the comment group first, then at most one sentence of a type per run.
    const QStringList file = FileLines();
    ASSERT_GT(file.size(), 6);
    EXPECT_TRUE(file[0].startsWith(QStringLiteral("$PVMLOG,6,1,")));
    EXPECT_EQ(file[2], Sentence("PVMLOG,6,3,5^2A6 crew"));
    ASSERT_GT(m_runs.size(), 3);
    for (const QStringList &run : m_runs) {
        for (const char *type : {"$GPRMC", "$GPGLL", "$GPRMB"})
            EXPECT_LE(run.filter(QLatin1String(type)).size(), 1) << run.join(u'\n').toStdString();
    }

    // gpsbabel reads the recording: a track point for each recorded RMC.
    const QStringList recordedRmc = file.filter(QRegularExpression(QStringLiteral("^\\$GPRMC")));
    const auto babel = BabelTrack(m_home.Track(QStringLiteral("Passage")));
    ASSERT_TRUE(babel);
    ASSERT_EQ(babel->size(), recordedRmc.size());
    for (qsizetype i = 0; i < recordedRmc.size(); ++i) {
        RmcSentenceFields f;
        ParseRMCSentence(recordedRmc[i], f);
        EXPECT_NEAR(f.Lat, (*babel)[i].lat, 2e-5);
        EXPECT_NEAR(f.Lon, (*babel)[i].lon, 2e-5);
    }

    // Every AIS sentence the AIS port delivered reached the dispatch and the recording.
    const QStringList sentAis = m_lines.filter(QRegularExpression(QStringLiteral("^!AIVDM")));
    const QStringList recordedAis = file.filter(QRegularExpression(QStringLiteral("^!AIVDM")));
    EXPECT_EQ(recordedAis, sentAis);
    if (GpsDecodeAvailable()) {
        const auto ours = GpsDecode(recordedAis);
        const auto theirs = GpsDecode(sentAis);
        ASSERT_TRUE(ours && theirs);
        EXPECT_EQ(*ours, *theirs);
    }
}

TEST_F(PollOnPty, ReceiverGoneAndBack)
{
    const qsizetype half = m_lines.size() / 2;
    SendInChunks(m_gps, Text(m_lines.mid(0, half)), 3);
    // The receiver goes away with sentences on their way.
    m_gps.Kill();
    QStringList queuedAtLoss;
    for (int i = 0; i < 6 && m_messages.texts().isEmpty(); ++i) {
        Tick();
        queuedAtLoss = PendingLogSentences().Sentences.mid(1);
    }
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("GPS on Comm Port 1")));
    const QString timeAtLoss = state.GPSTimeText;

    // Nothing more is said while it is away; what was queued reaches the file.
    for (int i = 0; i < 60; ++i)
        Tick();
    EXPECT_EQ(m_messages.texts().size(), 1);
    const QStringList file = FileLines();
    for (const QString &sentence : queuedAtLoss)
        EXPECT_TRUE(file.contains(sentence)) << sentence.toStdString();
    EXPECT_EQ(state.GPSInputOn, -1);

    // Back: the poll opens the port again and input resumes.
    ASSERT_TRUE(m_gps.Start());
    for (int i = 0; i < 4; ++i)
        Tick();
    SendInChunks(m_gps, Text(m_lines.mid(half)), 4);
    Settle();
    EXPECT_GT(state.GPSTimeText, timeAtLoss);
    EXPECT_EQ(m_messages.texts().size(), 1);
}

} // namespace
} // namespace velmora::test
