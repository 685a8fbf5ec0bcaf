// Manual track files against Python's struct (the 64-byte record read and written by another
// program), whole records only, unreadable positions; and the names of the track windows.

#include "instruments/TrackFiles.h"
#include "instruments/TrackNames.h"
#include "records/ManualPositions.h"

#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace velmora::test {
namespace {

// Three records packed by Python, then whatever the test appends read back by Python, one line
// per record: latitude, longitude and the three texts.
const char *const kPack = R"(import struct, sys
rows = [(50.7013, -1.0557, b'09:15', b'12 Dec 2026', b'Left the Hamble'),
        (50.6667, -1.1500, b'10:40', b'12 Dec 2026', b'Off Bembridge'),
        (-33.85, 151.2, b'7', b'1/1/27', b'')]
for path, fragment in zip(sys.argv[1::2], sys.argv[2::2]):
    with open(path, 'wb') as f:
        for r in rows:
            f.write(struct.pack('<ff5s16s35s', r[0], r[1], r[2].ljust(5), r[3].ljust(16), r[4].ljust(35)))
        f.write(b'\x01' * int(fragment))
)";
// Prints each file's length, then one line per whole 64-byte record (4 + 4 + 5 + 16 + 35 bytes for
// '<ff5s16s35s'); len(data) // 64 drops a trailing fragment, floats get four decimals, and texts
// are decoded as cp1252.
const char *const kUnpack = R"(import struct, sys
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    print(len(data))
    for i in range(len(data) // 64):
        lat, lon, t, d, c = struct.unpack_from('<ff5s16s35s', data, i * 64)
        print('%.4f|%.4f|%s|%s|%s' % (lat, lon, t.decode('cp1252'), d.decode('cp1252'), c.decode('cp1252')))
)";

TEST(ManualTrackFile, RecordsAreAppendedAfterTheWholeRecordsAsStructReadsThem)
{
    // Whole records, and a trailing fragment of 10 or 63 bytes that is not a record.
    const int fragments[] = {0, 10, 63};
    QTemporaryDir dir;
    QStringList packed;
    QStringList paths;
    // packed alternates path and fragment length, the order kPack takes them in through argv[1::2]
    // and argv[2::2].
    for (const int fragment : fragments) {
        paths << dir.filePath(QStringLiteral("t%1.trk").arg(fragment));
        packed << paths.last() << QString::number(fragment);
    }
    ASSERT_TRUE(RunOracle(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(kPack)} + packed));

    ManualPositionRecord record;
    record.Lat = 50.5f;
    record.Lon = -1.25f;
    record.Time.setText(QStringLiteral("123"));                       // padded with two blanks
    record.Date.setText(QStringLiteral("12 Dec 2026"));
    record.Comment.setText(QStringLiteral("1234567890").repeated(4)); // cut to 35
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Each file reads as its three records, whatever fragment follows them.
        const std::optional<QList<ManualPositionRecord>> read = ReadManualPositions(path);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), 3);
        EXPECT_NEAR((*read)[1].Lat, 50.6667, 1e-5);
        EXPECT_EQ((*read)[0].Comment.text(), QStringLiteral("Left the Hamble"));
        QString error;
        // The append goes after the whole records and replaces any fragment, which is why every
        // file below ends 4 × 64 = 256 bytes long.
        ASSERT_TRUE(AppendManualPosition(path, record, &error)) << error.toStdString();
    }

    const std::optional<QByteArray> out =
        RunOracle(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(kUnpack)} + paths);
    ASSERT_TRUE(out);
    const QList<QByteArray> lines = out->split('\n');
    ASSERT_GE(lines.size(), 15);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(fragments[f]);
        // Five output lines per file: its length and then its four records, with at + 1 the first
        // packed record and at + 4 the appended one.
        const qsizetype at = f * 5;
        EXPECT_EQ(lines[at], "256");
        EXPECT_EQ(lines[at + 1], "50.7013|-1.0557|09:15|" + QByteArray("12 Dec 2026").leftJustified(16) + '|' +
                                     QByteArray("Left the Hamble").leftJustified(35));
        EXPECT_EQ(lines[at + 4], "50.5000|-1.2500|123  |" + QByteArray("12 Dec 2026").leftJustified(16) + '|' +
                                     QByteArray("1234567890").repeated(4).left(35));
    }
}

TEST(ManualTrackFile, UnreadablePositionsAreListedAsSuchAndNotDrawable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float lat, lon;
        bool usable;
    };
    // Usable means finite, latitude within ±90 and longitude within ±180, both edges included.
    const Case cases[] = {{50.5f, -1.25f, true}, {-90, 180, true}, {nan, 0, false}, {0, inf, false},
                          {90.5f, 0, false},     {0, -180.5f, false}};
    for (const Case &c : cases) {
        ManualPositionRecord record;
        record.Lat = c.lat;
        record.Lon = c.lon;
        SCOPED_TRACE(ManualPositionListLine(record).toStdString());
        EXPECT_EQ(record.Usable(), c.usable);
        EXPECT_EQ(ManualPositionListLine(record).startsWith(QStringLiteral("(unreadable")), !c.usable);
    }
    ManualPositionRecord typed;
    typed.Lat = 50.70083f;
    typed.Lon = -1.05567f;
    typed.Time.setText(QStringLiteral("09:15"));
    typed.Date.setText(QStringLiteral("12 Dec 2026"));
    typed.Comment.setText(QStringLiteral("Buoy"));
    // Degrees, minutes and hundredths of a minute: 50.70083 is 50° 42.05′, and 1.05567 W is 001°
    // 03.34′ with three-digit degrees.
    EXPECT_EQ(ManualPositionListLine(typed), QStringLiteral("50.42.05N   001.03.34W  09:15   ") +
                                                 QStringLiteral("12 Dec 2026").leftJustified(16) + QStringLiteral("  ") +
                                                 QStringLiteral("Buoy").leftJustified(35));
}

// Comments in any script come back from the file as typed, in the entry window's list too; one
// longer than its 35 bytes loses whole characters only, and one cut in the code page reads as it.
TEST(ManualTrackFile, CommentsOfEveryScriptReadBackAsWritten)
{
    QTemporaryDir dir;
    // A non-Latin file name as well as non-Latin comments.
    const QString path = dir.filePath(QStringLiteral("Поход.trk"));
    QList<std::pair<QString, QString>> comments; // typed, kept
    for (const QString &name : NonLatinNames())
        comments.append({name, name});
    for (const CodePageName &name : CodePageNames())
        comments.append({name.text, name.text});
    // 16 of 20 fit: a three-byte mark plus 16 two-byte characters make 35 bytes, and a 17th
    // character would need 37.
    comments.append({QString(20, QChar(u'Ж')), QString(16, QChar(u'Ж'))}); // after the UTF-8 mark
    // Every character here is one byte in cp1252, so the first 35 characters are kept and "fé" is
    // cut.
    comments.append({QStringLiteral("Strauß’s mark by the north pier, Café"),
                     QStringLiteral("Strauß’s mark by the north pier, Ca")});
    for (const auto &[typed, kept] : comments) {
        ManualPositionRecord record;
        record.Lat = 50.5f;
        record.Lon = -1.25f;
        record.Time.setText(QStringLiteral("09:15"));
        record.Date.setText(QStringLiteral("12 Dec 2026"));
        record.Comment.setText(typed);
        ASSERT_TRUE(AppendManualPosition(path, record));
    }
    const std::optional<QList<ManualPositionRecord>> read = ReadManualPositions(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), comments.size());
    for (qsizetype i = 0; i < comments.size(); ++i) {
        const QString &expected = comments[i].second;
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ((*read)[i].Comment.text(), expected);
        EXPECT_EQ(ManualPositionListLine((*read)[i]), QStringLiteral("50.30.00N   001.15.00W  09:15   ")
                                                          + QStringLiteral("12 Dec 2026").leftJustified(16)
                                                          + QStringLiteral("  ") + expected.leftJustified(35));
    }
}

TEST(ManualTrackFile, AFileThatCannotBeWrittenSaysWhy)
{
    QTemporaryDir dir;
    QString error;
    // A folder that does not exist makes the append fail with a reason; a default record is
    // enough.
    EXPECT_FALSE(AppendManualPosition(dir.filePath(QStringLiteral("no/such/folder/t.trk")), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // A file appears empty when the window opens it, and holds no records.
    const QString path = dir.filePath(QStringLiteral("new.trk"));
    ASSERT_TRUE(EnsureManualTrackFile(path));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(ReadManualPositions(path)->isEmpty());
}

TEST(TrackNames, DefaultNamesAndTheChecksOfTypedNames)
{
    // trak, then the two-digit year and two-digit day, with the month's abbreviation as the
    // extension: 5 Jan 2025 gives trak2505.jan.
    EXPECT_EQ(TrackFileNameForDate(QDate(2026, 12, 12)), QStringLiteral("trak2612.dec"));
    EXPECT_EQ(TrackFileNameForDate(QDate(2025, 1, 5)), QStringLiteral("trak2505.jan"));
    EXPECT_EQ(TrackFileNameForDate(QDate(2030, 6, 30)), QStringLiteral("trak3030.jun"));
    struct Case {
        const char *typed;
        TrackNameProblem problem;
    };
    // Case and surrounding blanks do not matter; a name needs a stem and an accepted extension
    // such as .trk or a default name's month, and takes neither slash kind nor any control
    // character.
    const Case cases[] = {
        {"Trak2612.DEC", TrackNameProblem::None},
        {" passage.trk ", TrackNameProblem::None},
        {"", TrackNameProblem::Empty},
        {"   ", TrackNameProblem::Empty},
        {"ab", TrackNameProblem::Invalid},
        {".trk", TrackNameProblem::Invalid},
        {"2612.nmea", TrackNameProblem::Extension},
        {"a.jan.txt", TrackNameProblem::Extension},
        {"x/../../y.trk", TrackNameProblem::NotBareName},
        {"a\\..\\up.trk", TrackNameProblem::NotBareName},
        {"trak\n2612.dec", TrackNameProblem::NotOneLine},
        {"a\r.trk", TrackNameProblem::NotOneLine},
        {"a\tb.trk", TrackNameProblem::NotOneLine},
        {"a\x1b.trk", TrackNameProblem::NotOneLine},
        {"a.trk\n", TrackNameProblem::None}, // trimmed off: the file name has none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CheckTrackName(QString::fromLatin1(c.typed)), c.problem);
        // Every problem but None has a text to show, and None has none.
        EXPECT_EQ(TrackNameProblemText(c.problem).isEmpty(), c.problem == TrackNameProblem::None);
    }
    // Recordings are track files too: neither takes a line break, a tab or another control character.
    for (const char16_t c : {u'\t', u'\v', u'\f', char16_t(0x7f), char16_t(0x85), char16_t(0x9b), char16_t(0x2028),
                             char16_t(0x2029)}) {
        SCOPED_TRACE(int(c));
        EXPECT_EQ(CheckTrackName(QStringLiteral("a") + QChar(c) + QStringLiteral("b.trk")),
                  TrackNameProblem::NotOneLine);
        EXPECT_TRUE(RecordingPath(QStringLiteral("a") + QChar(c) + QStringLiteral("b")).isEmpty());
    }
    EXPECT_TRUE(RecordingPath(QStringLiteral("two\nlines")).isEmpty());
    EXPECT_FALSE(RecordingPath(QStringLiteral("one line")).isEmpty());
    // The recording chosen keeps the dots of its name: "Passage.2025.nmea" is not "Passage.nmea".
    EXPECT_EQ(TrackSelectionName(QStringLiteral("Passage.2025.nmea")), QStringLiteral("Passage.2025"));
    EXPECT_EQ(TrackSelectionName(QStringLiteral("Passage.2025.NMEA")), QStringLiteral("Passage.2025"));
    // A name without the .nmea ending, or with nothing before it, gives no selection.
    EXPECT_EQ(TrackSelectionName(QStringLiteral("Passage")), std::nullopt);
    EXPECT_EQ(TrackSelectionName(QStringLiteral(".nmea")), std::nullopt);

    TrackPointRecord point;
    point.Lat = 50.70083f;
    point.Lon = -1.05567f;
    point.Hour = 9;
    point.Minute = 5;
    point.Second = 30;
    point.Day = 14;
    point.Month = 6;
    point.Year = 25;
    // The position as in the list, then hh:mm: and month/year; the seconds (30) and the day (14)
    // do not appear.
    EXPECT_EQ(HistoricalTableLine(point), QStringLiteral("50.42.05N,001.03.34W,09:05:,06/25"));
}

} // namespace
} // namespace velmora::test
