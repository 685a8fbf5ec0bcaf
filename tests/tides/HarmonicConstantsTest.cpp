/*
 * Tests the harmonic constants record and the loading of a port list from an area file. The record
 * tests pin each field's byte offset and the little-endian float encoding, and check that any
 * 197-byte record reads back byte for byte and that a file length gives the right record count.
 * LoadPortsFileTest gives each case a temporary folder holding a tide folder, plus a stale port
 * list. LoadPortsFile must then rebuild that list from entry one, trim the configured name, read
 * names in any script or in the code page, stay inside the tide folder, and report damaged or
 * short records through the captured messages. The last tests bound every number in a record and
 * check that corrupted files never yield a silent port or heights that are not finite.
 */
#include "records/ConfigurationRecord.h"
#include "tides/HarmonicConstants.h"
#include "tides/PortRecordOperations.h"
#include "tides/TideHtPrediction.h"

#include "TestSupport.h"
#include "TideFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace velmora {
namespace {

TEST(HarmonicConstantsRecord, FieldsLandAtTheirOffsets)
{
    // Gives one field's byte offset and length in the serialized record, with a function that sets
    // the field to a value that differs from the blank record.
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
    // A blank record is 36 spaces for the space-padded port number and name, 12 zero bytes for
    // UserDepth, Latitude and Longitude, a space for ZoneLetter, and then 148 zero bytes. That
    // makes 197 bytes in total.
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
        // Parsing the bytes again must give an equal record, so each field also survives the round
        // trip.
        EXPECT_EQ(HarmonicConstantsRecord::FromBytes(bytes), r);
    }
    // Little-endian singles: 2.6 is 0x40266666, January's DeltaZ0 -0.25 is 0xBE800000.
    HarmonicConstantsRecord r;
    r.Z0 = 2.6f;
    r.DeltaZ0[0] = -0.25f;
    // MonthlyM2H[11] sits at 149 + 11 * 4 = 193. 1.0f is 0x3F800000, which is stored as 00 00 80
    // 3F.
    r.MonthlyM2H[11] = 1.0f;
    const QByteArray bytes = r.ToBytes();
    EXPECT_EQ(bytes.mid(49, 4), QByteArray::fromHex("66662640"));
    EXPECT_EQ(bytes.mid(101, 4), QByteArray::fromHex("000080be"));
    EXPECT_EQ(bytes.mid(193, 4), QByteArray::fromHex("0000803f"));
}

TEST(HarmonicConstantsRecord, AnyStoredRecordReadsBackByteForByte)
{
    // The fixed seed makes these 50 records reproducible. Arbitrary bit patterns in the text and
    // float fields must come back unchanged.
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
        // The three stale entries show that LoadPortsFile replaces the list instead of appending
        // to it.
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
    const QString path = AreaFilePath(dir.path(), QStringLiteral("Area.hc"));
    // A fragment under 99 bytes is no record; one of 99 or more counts as a record, but one cut
    // short, so it gives no port.
    const struct {
        int fragment;
        int entries;
        QString said;
    } cases[] = {
        {0, 3, QString()},
        {98, 3, "LoadPortsFile\nThe last 98 bytes of " + path + " are too short to be a port record and are left out."},
        {99, 4, "LoadPortsFile\nPort record 3 of " + path + " is damaged"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fragment);
        messages.clear();
        // Each case writes the two sound records followed by a fragment of 0, 98 or 99 zero bytes.
        test::WriteBytes(path, bytes + QByteArray(c.fragment, '\0'));
        // The padded name is trimmed in the configuration text, while its stored bytes stay
        // space-padded, as the check on the first eight bytes shows.
        config.TidePortsFileName.setText(u"  Area.hc ");
        LoadPortsFile(dir.path(), config, ports);
        ASSERT_EQ(ports.size(), c.entries);
        EXPECT_EQ(config.TidePortsFileName.text(), QStringLiteral("Area.hc"));
        EXPECT_EQ(config.TidePortsFileName.bytes().first(8), QByteArrayView("Area.hc "));
        // Entry 0 stays blank and the ports start at index 1, so record n becomes entry n.
        EXPECT_TRUE(ports[0].PortName.isEmpty());
        // Names in the list are padded to 35 characters: "Dover" gets 30 spaces and the
        // 31-character name gets 4.
        EXPECT_EQ(ports[1].PortName, QStringLiteral("Dover") + QString(30, u' '));
        EXPECT_EQ(ports[1].Latitude, 51.1167f);
        // The longitude is not passed here, so -1.5 comes from NamedPort.
        EXPECT_EQ(ports[1].Longitude, -1.5f);
        // The list leaves the port number and zone letter empty, even though Dover's record
        // carries the number "89".
        EXPECT_TRUE(ports[1].PortNumber.isEmpty());
        EXPECT_TRUE(ports[1].ZoneLetter.isEmpty());
        EXPECT_EQ(ports[2].PortName, QString(31, u'N') + QString(4, u' '));
        EXPECT_EQ(ports[2].Latitude, -33.5f);
        if (c.entries == 4) {
            EXPECT_TRUE(ports[3].PortName.isEmpty());
        }
        EXPECT_EQ(messages.texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
    }
    // Each fault is named once a run, however often the file is listed again.
    messages.clear();
    // The file still ends with the 99-byte fragment from the last case, yet no second message
    // appears.
    LoadPortsFile(dir.path(), config, ports);
    EXPECT_TRUE(messages.messages().isEmpty());
}

// Port names in any script come back as written from the record, the port list and the
// editor's numbered list, each of which reads the name's bytes. A name outside the code page
// holds 28 bytes after the UTF-8 mark; the five-byte port number holds the code page only.
TEST_F(LoadPortsFileTest, NamesOfEveryScriptReadBackAsWritten)
{
    QStringList names = test::NonLatinNames();
    for (const test::CodePageName &name : test::CodePageNames())
        names << name.text;
    // Fourteen Ж characters take two UTF-8 bytes each, so this name fills exactly the 28 bytes
    // allowed after the mark.
    names << QString(14, QChar(u'Ж'));
    QList<HarmonicConstantsRecord> records;
    for (const QString &name : names)
        records << test::NamedPort(name, QStringLiteral("Nº1"));
    const QString path = AreaFilePath(dir.path(), QStringLiteral("Area.hc"));
    ASSERT_TRUE(test::WriteHarmonicFile(path, records));
    config.TidePortsFileName.setText(u"Area.hc");
    LoadPortsFile(dir.path(), config, ports);
    // The extra entry is the blank entry 0.
    ASSERT_EQ(ports.size(), names.size() + 1);
    const std::optional<QStringList> numbered = NumberedPortFill(path);
    ASSERT_TRUE(numbered);
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const HarmonicConstantsRecord back = HarmonicConstantsRecord::FromBytes(records[i].ToBytes());
        EXPECT_EQ(back.PortName.text(), names[i]);
        EXPECT_EQ(back.PortNumber.text(), QStringLiteral("Nº1"));
        EXPECT_EQ(ports[i + 1].PortName.trimmed(), names[i]);
        // The numbered list is 0-based but numbers the ports from 1, with two spaces before each
        // name.
        EXPECT_EQ(numbered->at(i).trimmed(), QString::number(i + 1) + QStringLiteral("  ") + names[i]);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// An area file in the code page, as every older one is, whose names' bytes also form UTF-8: the
// names and numbers read as the code page in the record, the port list and the editor's lists.
TEST_F(LoadPortsFileTest, CodePageNamesReadAsTheCodePage)
{
    const QList<test::CodePageName> names = test::CodePageNames();
    QByteArray bytes;
    for (const test::CodePageName &name : names) {
        const QByteArray record = test::NamedPort(QStringLiteral("x")).ToBytes();
        // Each record is built by hand: a 5-byte port number whose middle bytes also form valid
        // UTF-8, the code-page name padded to 31 bytes, and the rest of a sound record from offset
        // 36 onwards.
        bytes += QByteArray("N\xC3\xA9 1") + name.bytes.leftJustified(31, ' ') + record.sliced(36);
    }
    const QString path = AreaFilePath(dir.path(), QStringLiteral("Area.hc"));
    test::WriteBytes(path, bytes);
    config.TidePortsFileName.setText(u"Area.hc");
    LoadPortsFile(dir.path(), config, ports);
    ASSERT_EQ(ports.size(), names.size() + 1);
    const std::optional<QStringList> numbered = NumberedPortFill(path);
    const std::optional<QStringList> named = PortNameFill(path);
    ASSERT_TRUE(numbered && named);
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].text.toStdString());
        // Records are numbered from 1, matching the entries of the port list.
        const auto record = ReadHarmonicRecord(path, int(i + 1));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->PortName.text(), names[i].text);
        // The two middle bytes must read as two code-page characters, not as the single character
        // they would form as UTF-8.
        EXPECT_EQ(record->PortNumber.text(), QStringLiteral("NÃ© 1"));
        EXPECT_EQ(ports[i + 1].PortName.trimmed(), names[i].text);
        EXPECT_EQ(numbered->at(i).trimmed(), QString::number(i + 1) + QStringLiteral("  ") + names[i].text);
        EXPECT_EQ(named->at(i).trimmed(), names[i].text);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Every file listed under a folder, for telling that nothing was created.
QStringList FilesBelow(const QString &folder)
{
    QStringList found;
    // Hidden files and subdirectories are included, so any file created anywhere below the root
    // shows up; sorting makes the before and after lists comparable.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    found.sort();
    return found;
}

// Listing the ports only reads: neither a missing file nor a name that leads out of "TS" makes
// a file, and a file out there is never read.
TEST(LoadPortsFileNames, ReadOnlyAndNeverOutsideTheTideFolder)
{
    QTemporaryDir root;
    // The tide folder lies under home, while outside.hc sits at the root beside home and must
    // never be read.
    const QString home = root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(TideFolder(home)));
    ASSERT_TRUE(test::WriteHarmonicFile(root.filePath("outside.hc"), {test::NamedPort(QStringLiteral("Far"))}));
    ASSERT_TRUE(test::WriteHarmonicFile(AreaFilePath(home, "Real.hc"), {test::NamedPort(QStringLiteral("Near"))}));
    const QString bad = QStringLiteral("LoadPortsFile\n52 = Bad file name or number");
    const struct {
        const char *name;
        QString said;
    } cases[] = {
        {"New.hc", "LoadPortsFile\n" + AreaFilePath(home, "New.hc") + ": No such file or directory"},
        {"../../escaped.hc", bad},
        {"../../outside.hc", bad},
        {"../Real.hc", bad},
        {"..", bad},
        {"TS/Real.hc", bad},
        {"..\\..\\outside.hc", bad},
        {"", bad},
    };
    test::ScriptedMessages messages;
    const QStringList before = FilesBelow(root.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ConfigurationRecord config;
        config.TidePortsFileName.setText(QString::fromUtf8(c.name));
        QList<PortListEntry> ports{PortListEntry{}, PortListEntry{}};
        LoadPortsFile(home, config, ports);
        // After any failure the list holds only the blank entry 0.
        EXPECT_EQ(ports.size(), 1);
        EXPECT_EQ(messages.texts(), QStringList{c.said});
        EXPECT_EQ(FilesBelow(root.path()), before);
    }
    // A configured name matches the file whatever its case, as on the systems that wrote it.
    messages.clear();
    ConfigurationRecord config;
    // Only the case differs from Real.hc, and the name still finds that file.
    config.TidePortsFileName.setText(u"real.HC");
    QList<PortListEntry> ports;
    LoadPortsFile(home, config, ports);
    ASSERT_EQ(ports.size(), 2);
    EXPECT_EQ(ports[1].PortName.trimmed(), QStringLiteral("Near"));
    EXPECT_TRUE(messages.messages().isEmpty());
}

// Each number of a record is checked against what a port can have; one number out of bounds,
// or not a number at all, is enough for the record to give no tide.
TEST(HarmonicRecordCheck, EveryNumberMustBePhysical)
{
    using Set = void (*)(HarmonicConstantsRecord &, float);
    // soundAtBound is a value on the accepted bound and damaged is one just past it. For example,
    // latitude -90 is accepted but 90.01 is not, heights may reach ±100, phases ±720, longitude
    // ±360 and UserDepth 11000.
    const struct {
        const char *field;
        Set set;
        float soundAtBound;
        float damaged;
    } cases[] = {
        {"Latitude", [](auto &r, float v) { r.Latitude = v; }, -90, 90.01f},
        {"Longitude", [](auto &r, float v) { r.Longitude = v; }, 360, -360.1f},
        {"Z0", [](auto &r, float v) { r.Z0 = v; }, 100, 100.01f},
        {"M2H", [](auto &r, float v) { r.M2H = v; }, -100, 1e38f},
        {"S2H", [](auto &r, float v) { r.S2H = v; }, 100, -101},
        {"K1H", [](auto &r, float v) { r.K1H = v; }, 100, 101},
        {"O1H", [](auto &r, float v) { r.O1H = v; }, 100, 101},
        {"M2g", [](auto &r, float v) { r.M2g = v; }, 720, 721},
        {"S2g", [](auto &r, float v) { r.S2g = v; }, -720, -721},
        {"K1g", [](auto &r, float v) { r.K1g = v; }, 720, 1e9f},
        {"O1g", [](auto &r, float v) { r.O1g = v; }, 720, 721},
        {"f4", [](auto &r, float v) { r.f4 = v; }, 720, 721},
        {"f6", [](auto &r, float v) { r.f6 = v; }, -720, -721},
        {"F4", [](auto &r, float v) { r.F4 = v; }, 100, 3e38f},
        {"F6", [](auto &r, float v) { r.F6 = v; }, -100, -101},
        {"DeltaZ0 December", [](auto &r, float v) { r.DeltaZ0[11] = v; }, 100, 101},
        {"MonthlyM2H January", [](auto &r, float v) { r.MonthlyM2H[0] = v; }, 100, -101},
        {"UserDepth", [](auto &r, float v) { r.UserDepth = v; }, 11000, std::numeric_limits<float>::infinity()},
    };
    EXPECT_TRUE(IsSoundHarmonicRecord(test::PortsmouthRecord()));
    // The all-zero default record counts as sound.
    EXPECT_TRUE(IsSoundHarmonicRecord(HarmonicConstantsRecord{}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Every field is also tried with NaN and minus infinity, and both must be refused.
        for (const auto &[value, sound] : {std::pair{c.soundAtBound, true}, std::pair{c.damaged, false},
                                           std::pair{std::nanf(""), false},
                                           std::pair{-std::numeric_limits<float>::infinity(), false}}) {
            // Each value starts again from a fresh Portsmouth record, so only the one field under
            // test is out of bounds.
            HarmonicConstantsRecord r = test::PortsmouthRecord();
            c.set(r, value);
            EXPECT_EQ(IsSoundHarmonicRecord(r), sound) << value;
        }
    }
}

// A file of random bytes is no list of 88 ports: each record is damaged, so none is listed or
// predicted, and the damage is named in one message.
TEST_F(LoadPortsFileTest, RandomBytesGiveNoPortsAndOneMessage)
{
    const QString path = AreaFilePath(dir.path(), QStringLiteral("Noise.hc"));
    test::WriteBytes(path, test::RandomBytes(88 * HarmonicConstantsRecord::RecordSize, 88));
    config.TidePortsFileName.setText(u"Noise.hc");
    LoadPortsFile(dir.path(), config, ports);
    ASSERT_EQ(ports.size(), 89);
    for (qsizetype i = 1; i < ports.size(); ++i) {
        EXPECT_TRUE(ports[i].PortName.isEmpty()) << i;
        EXPECT_EQ(ports[i].Latitude, 0) << i;
    }
    ASSERT_EQ(messages.messages().size(), 1);
    const QStringList lines = messages.texts()[0].split(u'\n');
    // The message has 12 lines: the title, ten damaged records named one by one, and a summary for
    // the other 88 - 10 = 78.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "LoadPortsFile");
    EXPECT_EQ(lines[1], "Port record 1 of " + path + " is damaged");
    EXPECT_EQ(lines[10], "Port record 10 of " + path + " is damaged");
    EXPECT_EQ(lines[11], "and 78 more port records of " + path + " are damaged");
    // Reading a record directly gives the same damaged-record text as the list, here for the
    // first, a middle and the last record.
    for (int n : {1, 44, 88}) {
        QString error;
        EXPECT_FALSE(ReadHarmonicRecord(path, n, &error));
        EXPECT_EQ(error, DamagedPortRecordText(path, n));
    }
}

// Flipped bytes at fixed seeds: each record is either refused, and named so, or sound enough
// to predict a day of finite heights; the port list shows exactly the records not refused.
TEST_F(LoadPortsFileTest, FlippedBytesNeverGiveNaNOrASilentPort)
{
    const QByteArray sound = test::HarmonicFileBytes(
        {test::PortsmouthRecord(), test::NamedPort(QStringLiteral("Two")), test::NamedPort(QStringLiteral("Three"))});
    const QString path = AreaFilePath(dir.path(), QStringLiteral("Flipped.hc"));
    config.TidePortsFileName.setText(u"Flipped.hc");
    int refused = 0;
    // Each of the 200 seeds gives a reproducible corrupted copy of the three-record file.
    for (quint32 seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        test::WriteBytes(path, test::FlipBytes(sound, seed, 3));
        LoadPortsFile(dir.path(), config, ports);
        // Flipping bytes keeps the file length, so the list always holds three records plus the
        // blank entry.
        ASSERT_EQ(ports.size(), 4);
        for (int n = 1; n <= 3; ++n) {
            QString error;
            const auto record = ReadHarmonicRecord(path, n, &error);
            if (!record) {
                ++refused;
                EXPECT_EQ(error, DamagedPortRecordText(path, n));
                EXPECT_TRUE(ports[n].PortName.isEmpty());
                continue;
            }
            EXPECT_FALSE(ports[n].PortName.isEmpty());
            TidePredictionTables day;
            PredictDayHeights(*record, 2024, 6, 170, false, day);
            // TideEvents is 1-based, up to TideCurvePointCount.
            for (int m = 1; m <= day.TideCurvePointCount; ++m)
                ASSERT_TRUE(std::isfinite(day.TideEvents[size_t(m)].Height)) << n << " " << m;
        }
    }
    // This makes sure the corruption reached the bounds checks at least once; otherwise the loop
    // would only have shown sound records.
    EXPECT_GT(refused, 0) << "no flip made a record damaged";
}

} // namespace
} // namespace velmora
