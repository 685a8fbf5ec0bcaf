/*
 * Checks the binary diamond file format, and the faults that keep a record from giving a stream. A
 * Python script packs a reference file with struct, as 49 little-endian floats per record. The
 * loader reads that file and WriteDiamondFile must reproduce it byte for byte. The tests also
 * cover empty, truncated, missing and absolutely addressed files, how file names get their suffix
 * and TS folder, and which DiamondFault CheckDiamond reports for each broken field.
 */
#include "streams/DiamondFiles.h"

#include "StreamFixtures.h"
#include "TestSupport.h"
#include "tides/HarmonicConstants.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Three diamond records packed by Python's struct module: record k holds chart 1000 + k,
// reference k, port 1, ranges 4.2 and 1.8, position 50 + k/10 N 1 + k/10 W, and in every slot s
// direction 10 k + s, spring rate s/10, neap rate s/20 (slot 0 zero).
QByteArray PythonDiamondFile()
{
    // Each record is 7 header floats followed by 14 slots of direction, 14 of spring rate and 14
    // of neap rate: 7 + 3 × 14 = 49 floats, or 196 bytes.
    const QByteArray script = R"(
import struct, sys
out = b''
for k in (1, 2, 3):
    head = [1000 + k, k, 1, 4.2, 1.8, 50 + k / 10, -(1 + k / 10)]
    dirs = [0] + [10 * k + s for s in range(1, 14)]
    spring = [0] + [s / 10 for s in range(1, 14)]
    neap = [0] + [s / 20 for s in range(1, 14)]
    out += struct.pack('<49f', *(head + dirs + spring + neap))
sys.stdout.write(out.hex())
)";
    const auto hex = RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    // Returns an empty array when the script cannot run, which then fails the caller's size check.
    return hex ? QByteArray::fromHex(*hex) : QByteArray();
}

class DiamondFileTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(QStringLiteral("TS/") + name); }
    QTemporaryDir dir;
    ScriptedMessages messages;
};

TEST_F(DiamondFileTest, RecordsAsPythonPacksThem)
{
    const QByteArray bytes = PythonDiamondFile();
    // Three records of 196 bytes.
    ASSERT_EQ(bytes.size(), 588);
    WriteBytes(path(QStringLiteral("Area.l25")), bytes);

    QList<Diamond> loaded;
    // Blanks around the name are trimmed, and the name is looked up in the TS folder under the
    // given root.
    ASSERT_TRUE(LoadSlDiamonds(dir.path(), QStringLiteral("  Area.l25 "), loaded));
    ASSERT_EQ(loaded.size(), 4);
    // Entry 0 is a blank placeholder, so three records give four entries.
    EXPECT_EQ(loaded[0], Diamond{});
    const Diamond &two = loaded[2];
    EXPECT_EQ(two.chartNumber, 1002);
    EXPECT_EQ(two.DiaRef, 2);
    EXPECT_FLOAT_EQ(two.Sprange, 4.2f);
    EXPECT_FLOAT_EQ(two.Lon, -1.2f);
    // Record 2's direction for HW-6 (slot 1) is the single at bytes 228 to 231.
    float at228 = 0;
    // Record 2 starts at byte 196. Its slot-1 direction follows the 7 header floats and the slot-0
    // direction: 196 + 8 × 4 = 228.
    std::memcpy(&at228, bytes.constData() + 228, 4);
    EXPECT_EQ(two.StreamTable[1][Diamond::kDirection], at228);
    // The script gives 10 × 2 + 1 for record 2, slot 1.
    EXPECT_EQ(two.StreamTable[1][Diamond::kDirection], 21);
    EXPECT_FLOAT_EQ(two.StreamTable[13][Diamond::kSpringRate], 1.3f);
    EXPECT_FLOAT_EQ(two.StreamTable[7][Diamond::kNeapRate], 0.35f);
    // Written back they are the same bytes.
    ASSERT_TRUE(WriteDiamondFile(path(QStringLiteral("Copy.l25")), loaded));
    // Writing skips the placeholder, so the copy equals the packed bytes.
    EXPECT_EQ(ReadBytes(path(QStringLiteral("Copy.l25"))), bytes);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DiamondFileTest, EmptyShortAndMissingFiles)
{
    WriteBytes(path(QStringLiteral("Empty.l25")), QByteArray());
    // Two stale entries show that a load replaces the list rather than appending to it.
    QList<Diamond> loaded{Diamond{}, Diamond{}};
    ASSERT_TRUE(LoadSlDiamonds(dir.path(), QStringLiteral("Empty.l25"), loaded));
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());

    // A part-record at the end is no diamond: it is left out and named once.
    WriteBytes(path(QStringLiteral("Part.l25")), PythonDiamondFile().left(196 + 120));
    // 196 + 120 bytes is one whole record plus 120 left over, which gives the placeholder and one
    // record.
    ASSERT_TRUE(LoadSlDiamonds(dir.path(), QStringLiteral("Part.l25"), loaded));
    EXPECT_EQ(loaded.size(), 2);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("part-record of 120 bytes")));

    messages.clear();
    // A failed load returns false with one message and leaves the list holding only the
    // placeholder.
    EXPECT_FALSE(LoadSlDiamonds(dir.path(), QStringLiteral("Nowhere.l25"), loaded));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("LoadSlDiamondsError ")));
    EXPECT_EQ(loaded.size(), 1);
}

TEST_F(DiamondFileTest, AFileChosenElsewhereIsTheOneLoaded)
{
    const QString elsewhere = dir.filePath(QStringLiteral("my.charts/Solent.l25"));
    WriteBytes(elsewhere, PythonDiamondFile());
    QList<Diamond> loaded;
    // An absolute path is used as given, even with a dot in a folder name, and is not joined to
    // TS.
    ASSERT_TRUE(LoadSlDiamonds(dir.path(), elsewhere, loaded));
    EXPECT_EQ(loaded.size(), 4);
}

TEST(DiamondFileNames, TheSuffixOfTheFileNameIsReplaced)
{
    struct Case {
        const char *path, *suffix, *result;
    };
    const Case cases[] = {
        {"/home/a.b/x.dat", ".l25", "/home/a.b/x.l25"},
        {"/home/a.b/x", ".l25", "/home/a.b/x.l25"},
        {"/home/ab/Solent.tab", ".tab", "/home/ab/Solent.tab"},
        {"/data/v1.2/results.txt", ".csv", "/data/v1.2/results.csv"},
        {"/data/my.area.l25", ".l25", "/data/my.area.l25"},
    };
    // Only the suffix of the last path part is replaced. A dot in a folder name is kept, and a
    // name without a suffix gets the suffix added.
    for (const Case &c : cases)
        EXPECT_EQ(WithFileSuffix(QString::fromLatin1(c.path), QString::fromLatin1(c.suffix)), QString::fromLatin1(c.result));
    // Blanks around the name are trimmed and the file goes into the TS subfolder;
    // AreaDiamondFilePath also adds the .l25 suffix.
    EXPECT_EQ(DiamondFilePath(QStringLiteral("/p"), QStringLiteral(" Sample Chart.l25 ")), QStringLiteral("/p/TS/Sample Chart.l25"));
    EXPECT_EQ(AreaDiamondFilePath(QStringLiteral("/p"), QStringLiteral("Sample Chart  ")), QStringLiteral("/p/TS/Sample Chart.l25"));
}

TEST(DiamondChecks, WhatKeepsADiamondFromGivingAStream)
{
    RefPortTables tides;
    // There are three records, so port-list positions 0 to 2 have tide data and position 3 has
    // none.
    tides.RefPortRecord = {HarmonicConstantsRecord{}, HarmonicConstantsRecord{}, HarmonicConstantsRecord{}};
    // Port 7 sits at position 3, past the records, which gives PortWithoutRecord; port 5 is
    // absent, which gives PortNotListed.
    const QList<int16_t> ports{0, 1, 2, 7};
    const Diamond sound = MakeDiamond(9999, 1, 1, 4, 2, 50, -1, DistinctRows());
    struct Case {
        const char *name;
        std::function<void(Diamond &)> change;
        DiamondFault fault;
    };
    const Case cases[] = {
        {"sound", [](Diamond &) {}, DiamondFault::None},
        {"a port that is no whole number", [](Diamond &d) { d.RefPort = 1.6f; }, DiamondFault::PortOutOfRange},
        {"a rate that is not a number", [](Diamond &d) { d.StreamTable[4][1] = std::nanf(""); }, DiamondFault::NotFinite},
        {"an infinite latitude", [](Diamond &d) { d.lat = INFINITY; }, DiamondFault::NotFinite},
        {"port 0", [](Diamond &d) { d.RefPort = 0; }, DiamondFault::PortOutOfRange},
        {"port beyond 16 bits", [](Diamond &d) { d.RefPort = 40000; }, DiamondFault::PortOutOfRange},
        {"port not listed", [](Diamond &d) { d.RefPort = 5; }, DiamondFault::PortNotListed},
        {"port without a record", [](Diamond &d) { d.RefPort = 7; }, DiamondFault::PortWithoutRecord},
        {"equal ranges", [](Diamond &d) { d.Nprange = d.Sprange; }, DiamondFault::EqualRanges},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case breaks one field of a sound copy, so the fault reported comes from that field
        // alone.
        Diamond d = sound;
        c.change(d);
        EXPECT_EQ(CheckDiamond(d, ports, tides), c.fault);
    }
}

} // namespace
