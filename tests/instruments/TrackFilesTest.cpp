// Recordings read back as a track and comments: the sample log against gpsbabel, the edge cases
// of fixes and comment groups, damaged and hostile files.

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

class TrackFiles : public ::testing::Test {
protected:
    // Writes a recording of these lines, each ended by `end`.
    void Write(const QString &name, const QStringList &lines, const QString &end = QStringLiteral("\r\n"))
    {
        WriteBytes(m_home.Track(name), (lines.join(end) + end).toLatin1());
    }

    InstrumentsHome m_home;
    ScriptedMessages m_messages;
    const QList<TrackPointRecord> &track = TrackPoints();
    const QList<TrackCommentRecord> &comments = TrackComments();
};

QString Rmc(const QString &time, const QString &status, const QString &lat, const QString &lon,
            const QString &speed = QStringLiteral("5.0"), const QString &course = QStringLiteral("90.0"))
{
    return Sentence(QStringLiteral("GPRMC,%1,%2,%3,N,%4,W,%5,%6,120526,,").arg(time, status, lat, lon, speed, course));
}

TEST_F(TrackFiles, SampleLogMatchesGpsbabel)
{
    ASSERT_TRUE(QFile::copy(SampleLogPath(), m_home.Track(QStringLiteral("Portsmouth to Cowes"))));
    LoadTrackFile(QStringLiteral(" Portsmouth to Cowes "));
    const auto babel = BabelTrack(SampleLogPath());
    ASSERT_TRUE(babel);
    ExpectTrackIsBabels(track, 1, *babel);
    const ProgramState &state = State();
    EXPECT_EQ(state.GPSNewFix, -1);
    EXPECT_FLOAT_EQ(state.GPSLat, track.last().Lat);
    EXPECT_EQ(state.GPSFixExtraText, "0.3W");
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // The three comment groups.
    LoadTrackComments(QStringLiteral("Portsmouth to Cowes"));
    ASSERT_EQ(comments.size(), 4);
    EXPECT_EQ(comments.last(), TrackCommentRecord{});
    EXPECT_FLOAT_EQ(comments[0].Lat, float(50 + 48.35 / 60));
    EXPECT_FLOAT_EQ(comments[0].Lon, float(-(1 + 6.90 / 60)));
    EXPECT_EQ(comments[0].Date, "140625");
    EXPECT_EQ(comments[0].Time, "090005.0"); // eight characters of the time kept
    EXPECT_EQ(comments[0].Lines,
              (std::array<QString, 5>{"INVENTED SAMPLE TRACK - NOT REAL", "Leaving Portsmouth Harbour",
                                      "Wind SW 4 and sea slight", "Crew of three", ""}));
    EXPECT_EQ(comments[1].Lines[0], "Gilkicker Point abeam to starboard");
}

TEST_F(TrackFiles, FixesOfADamagedOrOddRecording)
{
    QStringList lines{
        Rmc("101500", "A", "5025.41", "00118.11", "", ""), // at rest: no speed or course
        Rmc("101501", "V", "5025.42", "00118.12"),         // not valid: skipped
        Rmc("101502", "A", "5025.43", "00118.13").chopped(1) + u'0', // wrong checksum
        Sentence("PVMLOG,6,2,passing the RMC buoy"),       // a comment is no fix
        Sentence("GPWPL,5100.00,N,00100.00,W,RMC"),        // nor a waypoint named RMC
        QStringLiteral("$GPRMC,") + QString(5000, u'9'),   // over 4 KB: skipped whole
        QStringLiteral("garbage $") + Rmc("101503", "A", "5025.44", "00118.14").mid(1), // text before "$"
        Rmc("10150", "A", "5025.45", "00118.15"),          // a fix without a full time: no point
        Rmc("10151E9", "A", "5025.46", "00118.16"),        // a second beyond 16 bits
        Rmc("101504.5", "A", "5025.47", "00118.17"),
    };
    Write(QStringLiteral("odd"), lines, QStringLiteral("\n"));
    LoadTrackFile(QStringLiteral("odd"));
    ASSERT_EQ(track.size(), 4);
    EXPECT_EQ(track[1], (TrackPointRecord{float(50 + 25.41 / 60), float(-(1 + 18.11 / 60)), 10, 15, 0, 12, 5, 26, 0,
                                          0}));
    EXPECT_FLOAT_EQ(track[2].Lat, float(50 + 25.44 / 60));
    EXPECT_EQ(track[3].Second, 4); // 4.5 rounds to the even 4
    const ProgramState &state = State();
    EXPECT_EQ(state.GPSNewFix, -1);
    EXPECT_FLOAT_EQ(state.GPSLat, float(50 + 25.47 / 60));

    // Loading again appends the points again; a last fix that is not valid clears the flag.
    lines.append(Rmc("101505", "V", "5025.48", "00118.18"));
    Write(QStringLiteral("odd"), lines);
    LoadTrackFile(QStringLiteral("odd"));
    EXPECT_EQ(track.size(), 7);
    EXPECT_EQ(state.GPSNewFix, 0);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(TrackFiles, NamesThatAreNoRecordingReadNothing)
{
    Write(QStringLiteral("Trip"), {Rmc("101500", "A", "5025.41", "00118.11")});
    // Outside the Tracks folder, even when a file is there.
    WriteBytes(QDir(m_home.TracksFolder()).filePath(QStringLiteral("../outside.nmea")),
               (Rmc("101500", "A", "5025.41", "00118.11") + QStringLiteral("\r\n")).toLatin1());
    const std::pair<const char *, bool> names[] = {{"", false},          {"  ", false},  {"missing", true},
                                                   {"../outside", false}, {"..", false},  {"a/b", false},
                                                   {"a\\b", false}};
    for (const auto &[name, plain] : names) {
        SCOPED_TRACE(name);
        LoadTrackFile(QString::fromLatin1(name));
        EXPECT_EQ(track.size(), 1);
        EXPECT_EQ(!RecordingPath(QString::fromLatin1(name)).isEmpty(), plain);
    }
    // A name found whatever its case.
    LoadTrackFile(QStringLiteral("TRIP"));
    EXPECT_EQ(track.size(), 2);
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(TrackFiles, CommentGroups)
{
    const auto group = [](const QString &lat, const QString &date, const QString &time, const QStringList &text) {
        QStringList lines{Sentence(QStringLiteral("PVMLOG,6,1,%1,N,00118.11,W,%2,%3").arg(lat, date, time))};
        for (int k = 2; k <= 6; ++k)
            lines.append(Sentence(QStringLiteral("PVMLOG,6,%1,").arg(k) + text.value(k - 2)));
        return lines;
    };
    QStringList lines = group("5025.41", "120526", "101500", {"Saw dolphins^2A^2A", "Tea ^5E coffee", "5 ^ 6"});
    // Written before comments were escaped: the text ends at the first "*".
    lines.append(group("5026.00", "120526", "101600", {}));
    lines.append(QStringLiteral("$PVMLOG,6,2,Wind 5*6 knots*00"));
    lines.append(Sentence(QStringLiteral("PVMLOG,6,3,") + QString(50, u'x')));
    lines.append(Sentence("PVMLOG,6,7,not a line of a group")); // number outside 1 to 6
    // Without a fix: empty date and time.
    lines.append(group("0000.00", "", "", {"no fix"}));
    Write(QStringLiteral("notes"), lines);
    LoadTrackComments(QStringLiteral("notes"));
    ASSERT_EQ(comments.size(), 4);
    EXPECT_FLOAT_EQ(comments[0].Lat, float(50 + 25.41 / 60));
    EXPECT_FLOAT_EQ(comments[0].Lon, float(-(1 + 18.11 / 60)));
    EXPECT_EQ(comments[0].Lines[0], "Saw dolphins**");
    EXPECT_EQ(comments[0].Lines[1], "Tea ^ coffee");
    EXPECT_EQ(comments[0].Lines[2], "5 ^ 6");
    EXPECT_EQ(comments[1].Lines[0], "Wind 5");
    EXPECT_EQ(comments[1].Lines[1], QString(40, u'x'));
    EXPECT_EQ(comments[2].Date, "");
    EXPECT_EQ(comments[2].Time, "");
    EXPECT_EQ(comments[2].Lines[0], "no fix");

    // Loading starts from an empty list every time.
    LoadTrackComments(QStringLiteral("notes"));
    EXPECT_EQ(comments.size(), 4);
}

TEST_F(TrackFiles, DamagedCommentsEndTheLoading)
{
    const QString first = Sentence("PVMLOG,6,1,5025.41,N,00118.11,W,120526,101500");
    const QString text = Sentence("PVMLOG,6,2,kept");
    struct Case {
        const char *name;
        QStringList lines;
        qsizetype comments; // the list's size after loading, the empty slot included
    };
    const Case cases[] = {
        {"text before any position", {text, first, text}, 1},
        {"text without its \"*\"", {first, text, QStringLiteral("$PVMLOG,6,3,no checksum"), first}, 2},
        {"position without its fields", {first, text, Sentence("PVMLOG,6,1,5025.41,N"), first}, 2},
        {"too short for a number", {first, QStringLiteral("$PVMLOG,6"), first}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Write(QStringLiteral("damaged"), c.lines);
        LoadTrackComments(QStringLiteral("damaged"));
        EXPECT_EQ(comments.size(), c.comments);
        if (c.comments == 2) {
            EXPECT_EQ(comments[0].Lines[0], "kept");
        }
    }
}

} // namespace
} // namespace velmora::test
