/*
 * Checks the readers and writers of the old fixed-size .way and .rte records: a 35-byte name
 * padded with blanks, then little-endian floats (latitude and longitude for a waypoint, plus a
 * speed for a route point). LegacyRecord builds records the way the old program wrote them. The
 * tests check that FromBytes and ToBytes reproduce those records byte for byte, and that names in
 * any script survive a round trip while code-page names stay in the code page. They also check
 * that ReadWayFile and ReadRteFile count only whole records, and that the GPX conversions read
 * back through ReadGpxDocument.
 */
#include "routefiles/LegacyFiles.h"

#include "TestSupport.h"
#include "records/GpxModel.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// A record as the old program wrote it: the name padded with blanks to 35 bytes, then
// little-endian floats.
QByteArray LegacyRecord(const QByteArray &name, std::initializer_list<float> numbers)
{
    // Pads with blanks to 35 bytes and, with truncate set, cuts a longer name down to 35.
    QByteArray bytes = name.leftJustified(35, ' ', true);
    for (const float value : numbers) {
        // Copies the float's bits into an integer so that qToLittleEndian can write them in
        // little-endian order whatever the host's byte order.
        quint32 raw;
        std::memcpy(&raw, &value, sizeof raw);
        char le[4];
        qToLittleEndian(raw, le);
        bytes.append(le, 4);
    }
    return bytes;
}

TEST(LegacyFiles, RecordsReadWholeAndWriteBackByteForByte)
{
    const QByteArray way = LegacyRecord("Needles Fairway", {50.5f, -1.25f});
    // 35 name bytes plus two floats makes 43.
    ASSERT_EQ(way.size(), WayFileRecord::RecordSize);
    const WayFileRecord w = WayFileRecord::FromBytes(way);
    EXPECT_EQ(w.name.text(), "Needles Fairway");
    EXPECT_EQ(w.lat, 50.5f);
    EXPECT_EQ(w.lon, -1.25f);
    EXPECT_EQ(w.ToBytes(), way);

    // The single byte 0xE9 is not valid UTF-8, so it reads in the code page as é and is written
    // back as that one byte.
    const QByteArray rte = LegacyRecord("Caf\xe9", {49.0f, -2.5f, 6.5f});
    // 35 name bytes plus three floats makes 47.
    ASSERT_EQ(rte.size(), RteFileRecord::RecordSize);
    const RteFileRecord r = RteFileRecord::FromBytes(rte);
    EXPECT_EQ(r.name.text(), QString::fromUtf8("Café"));
    EXPECT_EQ(r.speed, 6.5f);
    EXPECT_EQ(r.ToBytes(), rte);
}

TEST(LegacyFiles, NamesOfEveryScriptReadBackAsWritten)
{
    QStringList names = test::NonLatinNames();
    for (const test::CodePageName &name : test::CodePageNames())
        names << name.text;
    names << QString(16, QChar(u'Ж')); // 32 bytes, the most the name holds after the UTF-8 mark
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        WayFileRecord w;
        w.name.setText(name);
        // setText chooses the encoding and ToBytes writes it; reading those bytes back has to give
        // the same text for every script.
        EXPECT_EQ(WayFileRecord::FromBytes(w.ToBytes()).name.text(), name);
        RteFileRecord r;
        r.name.setText(name);
        EXPECT_EQ(RteFileRecord::FromBytes(r.ToBytes()).name.text(), name);
    }
}

// Files written in the code page, as every older file is, whose names' bytes happen to form
// UTF-8: the names read as the code page, and a record written back is the one read.
TEST(LegacyFiles, CodePageNamesReadAsTheCodePage)
{
    QTemporaryDir dir;
    QByteArray way;
    QByteArray rte;
    for (const test::CodePageName &name : test::CodePageNames()) {
        // Records lie back to back, as the files hold them, so record i starts at i times
        // RecordSize.
        way += LegacyRecord(name.bytes, {50.5f, -1.25f});
        rte += LegacyRecord(name.bytes, {50.5f, -1.25f, 6});
    }
    test::WriteBytes(dir.filePath("old.way"), way);
    test::WriteBytes(dir.filePath("old.rte"), rte);
    QList<WayFileRecord> waypoints;
    QList<RteFileRecord> points;
    ASSERT_TRUE(ReadWayFile(dir.filePath("old.way"), waypoints));
    ASSERT_TRUE(ReadRteFile(dir.filePath("old.rte"), points));
    const QList<test::CodePageName> names = test::CodePageNames();
    ASSERT_EQ(waypoints.size(), names.size());
    ASSERT_EQ(points.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].text.toStdString());
        EXPECT_EQ(waypoints[i].name.text(), names[i].text);
        EXPECT_EQ(points[i].name.text(), names[i].text);
        WayFileRecord rewritten = waypoints[i];
        // Setting the same text again makes the writer choose an encoding afresh; the bytes still
        // have to be the code page's, not UTF-8.
        rewritten.name.setText(waypoints[i].name.text());
        EXPECT_EQ(rewritten.ToBytes(), way.sliced(i * WayFileRecord::RecordSize, WayFileRecord::RecordSize));
    }
}

TEST(LegacyFiles, RecordCountIgnoresATrailingPartRecord)
{
    QTemporaryDir dir;
    const QByteArray two = LegacyRecord("One", {50, -1}) + LegacyRecord("Two", {51, -2});
    // The cases are an empty file, two whole records (86 bytes), two plus 21 zero bytes, and two
    // plus the first 22 bytes of a third. A tail shorter than 43 bytes is not counted as a record.
    const QList<std::pair<QByteArray, int>> cases{{QByteArray(), 0},
                                                  {two, 2},
                                                  {two + QByteArray(21, '\0'), 2},
                                                  {two + LegacyRecord("Thr", {52, -3}).left(22), 2}};
    for (const auto &[bytes, count] : cases) {
        // Traces each case by its size: 0, 86, 107 or 108 bytes.
        SCOPED_TRACE(bytes.size());
        const QString path = dir.filePath("test.way");
        test::WriteBytes(path, bytes);
        QList<WayFileRecord> records;
        ASSERT_TRUE(ReadWayFile(path, records));
        EXPECT_EQ(records.size(), count);
    }
    QList<WayFileRecord> none;
    QString error;
    // A missing file fails and fills in the error text passed in.
    EXPECT_FALSE(ReadWayFile(dir.filePath("missing.way"), none, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LegacyFiles, ConvertedDocumentsReadBackAsWaypointsAndOneRoute)
{
    // One name with blanks at both ends and an ampersand, and one empty name at 0,0.
    QList<WayFileRecord> way{WayFileRecord::FromBytes(LegacyRecord("  Bass & Co  ", {50.5f, -1.25f})),
                             WayFileRecord::FromBytes(LegacyRecord("", {0, 0}))};
    const QByteArray wayGpx = WayRecordsToGpx(way);
    // Coordinates are written with nine decimals.
    EXPECT_TRUE(wayGpx.contains("lat=\"50.500000000\" lon=\"-1.250000000\""));
    GpxSet set;
    ResetGpxSet(set);
    ASSERT_EQ(ReadGpxDocument(wayGpx, set).status, GpxReadStatus::Read);
    FinishWaypointList(set.waypoints);
    ASSERT_EQ(set.waypoints.size(), 3);
    // The name comes back trimmed, with its ampersand intact.
    EXPECT_EQ(set.waypoints[0], (GpxWaypoint{50.5f, -1.25f, "Bass & Co", {}, {}}));
    EXPECT_TRUE(set.waypoints[1].name.isEmpty());

    QList<RteFileRecord> rte;
    // Twelve route points at latitudes 51 to 62; the twelfth is unnamed.
    for (int k = 1; k <= 12; ++k)
        rte.append(RteFileRecord::FromBytes(
            LegacyRecord(k == 12 ? "" : "P" + QByteArray::number(k), {50.0f + k, -1, 5})));
    ResetGpxSet(set);
    ASSERT_EQ(ReadGpxDocument(RteRecordsToGpx(rte), set).status, GpxReadStatus::Read);
    ASSERT_EQ(set.routes.size(), 1);
    // Twelve points at indexes 1 to 12, with index 1 holding the first record.
    ASSERT_EQ(set.routes[0].PointCount(), 12);
    EXPECT_EQ(set.routes[0].points[1].name, "P1");
    // The unnamed twelfth point gets WAYPT followed by its position in three digits.
    EXPECT_EQ(set.routes[0].points[12].name, "WAYPT012");
    EXPECT_EQ(set.routes[0].points[12].lat, 62.0f);

    // An empty route file converts to one empty rte.
    EXPECT_TRUE(RteRecordsToGpx({}).contains("<rte"));
}

} // namespace
} // namespace velmora
