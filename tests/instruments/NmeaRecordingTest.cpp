// The recording file: comment groups first, then the queued sentences; nothing lost when the
// file cannot be written or recording has no name.

#include "instruments/GpsSentences.h"
#include "instruments/NmeaRecording.h"
#include "instruments/TrackArrays.h"
#include "instruments/TrackFiles.h"
#include "records/ProgramState.h"

#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The fixture sets a fix at 50°25.41'N 1°18.11'W with date and time text, and turns logging on
// (-1). The recording name " Trip " has spaces around it, yet FileLines reads the "Trip" track, so
// the name is trimmed before use.
class NmeaRecording : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.GPSLat = float(50 + 25.41 / 60);
        state.GPSLon = float(-(1 + 18.11 / 60));
        state.GPSDateText = QStringLiteral("120526");
        state.GPSTimeText = QStringLiteral("101500.00");
        state.NMEALoggingOn = -1;
        state.NMEALogFilePath = QStringLiteral(" Trip ");
    }
    // The last piece of the split must be empty, which means the file ends with a line end. Each
    // line must end in CR before its LF, and the lines come back without both.
    QStringList FileLines() const
    {
        QStringList lines = QString::fromLatin1(ReadBytes(m_home.Track(QStringLiteral("Trip")))).split(u'\n');
        EXPECT_EQ(lines.takeLast(), QString()); // every line ends
        for (QString &line : lines) {
            EXPECT_TRUE(line.endsWith(u'\r'));
            line.chop(1);
        }
        return lines;
    }

    InstrumentsHome m_home;
    ScriptedMessages m_messages;
    ProgramState &state = State();
};

const QString kRmc = Sentence("GPRMC,101500.00,A,5025.4100,N,00118.1100,W,5.0,90.0,120526,,");
const QString kAis = Sentence("AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0", u'!');

// Every group has six sentences, all tagged 6. The first holds the position in degrees and minutes
// with its hemisphere, then the date and time; the five comment lines follow. Lines are trimmed,
// '*' is written as ^2A, empty lines stay empty, and long lines are cut to 40 characters (45 y
// become 40).
TEST_F(NmeaRecording, CommentGroupSentences)
{
    const CommentGroup group =
        BuildCommentGroup(state, {QStringLiteral("  Saw dolphins  "), QStringLiteral("5*6"), QString(),
                                  QString(45, u'y'), QStringLiteral("last")});
    EXPECT_EQ(group[0], Sentence("PVMLOG,6,1,5025.41,N,00118.11,W,120526,101500.00"));
    EXPECT_EQ(group[1], Sentence("PVMLOG,6,2,Saw dolphins"));
    EXPECT_EQ(group[2], Sentence("PVMLOG,6,3,5^2A6"));
    EXPECT_EQ(group[3], Sentence("PVMLOG,6,4,"));
    EXPECT_EQ(group[4], Sentence(QStringLiteral("PVMLOG,6,5,") + QString(40, u'y')));
    EXPECT_EQ(group[5], Sentence("PVMLOG,6,6,last"));

    // South and east, a single-digit latitude.
    state.GPSLat = -(5 + 3.2f / 60);
    state.GPSLon = 12.5f;
    state.GPSDateText.clear();
    state.GPSTimeText.clear();
    // Degrees are zero-padded, two digits for latitude and three for longitude: -(5 + 3.2/60)
    // gives 0503.20,S and 12.5 gives 01230.00,E. Empty date and time texts leave the last two
    // fields empty.
    EXPECT_EQ(BuildCommentGroup(state, {})[0], Sentence("PVMLOG,6,1,0503.20,S,01230.00,E,,"));
}

TEST_F(NmeaRecording, CommentsFirstThenTheQueue)
{
    ASSERT_TRUE(QueueCommentGroup(BuildCommentGroup(state, {QStringLiteral("first")})));
    ASSERT_TRUE(QueueCommentGroup(BuildCommentGroup(state, {QStringLiteral("second")})));
    // Queuing a group raises the pending flag to -1. A successful append writes every queued group
    // before the queued sentences, then clears both queues and sets the flag back to 0.
    EXPECT_EQ(state.LogCommentPending, -1);
    QueueLogSentence(kRmc + QStringLiteral("\r extra"));
    QueueLogSentence(kAis);
    AppendTrackLog();

    const QStringList lines = FileLines();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[1], Sentence("PVMLOG,6,2,first"));
    EXPECT_EQ(lines[7], Sentence("PVMLOG,6,2,second"));
    EXPECT_EQ(lines[12], kRmc);
    EXPECT_EQ(lines[13], kAis);
    // After the write, the sentence queue holds one empty entry, which is its starting state: one
    // queued sentence elsewhere makes its size 2.
    EXPECT_EQ(PendingLogSentences().Sentences, QStringList{QString()});
    EXPECT_TRUE(NmeaRecorder().PendingCommentGroups.isEmpty());
    EXPECT_EQ(state.LogCommentPending, 0);

    // Both comments read back, in order.
    LoadTrackComments(QStringLiteral("Trip"));
    // The loader gives three entries for the two groups written; the first two carry the comments
    // in file order.
    ASSERT_EQ(TrackComments().size(), 3);
    EXPECT_EQ(TrackComments()[0].Lines[0], "first");
    EXPECT_EQ(TrackComments()[1].Lines[0], "second");

    // A later run adds only what came since, after what is there.
    QueueLogSentence(kAis);
    AppendTrackLog();
    // The second append adds only the one new sentence, so 14 + 1 = 15 lines: the file grows and
    // nothing earlier is written twice.
    EXPECT_EQ(FileLines().size(), 15);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(NmeaRecording, NothingWrittenWhileOffOrUnnamed)
{
    QueueCommentGroup(BuildCommentGroup(state, {QStringLiteral("waits")}));
    QueueLogSentence(kRmc);
    // Logging off (0) or a name made only of spaces writes nothing and keeps both queues: one
    // group, and the empty entry plus kRmc.
    for (const auto &[on, name] : {std::pair{int16_t(0), QStringLiteral("Trip")}, {int16_t(-1), QStringLiteral("  ")}}) {
        state.NMEALoggingOn = on;
        state.NMEALogFilePath = name;
        AppendTrackLog();
        EXPECT_FALSE(QFile::exists(m_home.Track(QStringLiteral("Trip"))));
        EXPECT_EQ(PendingLogSentences().Sentences.size(), 2);
        EXPECT_EQ(NmeaRecorder().PendingCommentGroups.size(), 1);
    }
    state.NMEALoggingOn = -1;
    state.NMEALogFilePath = QStringLiteral("Trip");
    AppendTrackLog();
    // Once logging is on and the name is valid, the held group and sentence are written: 6 + 1 = 7
    // lines.
    EXPECT_EQ(FileLines().size(), 7);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(NmeaRecording, FailedWriteKeepsEverythingAndSaysSoOnce)
{
    // A folder where the file should be: it cannot be opened.
    const QString path = m_home.Track(QStringLiteral("Trip"));
    // A directory at the file's path makes the open fail.
    ASSERT_TRUE(QDir().mkpath(path));
    QueueCommentGroup(BuildCommentGroup(state, {QStringLiteral("kept")}));
    QueueLogSentence(kRmc);
    // Two failed appends show only one message. The queue keeps growing (empty entry, kRmc, kAis =
    // 3) and the comment flag stays raised.
    AppendTrackLog();
    QueueLogSentence(kAis);
    AppendTrackLog();
    // The message says what was not written and where, then the system's reason.
    QFile folder(path);
    // Opening the folder the same way gives the system's error text, which the message must end
    // with.
    ASSERT_FALSE(folder.open(QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_EQ(m_messages.texts(), QStringList{QStringLiteral("The NMEA recording could not be written to \"%1\".\r\n%2")
                                                  .arg(QDir::toNativeSeparators(path), folder.errorString())});
    EXPECT_EQ(PendingLogSentences().Sentences.size(), 3);
    EXPECT_EQ(state.LogCommentPending, -1);

    ASSERT_TRUE(QDir(path).removeRecursively());
    // With the folder gone, the next append writes everything held, 6 comment lines plus 2
    // sentences = 8, and shows no further message.
    AppendTrackLog();
    const QStringList lines = FileLines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1], Sentence("PVMLOG,6,2,kept"));
    EXPECT_EQ(lines.mid(6), (QStringList{kRmc, kAis}));
    EXPECT_EQ(m_messages.texts().size(), 1);

    // Once written again, the next failure is told again.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    QueueLogSentence(kRmc);
    AppendTrackLog();
    EXPECT_EQ(m_messages.texts().size(), 2);
}

TEST_F(NmeaRecording, RecordingNameMustBeAPlainFileName)
{
    state.NMEALogFilePath = QStringLiteral("../escape");
    QueueLogSentence(kRmc);
    // A name with a path part is refused before anything can be written outside the tracks folder.
    // The message quotes the name as given, and the queue keeps the empty entry plus kRmc.
    AppendTrackLog();
    EXPECT_FALSE(QFile::exists(QDir(m_home.TracksFolder()).filePath(QStringLiteral("../escape.nmea"))));
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(QStringLiteral("The NMEA recording could not be written to \"../escape\".\r\n")))
        << m_messages.texts()[0].toStdString();
    EXPECT_TRUE(m_messages.texts()[0].endsWith(QStringLiteral("is not a plain file name.")));
    EXPECT_EQ(PendingLogSentences().Sentences.size(), 2);
}

TEST_F(NmeaRecording, CommentQueueIsBounded)
{
    for (int i = 0; i < kMaxPendingCommentGroups; ++i)
        ASSERT_TRUE(QueueCommentGroup(BuildCommentGroup(state, {QString::number(i)})));
    // The group after the limit is refused with false, and the oldest group is not dropped: the
    // first still holds comment "0".
    EXPECT_FALSE(QueueCommentGroup(BuildCommentGroup(state, {QStringLiteral("one too many")})));
    EXPECT_EQ(NmeaRecorder().PendingCommentGroups.size(), kMaxPendingCommentGroups);
    EXPECT_EQ(NmeaRecorder().PendingCommentGroups.first()[1], Sentence("PVMLOG,6,2,0"));
}

} // namespace
} // namespace velmora::test
