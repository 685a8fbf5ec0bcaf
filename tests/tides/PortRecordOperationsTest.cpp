/*
 * Tests the operations that rewrite an area file of fixed-size harmonic-constants records:
 * deleting, inserting, appending and amending a record, listing the port names, and moving a kept
 * record number along with its port. Each test writes ports into a fresh temporary folder, runs
 * one operation, and compares the file's names, port numbers and bytes with the expected ones.
 * Delete and insert go through a work file, which afterwards holds the same bytes as the area
 * file. A rewrite that fails or is refused must leave the area file exactly as it was.
 */
#include "tides/PortRecordOperations.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

class PortRecordOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Area and work paths both lie in the tide folder, so it must exist before any test writes
        // there; an ASSERT in SetUp ends the test on failure.
        ASSERT_TRUE(QDir().mkpath(TideFolder(dir.path())));
        area = AreaFilePath(dir.path(), QStringLiteral("Area.hc"));
        work = WorkFilePath(dir.path());
    }

    // An area file of ports "P1" .. "Pn" with port numbers "1" .. "n".
    void writePorts(int n)
    {
        QList<HarmonicConstantsRecord> ports;
        for (int i = 1; i <= n; ++i)
            ports.append(test::NamedPort(QStringLiteral("P%1").arg(i), QString::number(i)));
        // The file is truncated and rewritten on each call, so every loop case below starts from
        // exactly n ports.
        ASSERT_TRUE(test::WriteHarmonicFile(area, ports));
    }

    QStringList portNumbers() const
    {
        QStringList numbers;
        const auto records = ReadHarmonicFile(area);
        for (const HarmonicConstantsRecord &r : *records)
            numbers.append(r.PortNumber.text());
        return numbers;
    }

    QTemporaryDir dir;
    QString area;
    QString work;
};

TEST_F(PortRecordOperations, DeleteMovesTheRestUp)
{
    const struct {
        int n;
        int k;
        QStringList left;
    } cases[] = {{1, 1, {}}, {3, 3, {"P1", "P2"}}, {4, 2, {"P1", "P3", "P4"}}, {4, 1, {"P2", "P3", "P4"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << " of " << c.n);
        writePorts(c.n);
        QString error;
        ASSERT_TRUE(DeletePortRecord(area, work, c.k, &error)) << error.toStdString();
        EXPECT_EQ(test::PortNamesIn(area), c.left);
        QStringList numbers = c.left;
        // Port Pi has number "i", so stripping "P" from the names left gives the expected numbers;
        // for {4, 2} these are "1", "3" and "4".
        numbers.replaceInStrings(QStringLiteral("P"), QString());
        EXPECT_EQ(portNumbers(), numbers); // port numbers are never renumbered
        EXPECT_EQ(test::ReadBytes(work), test::ReadBytes(area));
        // Each record takes 197 bytes, so three ports left make a 591-byte file and no ports left
        // make an empty one.
        EXPECT_EQ(QFileInfo(area).size(), 197 * c.left.size());
    }
}

TEST_F(PortRecordOperations, InsertPutsTheNewPortBeforeTheSelectedOne)
{
    const HarmonicConstantsRecord added = test::NamedPort(QStringLiteral("New"), QStringLiteral("N"));
    const struct {
        int k;
        QStringList ports;
    } cases[] = {{1, {"New", "P1", "P2", "P3"}}, {2, {"P1", "New", "P2", "P3"}}, {3, {"P1", "P2", "New", "P3"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.k);
        writePorts(3);
        // The work file is removed first, so its check shows the insert itself wrote it rather
        // than an earlier case.
        QFile::remove(work);
        ASSERT_TRUE(InsertPortRecord(area, work, c.k, added));
        EXPECT_EQ(test::PortNamesIn(area), c.ports);
        EXPECT_EQ(test::ReadBytes(work), test::ReadBytes(area));
        EXPECT_EQ(ReadHarmonicRecord(area, c.k), added);
    }
}

TEST_F(PortRecordOperations, AppendAndAmendWriteOneRecord)
{
    const HarmonicConstantsRecord added = test::NamedPort(QStringLiteral("New"));
    // Appending to a missing, then an empty file writes record 1.
    ASSERT_TRUE(AppendPortRecord(area, added));
    EXPECT_EQ(test::ReadBytes(area), added.ToBytes());
    test::WriteBytes(area, QByteArray());
    ASSERT_TRUE(AppendPortRecord(area, added));
    EXPECT_EQ(test::ReadBytes(area), added.ToBytes());

    // A short trailing fragment is not a record: the new one takes its place.
    writePorts(2);
    const QByteArray two = test::ReadBytes(area);
    // A 50-byte tail is shorter than one 197-byte record, so the file holds two whole records and
    // a fragment that the append overwrites.
    test::WriteBytes(area, two + QByteArray(50, 'x'));
    ASSERT_TRUE(AppendPortRecord(area, added));
    EXPECT_EQ(test::ReadBytes(area), two + added.ToBytes());

    // Amending changes record k alone.
    const HarmonicConstantsRecord changed = test::NamedPort(QStringLiteral("Changed"));
    ASSERT_TRUE(AmendPortRecord(area, 2, changed));
    // Record 1 is unchanged, record 2 is replaced by the changed port, and record 3 (the one
    // appended above) is untouched.
    EXPECT_EQ(test::ReadBytes(area), two.left(197) + changed.ToBytes() + added.ToBytes());
}

TEST_F(PortRecordOperations, TheFillsShowEveryRecordInOrder)
{
    writePorts(2);
    // The leading spaces are trimmed in the name fill but kept in the numbered fill below.
    HarmonicConstantsRecord dover = test::NamedPort(QStringLiteral("  Dover"));
    ASSERT_TRUE(AppendPortRecord(area, dover));
    EXPECT_EQ(*PortNameFill(area), (QStringList{"P1", "P2", "Dover"}));
    const QStringList numbered = *NumberedPortFill(area);
    ASSERT_EQ(numbered.size(), 3);
    // Each numbered entry is the record number, two spaces, then the untrimmed name, padded to 34
    // characters. So "1  P1" gets 29 spaces, and "3" plus "  " plus "  Dover" gets 24.
    EXPECT_EQ(numbered[0], QStringLiteral("1  P1") + QString(29, u' '));
    EXPECT_EQ(numbered[2], QStringLiteral("3    Dover") + QString(24, u' '));
    test::WriteBytes(area, QByteArray());
    // An empty file gives an empty list, not a failure.
    EXPECT_TRUE(PortNameFill(area)->isEmpty());
}

TEST_F(PortRecordOperations, AFailedRewriteKeepsTheAreaFile)
{
    writePorts(3);
    const QByteArray before = test::ReadBytes(area);
    // A work file that cannot be written: a folder of that name.
    ASSERT_TRUE(QDir().mkpath(work));
    QString error;
    EXPECT_FALSE(DeletePortRecord(area, work, 2, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(InsertPortRecord(area, work, 2, test::NamedPort(QStringLiteral("New"))));
    // Neither failed rewrite has touched the area file.
    EXPECT_EQ(test::ReadBytes(area), before);
    // A record that does not exist is refused.
    QDir(work).removeRecursively();
    // With three records, 4 is past the end and 0 comes before record 1, so both are refused.
    EXPECT_FALSE(DeletePortRecord(area, work, 4));
    EXPECT_FALSE(InsertPortRecord(area, work, 0, test::NamedPort(QStringLiteral("New"))));
    EXPECT_EQ(test::ReadBytes(area), before);
    // A missing area file is not created by a delete.
    EXPECT_FALSE(DeletePortRecord(area + QStringLiteral("x"), work, 1));
    EXPECT_FALSE(QFile::exists(area + QStringLiteral("x")));
}

TEST_F(PortRecordOperations, TheWorkFileItselfSurvivesItsOwnRewrite)
{
    QList<HarmonicConstantsRecord> ports{test::NamedPort(QStringLiteral("A")), test::NamedPort(QStringLiteral("B")),
                                         test::NamedPort(QStringLiteral("C"))};
    ASSERT_TRUE(test::WriteHarmonicFile(work, ports));
    // Using the same path for area and work file still gives the right records for both delete and
    // insert.
    ASSERT_TRUE(DeletePortRecord(work, work, 2));
    EXPECT_EQ(test::PortNamesIn(work), (QStringList{"A", "C"}));
    ASSERT_TRUE(InsertPortRecord(work, work, 1, test::NamedPort(QStringLiteral("Z"))));
    EXPECT_EQ(test::PortNamesIn(work), (QStringList{"Z", "A", "C"}));
}

TEST(PortRecordNumbers, AKeptRecordNumberFollowsItsPort)
{
    const struct {
        int16_t record;
        int k;
        int16_t afterInsert;
        int16_t afterDelete;
    } cases[] = {{5, 3, 6, 4}, {5, 5, 6, 0}, {5, 6, 5, 5}, {1, 1, 2, 0}, {76, 2, 77, 75}, {INT16_MAX, 1, INT16_MAX, INT16_MAX - 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(RecordNumberAfterInsert(c.record, c.k), c.afterInsert) << c.record << " " << c.k;
        EXPECT_EQ(RecordNumberAfterDelete(c.record, c.k), c.afterDelete) << c.record << " " << c.k;
    }
}

} // namespace
} // namespace velmora
