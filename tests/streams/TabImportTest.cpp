/*
 * Checks the import of tab-separated diamond tables: reading one direction-and-rates cell, looking
 * up standard ports and their ranges, turning text into diamonds inside a latitude and longitude
 * box with a list of refused lines, and writing a whole tab file out as a diamond file under
 * UKHO_Diamonds. The text tests build their input from one shared header and the TabLine helper.
 * The file test drives ImportDiamonds, which reads the tab file, applies the box, writes the
 * output and reports refused lines or failures through the captured messages.
 */
#include "streams/TabImport.h"

#include "TestSupport.h"
#include "streams/DiamondFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// A data line: identifier, latitude, longitude, standard port and thirteen cells, each ended
// by a tab.
QByteArray TabLine(const QByteArray &lat, const QByteArray &lon, const QByteArray &port,
                   const QByteArray &cell = "0901205", const QByteArray &id = "SN001A")
{
    // The four leading fields plus thirteen cells make the seventeen fields a line must have, and
    // every field, the last cell included, is closed by a tab before the CRLF ending.
    QByteArray line = id + '\t' + lat + '\t' + lon + '\t' + port + '\t';
    for (int c = 0; c < 13; ++c)
        line += cell + '\t';
    return line + "\r\n";
}

const QByteArray kHeader = "ID\tLAT\tLON\tPORT\tHW-6\tHW-5\tHW-4\tHW-3\tHW-2\tHW-1\tHW\tHW+1\tHW+2\tHW+3\tHW+4\tHW+5\tHW+6\t\r\n";

TEST(TabCells, DirectionAndRatesOfACell)
{
    struct Case {
        const char *cell;
        bool readable;
        float dir, spring, neap;
    };
    // A cell is three direction digits, then two spring and two neap digits in tenths of a knot:
    // 0901205 reads 090, 1.2 kn, 0.5 kn. Empty, blank and n/a cells read as a still row, while
    // wrong lengths, non-digits and a direction over 360 are refused.
    const Case cases[] = {
        {"0901205", true, 90, 1.2f, 0.5f}, {"0000000", true, 0, 0, 0}, {"", true, 0, 0, 0},
        {"   ", true, 0, 0, 0},            {"n/a", true, 0, 0, 0},     {"3602512", true, 360, 2.5f, 1.2f},
        {"123456", false, 0, 0, 0},        {"12345678", false, 0, 0, 0}, {"12a4567", false, 0, 0, 0},
        {"4000000", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        const auto cell = decodeRate(QString::fromLatin1(c.cell));
        ASSERT_EQ(cell.has_value(), c.readable);
        if (!cell)
            continue;
        EXPECT_EQ(cell->Direction, c.dir);
        EXPECT_FLOAT_EQ(cell->SpringRate, c.spring);
        EXPECT_FLOAT_EQ(cell->NeapRate, c.neap);
    }
}

TEST(TabPorts, StandardPortsAndTheirRanges)
{
    // Port codes match exactly: 89 without its leading zeros and 0036a in lower case find nothing,
    // while 1770 is known but maps to reference port 999.
    const auto dover = getRefPort(QStringLiteral("0089"));
    ASSERT_TRUE(dover);
    EXPECT_EQ(dover->Name, QStringLiteral("DOVER"));
    EXPECT_EQ(dover->RefPort, 12);
    EXPECT_FLOAT_EQ(dover->SpringRange, 6.0f);
    EXPECT_EQ(getRefPort(QStringLiteral("0036A"))->RefPort, 6);
    EXPECT_EQ(getRefPort(QStringLiteral("1770"))->RefPort, 999);
    EXPECT_FALSE(getRefPort(QStringLiteral("89")));
    EXPECT_FALSE(getRefPort(QStringLiteral("0036a")));

    // Ranges are looked up by the upper-case name, so the mixed-case Liverpool finds nothing.
    EXPECT_FLOAT_EQ(StandardPortRanges(QStringLiteral("LIVERPOOL"))->Spring, 8.4f);
    EXPECT_FLOAT_EQ(StandardPortRanges(QStringLiteral("COBH"))->Neap, 1.9f);
    EXPECT_FALSE(StandardPortRanges(QStringLiteral("Liverpool")));
}

TEST(TabImportText, KeepsTheDiamondsInsideTheBox)
{
    QByteArray text = kHeader;
    text += TabLine("501234", "-12030", "0065");            // 1: 50°12.34'N 1°20.30'W, Portsmouth
    text += TabLine("510000", "32030", "0089");             // 2: east of the box: quiet
    text += TabLine("491500", "012030", "0062", "0000000"); // 3: six characters, two degree digits, east
    text += TabLine("490000", "4500", "0819");              // 4: Reykjavik has no reference port: quiet
    text += TabLine("480000", "-20000", "0065");            // 5: on the south bound: quiet
    text += TabLine("493000", "-4500", "9999");             // 6: unknown port: named
    text += TabLine("493000", "-4500", "0065", "123456");   // 7: a cell of six digits: named
    text += "SN002\t4930\t-4500\t0065\t\r\n";               // 8: too few fields: named
    text += "\r\n";                                         // 9: blank: named
    text += TabLine("496000", "-4500", "0065");             // 10: 60 minutes: named
    text += TabLine("493000", "-4500", "0065");             // 11: minutes alone, west

    const TabImportResult r = ImportDiamondsFromText(text, 48, 51.248, -10.5, 2.0);
    ASSERT_EQ(r.Records.size(), 4);
    const Diamond &one = r.Records[1];
    EXPECT_EQ(one.DiaRef, 1);
    EXPECT_EQ(one.chartNumber, 0);
    EXPECT_NEAR(one.lat, 50 + 12.34 / 60, 1e-5);
    EXPECT_NEAR(one.Lon, -(1 + 20.30 / 60), 1e-5);
    // Portsmouth, 0065, maps to reference port 9 with ranges 3.9 and 1.9; StreamTable element 1
    // holds the HW -6 cell and element 0 stays zero.
    EXPECT_EQ(one.RefPort, 9);
    EXPECT_FLOAT_EQ(one.Sprange, 3.9f);
    EXPECT_FLOAT_EQ(one.Nprange, 1.9f);
    EXPECT_EQ(one.StreamTable[1], (std::array<float, 3>{90, 1.2f, 0.5f}));
    EXPECT_EQ(one.StreamTable[0], (std::array<float, 3>{}));

    EXPECT_EQ(r.Records[2].DiaRef, 3);
    EXPECT_NEAR(r.Records[2].Lon, 1 + 20.30 / 60, 1e-5);
    EXPECT_EQ(r.Records[2].StreamTable[7], (std::array<float, 3>{}));
    EXPECT_EQ(r.Records[3].DiaRef, 11);
    EXPECT_NEAR(r.Records[3].Lon, -45.0 / 60, 1e-5);

    // The messages keep the order of the file and name the line and the field that failed.
    ASSERT_EQ(r.Skipped.size(), 5);
    EXPECT_TRUE(r.Skipped[0].startsWith(QStringLiteral("Line 6: the standard port \"9999\"")));
    EXPECT_TRUE(r.Skipped[1].startsWith(QStringLiteral("Line 7: the HW -6 cell \"123456\"")));
    EXPECT_EQ(r.Skipped[2], QStringLiteral("Line 8: fewer than 17 fields"));
    EXPECT_EQ(r.Skipped[3], QStringLiteral("Line 9: fewer than 17 fields"));
    EXPECT_TRUE(r.Skipped[4].startsWith(QStringLiteral("Line 10: the latitude")));

    // A file of its header alone gives no diamond.
    EXPECT_EQ(ImportDiamondsFromText(kHeader, 48, 52, -10, 2).Records.size(), 1);
}

TEST(TabImportFile, WritesTheWholeFileIntoUkhoDiamonds)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    const QString tab = dir.filePath(QStringLiteral("source.v2/Channel.tab"));
    WriteBytes(tab, kHeader + TabLine("501234", "-12030", "0065") + TabLine("501500", "-12030", "0065"));
    auto r = ImportDiamonds(tab, dir.path(), QStringLiteral("EnglishChannel"), 48, 51.248, -10.5, 2.0);
    ASSERT_TRUE(r);
    const QString out = dir.filePath(QStringLiteral("UKHO_Diamonds/EnglishChannel.l25"));
    EXPECT_EQ(r->OutputPath, out);
    // Each kept diamond becomes one 196-byte record, so two lines give 392 bytes.
    EXPECT_EQ(QFileInfo(out).size(), 2 * 196);
    EXPECT_TRUE(messages.texts().isEmpty());

    // Importing again replaces the file: no stale records stay behind.
    WriteBytes(tab, kHeader + TabLine("501234", "-12030", "0065") + TabLine("501500", "-12030", "7777"));
    r = ImportDiamonds(tab, dir.path(), QStringLiteral("EnglishChannel"), 48, 51.248, -10.5, 2.0);
    ASSERT_TRUE(r);
    // Port 7777 is unknown, so one record remains and a single message lists the refused line.
    EXPECT_EQ(QFileInfo(out).size(), 196);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("These lines of ")));
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("Line 2: the standard port \"7777\"")));

    messages.clear();
    // An area name that climbs out of the folder and a missing tab file are both refused, each
    // with one message.
    EXPECT_FALSE(ImportDiamonds(tab, dir.path(), QStringLiteral("../../etc/x"), 48, 52, -10, 2));
    EXPECT_FALSE(ImportDiamonds(dir.filePath(QStringLiteral("none.tab")), dir.path(), QStringLiteral("X"), 48, 52, -10, 2));
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].startsWith(QStringLiteral("The tab file ")));
}

} // namespace
