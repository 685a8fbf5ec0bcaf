/*
 * Exercises the diamond editing calls against real files in a temporary folder: adding, amending
 * and deleting records, opening a missing file, turning a record into edit-box texts and back, and
 * exporting records to CSV. Files are written with WriteDiamondFile and read back with
 * ReadDiamondFile. The list that ReadDiamondFile returns starts with a blank entry 0 that takes no
 * bytes in the file, so record numbers given to the editing calls count from 1. ScriptedMessages
 * collects the texts shown by the code under test, and the export tests compare them word for
 * word.
 */
#include "streams/DiamondEditing.h"

#include "StreamFixtures.h"
#include "TestSupport.h"
#include "streams/DiamondFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

class DiamondFileEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary folder, so every test starts from the same three-record
        // file.
        path = dir.filePath(QStringLiteral("Area.l25"));
        for (int k = 1; k <= 3; ++k)
            diamonds << MakeDiamond(1000, float(k), 1, 4, 2, 50 + k / 10.0f, -1, DistinctRows());
        // Entry 0 is the placeholder; only the three real records reach the file, 3 × 196 bytes.
        ASSERT_TRUE(WriteDiamondFile(path, QList<Diamond>{Diamond{}} + diamonds));
    }
    // Drops the placeholder entry so comparisons see only the stored records.
    QList<Diamond> records() const { return ReadDiamondFile(path)->Records.mid(1); }

    QTemporaryDir dir;
    QString path;
    QList<Diamond> diamonds;
    ScriptedMessages messages;
};

TEST_F(DiamondFileEdits, AddChangeAndDelete)
{
    const Diamond extra = MakeDiamond(2000, 9, 1, 4, 2, 51, -2, UniformRows(45, 1, 0.5f));
    // Adding appends the new record after the last one.
    ASSERT_TRUE(AddDiamond(path, extra));
    EXPECT_EQ(records(), diamonds + QList<Diamond>{extra});

    // Record numbers count from 1, so 2 replaces the second stored record, which records()[1]
    // reads back.
    ASSERT_TRUE(AmendDiamond(path, 2, extra));
    EXPECT_EQ(records()[1], extra);
    QString error;
    // Number 0 is the placeholder and stands for no selection; the call fails and fills the
    // optional error text instead of changing the file.
    EXPECT_FALSE(AmendDiamond(path, 0, extra, &error));
    EXPECT_EQ(error, QStringLiteral("No entry of the list is selected."));

    // The second of four goes; the others keep their order.
    ASSERT_TRUE(DeleteDiamond(path, 2));
    EXPECT_EQ(records(), (QList<Diamond>{diamonds[0], diamonds[2], extra}));
    // Each record is 49 four-byte floats, 196 bytes; three remain after the delete, and the
    // placeholder never reaches the disk.
    EXPECT_EQ(QFileInfo(path).size(), 3 * 196);
    // Adding to a missing file makes it.
    ASSERT_TRUE(AddDiamond(dir.filePath(QStringLiteral("New.l25")), extra));
    // One record of 196 bytes: the new file holds only the added diamond.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("New.l25"))).size(), 196);
}

TEST_F(DiamondFileEdits, AMissingFileOpensEmptyAndIsMade)
{
    const QString fresh = dir.filePath(QStringLiteral("Fresh.l25"));
    // Opening a missing file still succeeds; it returns just the placeholder entry and creates the
    // file on disk.
    const auto opened = OpenDiamondFile(fresh);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), 1);
    EXPECT_TRUE(QFile::exists(fresh));
    // Worked example of the list text: chart 1234 and reference 5 joined by a dash, latitude
    // 50.4235 as 50° and 0.4235 × 60 = 25.41 minutes, longitude −1.30183 as three-digit degrees
    // 001 and 0.30183 × 60 = 18.11 minutes, with W for the negative sign.
    EXPECT_EQ(DiamondListEntry(MakeDiamond(1234, 5, 1, 4, 2, 50.4235f, -1.30183f, DistinctRows())),
              QStringLiteral("1234-5: \t50.25.41N,001.18.11W"));
}

TEST(DiamondBoxesTest, ABoxedDiamondReadsBackAndBadBoxesAreNamed)
{
    const Diamond d = MakeDiamond(2045, 7, 9, 3.9f, 1.9f, 50.4235f, -1.30183f, DistinctRows());
    // BoxesOf writes directions with three digits and rates with two decimals.
    const DiamondBoxes boxes = BoxesOf(d);
    EXPECT_EQ(boxes.Direction[0], QStringLiteral("010"));
    EXPECT_EQ(boxes.SpringRate[0], QStringLiteral("0.40"));
    const BuiltDiamond built = BuildDiamond(boxes);
    ASSERT_TRUE(built.Record);
    EXPECT_EQ(built.Record->chartNumber, 2045);
    EXPECT_EQ(built.Record->RefPort, 9);
    // Positions in the boxes keep minutes to two decimals, so the round trip may move the latitude
    // by a hundredth of a minute, 1/6000 of a degree.
    EXPECT_NEAR(built.Record->lat, d.lat, 1.0 / 6000);
    EXPECT_EQ(built.Record->StreamTable[13], d.StreamTable[13]);
    // The boxes have no slot 0, so the rebuilt record keeps that slot zero.
    EXPECT_EQ(built.Record->StreamTable[0], (std::array<float, 3>{}));

    struct Case {
        const char *name;
        std::function<void(DiamondBoxes &)> change;
        const char *message;
    };
    // Each case spoils one copy of the good boxes. A bad box leaves Record empty and puts the
    // reason in Message. When several faults are named, "Nothing saved" closes the message once.
    const Case cases[] = {
        {"design texts in the ranges", [](DiamondBoxes &b) { b.SpringRange = QStringLiteral("Spring Range"); },
         "Refport spring or Neap range not set. Nothing saved"},
        {"a neap range of 0", [](DiamondBoxes &b) { b.NeapRange = QStringLiteral("0"); },
         "Refport spring or Neap range not set. Nothing saved"},
        {"a latitude that is no position", [](DiamondBoxes &b) { b.Lat = QStringLiteral("txtLat"); },
         "Latitude is not a position such as 50.25.41N: txtLat\nNothing saved"},
        {"a direction beyond 360 and a negative rate",
         [](DiamondBoxes &b) {
             b.Direction[7] = QStringLiteral("400");
             b.NeapRate[0] = QStringLiteral("-0.5");
         },
         "Neap rate HW -6 must not be negative: -0.5\nDirection HW +1 must lie from 0 to 360: 400\nNothing saved"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one case's change out of the next.
        DiamondBoxes b = boxes;
        c.change(b);
        const BuiltDiamond bad = BuildDiamond(b);
        EXPECT_FALSE(bad.Record);
        EXPECT_EQ(bad.Message, QString::fromUtf8(c.message));
    }
    // A rate typed with its unit reads as its number; an empty box as 0.
    DiamondBoxes typed = boxes;
    // Box index 3 is slot 4 of StreamTable, because the boxes start at HW −6, which is slot 1.
    typed.SpringRate[3] = QStringLiteral("12.5kn");
    typed.NeapRate[3] = QString();
    const BuiltDiamond read = BuildDiamond(typed);
    ASSERT_TRUE(read.Record);
    EXPECT_FLOAT_EQ(read.Record->StreamTable[4][Diamond::kSpringRate], 12.5f);
    EXPECT_EQ(read.Record->StreamTable[4][Diamond::kNeapRate], 0);
}

TEST(DiamondCsvExportTest, RowsBetween25And80North)
{
    // Entry 0 is the placeholder and is never exported. Only records strictly between 25 and 80
    // degrees north become rows, numbered from 1 in export order.
    QList<Diamond> records{Diamond{}};
    DiamondRows rows = UniformRows(245, 1.26f, 0.5f);
    records << MakeDiamond(5, 1, 1, 4, 2, 25.0f, -1, rows)     // on the bound: left out
            << MakeDiamond(5, 2, 1, 4, 2, 25.0001f, -1, rows)  // exported, id 1
            << MakeDiamond(12345, 3, 8, 4, 2, 50, -1, rows)    // Southampton: exported like the rest
            << MakeDiamond(7, 4, 9, 4, 2, 80.0f, -1, rows);    // on the bound: left out
    QList<int> missing;
    // missing gathers the reference port numbers the export could not match; here just port 1.
    const QString text = DiamondsCsvText(records, &missing);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The lines are the header, two rows and the empty text after the final CRLF.
    ASSERT_EQ(lines.size(), 4);
    const QStringList header = lines[0].split(u',');
    // Forty-seven columns: eight fixed fields, then direction, spring rate and neap rate for each
    // of 13 slots from HW −6 to HW +6, so dir0 starts at 8 + 6 × 3 = 26.
    ASSERT_EQ(header.size(), 47);
    EXPECT_EQ(header.mid(0, 11), (QStringList{"id", "chartNumber", "diaRef", "lat", "lon", "refPort", "npRange", "spRange",
                                              "dirM6", "spM6", "npM6"}));
    EXPECT_EQ(header.mid(26, 3), (QStringList{"dir0", "sp0", "np0"}));
    EXPECT_EQ(header.last(), QStringLiteral("npP6"));
    const QStringList first = lines[1].split(u',');
    ASSERT_EQ(first.size(), 47);
    // Chart numbers are padded to four digits, and direction and rates keep one decimal, so 1.26
    // becomes 1.3. The neap range comes before the spring range.
    EXPECT_EQ(first.mid(0, 11), (QStringList{"1", "0005", "2", "25.0001", "-1", "1", "2", "4", "245.0", "1.3", "0.5"}));
    const QStringList second = lines[2].split(u',');
    EXPECT_EQ(second.mid(0, 3), (QStringList{"2", "12345", "3"}));
    EXPECT_EQ(second[5], QStringLiteral("8"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(missing, QList<int>{1});
}

TEST(DiamondCsvExportTest, TheWholeExportWithItsMessages)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    const QString source = dir.filePath(QStringLiteral("TS/Area.l25"));
    QDir().mkpath(dir.filePath(QStringLiteral("TS")));
    QList<Diamond> records{Diamond{}};
    for (int port : {1, 1, 3, 9})
        records << MakeDiamond(9999, 1, float(port), 4, 2, 50, -1, DistinctRows());
    ASSERT_TRUE(WriteDiamondFile(source, records));

    // With no source file chosen, the export is refused with a prompt.
    EXPECT_FALSE(ExportDiamondsToCsv(dir.path(), QString(), QStringLiteral("Area")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Select a file")});
    messages.clear();
    // A target name with a folder part is refused, and no CSV file appears.
    EXPECT_FALSE(ExportDiamondsToCsv(dir.path(), source, QStringLiteral("../Area")));
    EXPECT_EQ(messages.texts(), QStringList{BareFileNameMessage()});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Area.csv"))));
    messages.clear();

    // The "CSV" folder is made; the missing numbers are named once for the export.
    ASSERT_TRUE(ExportDiamondsToCsv(dir.path(), source, QStringLiteral("EnglishChannelUKHO ")));
    const QString csv = dir.filePath(QStringLiteral("CSV/EnglishChannelUKHO.csv"));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Port number 1, 3 not found"),
                                             QStringLiteral("Exported to \n") + csv}));
    // A header plus four rows, each ending in CRLF.
    EXPECT_EQ(ReadBytes(csv).count("\r\n"), 5);
}

TEST(DiamondCsvExportTest, ADiamondFileThatCannotBeReadLeavesTheCsvFileAsItWas)
{
    QTemporaryDir dir;
    ScriptedMessages messages;
    // A folder in the diamond file's place cannot be read.
    const QString source = dir.filePath(QStringLiteral("TS/Area.l25"));
    ASSERT_TRUE(QDir().mkpath(source));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("CSV"))));
    const QString csv = dir.filePath(QStringLiteral("CSV/Area.csv"));
    // Earlier content that must survive the failed export byte for byte.
    const QByteArray before = "id,chartNumber\r\n1,0005\r\n";
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }

    // The failed read yields a single message and leaves the existing CSV bytes untouched.
    EXPECT_FALSE(ExportDiamondsToCsv(dir.path(), source, QStringLiteral("Area")));
    EXPECT_EQ(ReadBytes(csv), before);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("LoadAreaDiamondsError ")));
    EXPECT_TRUE(messages.texts()[0].endsWith(QStringLiteral("\nNothing was exported.")));
}

} // namespace
