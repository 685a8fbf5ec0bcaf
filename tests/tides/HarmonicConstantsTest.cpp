#include "settings/ConfigurationRecord.h"
#include "tides/HarmonicConstants.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(HarmonicConstantsRecord, FieldsLandAtTheirOffsets)
{
    struct Place {
        const char *name;
        int offset;
        int size;
        void (*mark)(HarmonicConstantsRecord &);
    };
    const Place places[] = {
        {"PortNumber", 0, 5, [](HarmonicConstantsRecord &r) { r.PortNumber.setText(u"XXXXX"); }},
        {"PortName", 5, 31, [](HarmonicConstantsRecord &r) { r.PortName.setText(QString(31, u'X')); }},
        {"UserDepth", 36, 4, [](HarmonicConstantsRecord &r) { r.UserDepth = -1.5e-7f; }},
        {"Latitude", 40, 4, [](HarmonicConstantsRecord &r) { r.Latitude = -1.5e-7f; }},
        {"Longitude", 44, 4, [](HarmonicConstantsRecord &r) { r.Longitude = -1.5e-7f; }},
        {"ZoneLetter", 48, 1, [](HarmonicConstantsRecord &r) { r.ZoneLetter.setText(u"X"); }},
        {"Z0", 49, 4, [](HarmonicConstantsRecord &r) { r.Z0 = -1.5e-7f; }},
        {"M2g", 53, 4, [](HarmonicConstantsRecord &r) { r.M2g = -1.5e-7f; }},
        {"M2H", 57, 4, [](HarmonicConstantsRecord &r) { r.M2H = -1.5e-7f; }},
        {"S2g", 61, 4, [](HarmonicConstantsRecord &r) { r.S2g = -1.5e-7f; }},
        {"S2H", 65, 4, [](HarmonicConstantsRecord &r) { r.S2H = -1.5e-7f; }},
        {"K1g", 69, 4, [](HarmonicConstantsRecord &r) { r.K1g = -1.5e-7f; }},
        {"K1H", 73, 4, [](HarmonicConstantsRecord &r) { r.K1H = -1.5e-7f; }},
        {"O1g", 77, 4, [](HarmonicConstantsRecord &r) { r.O1g = -1.5e-7f; }},
        {"O1H", 81, 4, [](HarmonicConstantsRecord &r) { r.O1H = -1.5e-7f; }},
        {"f4", 85, 4, [](HarmonicConstantsRecord &r) { r.f4 = -1.5e-7f; }},
        {"F4", 89, 4, [](HarmonicConstantsRecord &r) { r.F4 = -1.5e-7f; }},
        {"f6", 93, 4, [](HarmonicConstantsRecord &r) { r.f6 = -1.5e-7f; }},
        {"F6", 97, 4, [](HarmonicConstantsRecord &r) { r.F6 = -1.5e-7f; }},
        {"DeltaZ0", 101, 48, [](HarmonicConstantsRecord &r) { r.DeltaZ0.fill(-1.5e-7f); }},
        {"MonthlyM2H", 149, 48, [](HarmonicConstantsRecord &r) { r.MonthlyM2H.fill(-1.5e-7f); }},
    };
    const QByteArray blank = HarmonicConstantsRecord{}.ToBytes();
    ASSERT_EQ(blank, QByteArray(36, ' ') + QByteArray(12, '\0') + " " + QByteArray(148, '\0'));
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        HarmonicConstantsRecord r;
        p.mark(r);
        const QByteArray bytes = r.ToBytes();
        ASSERT_EQ(bytes.size(), HarmonicConstantsRecord::RecordSize);
        for (int i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(bytes[i] != blank[i], i >= p.offset && i < p.offset + p.size) << "byte " << i;
        EXPECT_EQ(HarmonicConstantsRecord::FromBytes(bytes), r);
    }
    // Little-endian singles: 2.6 is 0x40266666, January's DeltaZ0 -0.25 is 0xBE800000.
    HarmonicConstantsRecord r;
    r.Z0 = 2.6f;
    r.DeltaZ0[0] = -0.25f;
    r.MonthlyM2H[11] = 1.0f;
    const QByteArray bytes = r.ToBytes();
    EXPECT_EQ(bytes.mid(49, 4), QByteArray::fromHex("66662640"));
    EXPECT_EQ(bytes.mid(101, 4), QByteArray::fromHex("000080be"));
    EXPECT_EQ(bytes.mid(193, 4), QByteArray::fromHex("0000803f"));
}

TEST(HarmonicConstantsRecord, AnyStoredRecordReadsBackByteForByte)
{
    QRandomGenerator random(7);
    for (int n = 0; n < 50; ++n) {
        QByteArray bytes(HarmonicConstantsRecord::RecordSize, '\0');
        for (char &b : bytes)
            b = char(random.bounded(256));
        EXPECT_EQ(HarmonicConstantsRecord::FromBytes(bytes).ToBytes(), bytes);
    }
}

TEST(HarmonicConstantsRecord, RecordCountRoundsTheFileLength)
{
    const struct {
        qint64 length;
        qint64 count;
    } cases[] = {{0, 0}, {98, 0}, {99, 1}, {197, 1}, {197 + 98, 1}, {197 + 99, 2}, {197 * 40, 40}};
    for (const auto &c : cases)
        EXPECT_EQ(HarmonicRecordCount(c.length), c.count) << c.length;
}

TEST(ZoneLetters, HoursAndLettersBothWays)
{
    const struct {
        double hours;
        const char *letter;
    } stored[] = {{11, "A"}, {10, "B"}, {3, "I"}, {1, "K"}, {0, "L"}, {-1, "M"}, {-7, "S"}, {-11, "W"},
                  {5.5, "L"}, {12, "L"}, {-12, "L"}, {1.5, "L"}, {-0.25, "L"}};
    for (const auto &c : stored)
        EXPECT_EQ(ZoneLetterForHours(c.hours), QString::fromLatin1(c.letter)) << c.hours;

    const struct {
        const char16_t *letter;
        int hours;
    } shown[] = {{u"A", 11}, {u"I", 3}, {u"L", 0}, {u"W", -11}, {u"s", -7}, {u"a", 11},
                 {u"X", 0},  {u" ", 0}, {u"", 0},  {u"@", 0},   {u"1", 0}};
    for (const auto &c : shown)
        EXPECT_EQ(HoursForZoneLetter(QStringView(c.letter)), c.hours) << QString::fromUtf16(c.letter).toStdString();
}

class LoadPortsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(TideFolder(dir.path())));
        ports = {PortListEntry{}, PortListEntry{}, PortListEntry{}}; // stale entries
    }

    QTemporaryDir dir;
    ConfigurationRecord config;
    QList<PortListEntry> ports;
    test::ScriptedMessages messages;
};

TEST_F(LoadPortsFileTest, ListsEveryRecordFromEntryOne)
{
    QByteArray bytes = test::HarmonicFileBytes(
        {test::NamedPort(QStringLiteral("Dover"), QStringLiteral("89"), 51.1167f),
         test::NamedPort(QString(31, u'N'), QString(), -33.5f)});
    const struct {
        int fragment;
        int entries;
    } cases[] = {{0, 3}, {98, 3}, {99, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fragment);
        test::WriteBytes(AreaFilePath(dir.path(), QStringLiteral("Area.hc")), bytes + QByteArray(c.fragment, 'x'));
        config.TidePortsFileName.setText(u"  Area.hc ");
        LoadPortsFile(dir.path(), config, ports);
        ASSERT_EQ(ports.size(), c.entries);
        EXPECT_EQ(config.TidePortsFileName.text(), QStringLiteral("Area.hc"));
        EXPECT_EQ(config.TidePortsFileName.bytes().first(8), QByteArrayView("Area.hc "));
        EXPECT_TRUE(ports[0].PortName.isEmpty());
        EXPECT_EQ(ports[1].PortName, QStringLiteral("Dover") + QString(30, u' '));
        EXPECT_EQ(ports[1].Latitude, 51.1167f);
        EXPECT_EQ(ports[1].Longitude, -1.5f);
        EXPECT_TRUE(ports[1].PortNumber.isEmpty());
        EXPECT_TRUE(ports[1].ZoneLetter.isEmpty());
        EXPECT_EQ(ports[2].PortName, QString(31, u'N') + QString(4, u' '));
        EXPECT_EQ(ports[2].Latitude, -33.5f);
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(LoadPortsFileTest, AMissingFileIsCreatedEmptyWithoutAMessage)
{
    config.TidePortsFileName.setText(u"New.hc");
    LoadPortsFile(dir.path(), config, ports);
    EXPECT_EQ(ports.size(), 1);
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_TRUE(QFile::exists(AreaFilePath(dir.path(), QStringLiteral("New.hc"))));
    EXPECT_EQ(QFileInfo(AreaFilePath(dir.path(), QStringLiteral("New.hc"))).size(), 0);

    LoadPortsFile(dir.path(), config, ports); // the empty file
    EXPECT_EQ(ports.size(), 1);
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(LoadPortsFileTest, AFileThatCannotBeOpenedIsReported)
{
    config.TidePortsFileName.setText(u"UK.hc");
    LoadPortsFile(dir.path() + QStringLiteral("/no such folder"), config, ports);
    EXPECT_EQ(ports.size(), 1);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("LoadPortsFile\n")));
    EXPECT_GT(messages.texts()[0].size(), 14); // the reason follows
}

} // namespace
} // namespace velmora
