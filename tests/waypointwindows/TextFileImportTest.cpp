// Text files of waypoint lines into the older record files, checked byte by byte with Python's
// struct module.

#include "waypointwindows/TextFileImport.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The first line is always valid, so each result turns on the second line alone, and one bad line
// makes the whole file fail.
TEST(TextFileImport, TheCheckOfAWholeFile)
{
    // A line over 20 characters needs two commas, with the second at the 9th character or later.
    // "a,b,c…" has it at the 4th and fails; "abcdef,h,…" has it at exactly the 9th and passes.
    const std::pair<const char *, bool> cases[] = {
        {"WPT1 ,50.25.41N,001.18.11W", true},
        {"twenty characters..", true},                // 20 characters or fewer are not examined
        {"a,b,c and more characters here", false},    // second comma before the 9th character
        {"no commas in this line at all", false},
        {"one comma only, in this long line", false},
        {"abcdef,h,rest of the line here", true},     // second comma exactly at the 9th character
    };
    for (const auto &[line, valid] : cases)
        EXPECT_EQ(ImportLinesValid({QStringLiteral("WPT0 ,50.25.41N,001.18.11W"), QString::fromLatin1(line)}), valid)
            << line;
}

TEST(TextFileImport, ListedLines)
{
    // Only the first and fourth lines are listed. The second is too short, the third's
    // 35-character name puts its first comma at 36, the fifth has a blank longitude, and the sixth
    // has a latitude of 95 degrees.
    const QStringList lines{
        QStringLiteral("WPT1 ,50.25.41N,001.18.11W"),
        QStringLiteral("B,50.25.41N,001.18W"),               // 22 characters or fewer: not listed
        QString(35, u'n') + QStringLiteral(",50.25.41N,001.18.11W"), // first comma at 36
        QStringLiteral("P2, 50.30.00N , 001.15.00W , 6.5"),
        QStringLiteral("NoLongitude,50.25.41N,         "),
        QStringLiteral("Off,95.00.00N,001.18.11W,4"),
    };
    // A listed entry is the name followed by one added space, then the position fields with their
    // blanks trimmed, then whatever followed the longitude.
    EXPECT_EQ(ImportListEntries(lines),
              (QStringList{"WPT1  ,50.25.41N,001.18.11W", "P2 ,50.30.00N,001.15.00W , 6.5"}));

    // "50.25.41N" is degrees, minutes and hundredths of a minute: 50 + 25.41/60 = 50.4235.
    // "001.18.11W" gives -(1 + 18.11/60) = -1.3018333, and the name loses its blanks.
    const ImportedPoint waypoint = ImportEntryPoint(QStringLiteral("WPT1  ,50.25.41N,001.18.11W"), false, 5);
    EXPECT_EQ(waypoint.point.name, "WPT1");
    EXPECT_FLOAT_EQ(waypoint.point.lat, 50.4235f);
    EXPECT_FLOAT_EQ(waypoint.point.lon, -1.3018333f);
    const std::pair<const char *, float> speeds[] = {
        {"P2 ,50.30.00N,001.15.00W , 6.5", 6.5f},
        {"P2 ,50.30.00N,001.15.00W , 0", 5},
        {"P2 ,50.30.00N,001.15.00W , fast", 5},
        {"P2 ,50.30.00N,001.15.00W", 5},
    };
    // With speeds read and a default of 5, only a positive number is taken: 0, a word or a missing
    // speed field all give 5. The longitude 001.15.00W reads as -1.25 in every form.
    for (const auto &[entry, speed] : speeds) {
        const ImportedPoint point = ImportEntryPoint(QString::fromLatin1(entry), true, 5);
        EXPECT_FLOAT_EQ(point.speed, speed) << entry;
        EXPECT_FLOAT_EQ(point.point.lon, -1.25f) << entry;
    }
}

// A name in another script is listed when the record's 35 bytes hold it whole after the UTF-8
// mark, and comes back from the record as it was; a name in the code page is written in it, as
// the older files hold their names, whatever UTF-8 its bytes happen to form.
TEST(TextFileImport, NamesOfOtherScriptsAreListedWhenTheRecordHoldsThemWhole)
{
    // With the three-byte mark, 16 two-byte letters fill the 35 bytes exactly and 17 would need
    // 37, so they are not listed; "Łódź 海図" needs 14 + 3 = 17.
    const QString fits(16, QChar(u'Ж')); // 32 bytes after the mark
    const test::CodePageName cafe = test::CodePageNames().first();
    const QStringList lines{fits + QStringLiteral(",50.25.41N,001.18.11W"),
                            QString(17, QChar(u'Ж')) + QStringLiteral(",50.25.41N,001.18.11W"),
                            QStringLiteral("Łódź 海図,50.30.00N,001.15.00W"),
                            cafe.text + QStringLiteral(",50.30.00N,001.15.00W")};
    const QStringList entries = ImportListEntries(lines);
    // The 17-letter name is the one left out, so record(1) holds "Łódź 海図".
    ASSERT_EQ(entries.size(), 3);
    QList<ImportedPoint> points;
    for (const QString &entry : entries)
        points << ImportEntryPoint(entry, false, 5);
    const QByteArray bytes = WayFileBytes(points);
    // Records have a fixed size and no header, so point i starts at i × RecordSize.
    ASSERT_EQ(bytes.size(), 3 * WayFileRecord::RecordSize);
    const auto record = [&bytes](int i) {
        return bytes.sliced(i * WayFileRecord::RecordSize, WayFileRecord::RecordSize);
    };
    EXPECT_EQ(WayFileRecord::FromBytes(record(0)).name.text(), fits);
    EXPECT_EQ(WayFileRecord::FromBytes(record(1)).name.text(), QStringLiteral("Łódź 海図"));
    // The code-page name is written as its own bytes with no mark, padded with blanks to 35.
    EXPECT_EQ(record(2).first(35), cafe.bytes.leftJustified(35, ' '));
    EXPECT_EQ(WayFileRecord::FromBytes(record(2)).name.text(), cafe.text);
}

TEST(TextFileImport, RecordBytesReadBackWithPythonStruct)
{
    QList<ImportedPoint> points(2);
    points[0].point = GpxWaypoint{50.4235f, -1.3018333f, QStringLiteral("WPT1"), {}, {}};
    points[0].speed = 6.5f;
    points[1].point = GpxWaypoint{-10.5f, 2.25f, QStringLiteral("Île"), {}, {}};
    points[1].speed = 5;
    const QByteArray way = WayFileBytes(points);
    const QByteArray rte = RteFileBytes(points);
    // A waypoint record is 35 name bytes and two 4-byte floats, 43 bytes in all, so two make 86; a
    // route record adds a speed float, giving 47 bytes and 94 for two.
    ASSERT_EQ(way.size(), 86);
    ASSERT_EQ(rte.size(), 94);
    // Python's struct unpacks each record little-endian ('<'), decodes the name as cp1252 and
    // strips its blank padding, and prints the floats to four decimals, so -1.3018333 shows as
    // -1.3018.
    const auto read = [](const QByteArray &bytes, int size, const char *format) {
        return test::RunOracle(
            QStringLiteral("python3"),
            {QStringLiteral("-c"), QStringLiteral("import struct, sys\n"
                                                  "data = sys.stdin.buffer.read()\n"
                                                  "for i in range(0, len(data), %1):\n"
                                                  "    r = struct.unpack('%2', data[i:i + %1])\n"
                                                  "    print(r[0].decode('cp1252').rstrip(' ') + '|' + "
                                                  "'|'.join('%.4f' % v for v in r[1:]))")
                                       .arg(size)
                                       .arg(QLatin1String(format))},
            bytes);
    };
    const auto wayRows = read(way, 43, "<35sff");
    ASSERT_TRUE(wayRows);
    // "Île" comes back through cp1252, so a name that fits the code page is stored in it and not
    // as UTF-8.
    EXPECT_EQ(QString::fromUtf8(*wayRows), "WPT1|50.4235|-1.3018\nÎle|-10.5000|2.2500\n");
    const auto rteRows = read(rte, 47, "<35sfff");
    ASSERT_TRUE(rteRows);
    // The route file carries each point's speed as the third float: 6.5 as set, and 5 for the
    // second point.
    EXPECT_EQ(QString::fromUtf8(*rteRows), "WPT1|50.4235|-1.3018|6.5000\nÎle|-10.5000|2.2500|5.0000\n");
}

TEST(TextFileImport, FileNamesFromTypedText)
{
    // Typed text loses a ".txt" suffix and its blanks. Text with a slash, "../up" included, gives
    // an empty name, as does empty text.
    const std::pair<const char *, const char *> cases[] = {
        {"Passage.txt", "Passage"}, {"  Trip  ", "Trip"}, {"../up", ""}, {"a/b.txt", ""}, {"", ""},
    };
    for (const auto &[typed, name] : cases)
        EXPECT_EQ(ImportFileName(QString::fromLatin1(typed)), QLatin1String(name)) << typed;
}

} // namespace
} // namespace velmora
