/*
 * These tests pin the stored configuration record to a fixed 3582-byte layout and check the file
 * routines built on it. A table of field places is checked twice: against what ToBytes and
 * FromBytes do with each field, and against the field list the program exposes. A fixture makes a
 * temporary app-data folder and program folder. First-run files are compared byte by byte with the
 * output of a Python script run through RunOracle. Further tests cover loading missing,
 * wrong-length and partly unusable files, and the three ways of saving, where a failed save must
 * keep each old file whole and leave the record in memory unchanged.
 */
#include "records/ConfigurationRecord.h"
#include "records/WindSettingsRecord.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace velmora {
namespace {

using test::ReadBytes;
using test::RunOracle;
using test::ScriptedMessages;
using test::WriteBytes;

// Markers whose every byte is non-zero, so a field written over a zero record shows exactly
// which bytes it occupies.
void Mark(int16_t &v) { v = 0x1357; }
// Each of the four bytes of 0x12345678 is non-zero, whatever the byte order, so all four show up
// in the record.
void Mark(int32_t &v) { v = 0x12345678; }
void Mark(float &v) { v = 1.1f; } // CD CC 8C 3F
// Nine 16-bit markers cover 18 bytes, which is the size of AISLabelLines in the table below.
void Mark(std::array<int16_t, 9> &a) { a.fill(0x1357); }
// Fills all N bytes with 'X' and leaves no padding, so a text field marks its whole width and no
// zero byte hides inside it.
template <int N>
void Mark(FixedText<N> &t) { t = FixedText<N>::fromBytes(QByteArray(N, 'X')); }

// One stored field: its name is used for the trace and for the comparison with
// ConfigurationFields(), offset and size are in bytes from the start of the record, and mark sets
// the field to its non-zero marker.
struct FieldPlace {
    const char *name;
    int offset;
    int size;
    void (*mark)(ConfigurationRecord &);
};

// Written from the layout of the stored record, independently of the record's own field list.
#define F(field, offset, size) FieldPlace{#field, offset, size, [](ConfigurationRecord &r) { Mark(r.field); }}
// Entries must stay in stored order, because FieldListMatchesTheStoredLayout compares them index
// by index with the field list. The last entry ends at 3578 + 4 = 3582, the record size.
const FieldPlace kLayout[] = {
    F(SeaAreaName, 0, 256), F(ChartPath, 256, 256), F(StreamAreaName, 512, 256),
    F(WaypointFileName, 768, 256), F(WaypointFolder, 1024, 256), F(GPSType, 1280, 128),
    F(TextFileFolder, 1408, 512), F(Reserved1, 1920, 256), F(GribFolder, 2176, 256),
    F(Reserved2, 2432, 128), F(TidePortsFileName, 2560, 256), F(HomePortName, 2816, 128),
    F(HomePortRecord, 2944, 2), F(ShowChartBoundaries, 2946, 2), F(ShowTidePorts, 2948, 2),
    F(AISCPAAlarmRange, 2950, 4), F(VHFRangeRing, 2954, 4), F(RadarRangeRing, 2958, 4),
    F(HorizonRangeRing, 2962, 4), F(SearchCircleRadius, 2966, 4), F(Draught, 2970, 4),
    F(UnderKeelClearance, 2974, 4), F(SlackThreshold, 2978, 4), F(ShowRangeRings, 2982, 2),
    F(Reserved3, 2984, 2), F(AISAsBoatIcon, 2986, 2), F(BoatLineWidth, 2988, 2),
    F(AheadPlotWithTides, 2990, 2), F(AheadPlotInterval, 2992, 4), F(AISLineWidth, 2996, 2),
    F(ShowToolbar, 2998, 2), F(NMEALogging, 3000, 2), F(GPSViaAISPort, 3002, 2),
    F(ShowAISDetails, 3004, 2), F(ShowAISHistoricalTrack, 3006, 2), F(ShowAISPredictedTrack, 3008, 2),
    F(ShowAISHeadingVector, 3010, 2), F(AISLabelLines, 3012, 18), F(ShowTidalStreams, 3030, 4),
    F(ShowWaypoints, 3034, 4), F(Reserved4, 3038, 4), F(CourseLineWidth, 3042, 4),
    F(AISPort, 3046, 2), F(AISBaudCode, 3048, 2), F(GPSPort, 3050, 2),
    F(GPSBaudCode, 3052, 2), F(CalcInterval, 3054, 4), F(AISMinSpeed, 3058, 4),
    F(VesselSpeed, 3062, 4), F(CourseToSteerRangeAlarm, 3066, 4), F(Variation, 3070, 4),
    F(TrackCommentsFlag, 3074, 4), F(Reserved5, 3078, 4), F(GPSLogInterval, 3082, 2),
    F(ShowTrack, 3084, 4), F(Reserved6, 3088, 4), F(Reserved7, 3092, 4),
    F(PCClockSummerTime, 3096, 2), F(MinSailingAngle, 3098, 4), F(LeewayAngle, 3102, 4),
    F(Reserved8, 3106, 2), F(HeadingVectorLength, 3108, 4), F(HideStreamDetails, 3112, 2),
    F(Reserved9, 3114, 2), F(UseLeeway, 3116, 2), F(WindBarbLineWidth, 3118, 2),
    F(ChartFileName, 3120, 128), F(ChartFolder, 3248, 128), F(Reserved10, 3376, 4),
    F(ShowWindOnRoute, 3380, 2), F(ShowConstructionVectors, 3382, 2), F(Reserved11, 3384, 2),
    F(ShowWindOptions, 3386, 2), F(Reserved12, 3388, 4), F(Reserved13, 3392, 4),
    F(Reserved14, 3396, 4), F(Reserved15, 3400, 2), F(Reserved16, 3402, 2),
    F(CentreOnGPS, 3404, 2), F(UseTidalStreams, 3406, 2), F(TrackColour, 3408, 4),
    F(AISClassAColour, 3412, 4), F(AISClassBColour, 3416, 4), F(PredictedCOGColour, 3420, 4),
    F(OwnBoatColour, 3424, 4), F(WindBarbColour, 3428, 4), F(WindFontColour, 3432, 4),
    F(WindFontSize, 3436, 4), F(WindBarbLength, 3440, 4), F(WindBarbSpacing, 3444, 2),
    F(WindAsText, 3446, 2), F(UserEnteredWind, 3448, 2), F(ShowWindGrid, 3450, 2),
    F(TideCurveOption, 3452, 2), F(Reserved17, 3454, 2), F(StreamArrowLength, 3456, 2),
    F(StreamArrowFilled, 3458, 2), F(StreamLineWidth, 3460, 2), F(StreamColour, 3462, 4),
    F(StreamAsShape, 3466, 2), F(StreamFontSize, 3468, 4), F(StreamFontColour, 3472, 4),
    F(AnimationFontSize, 3476, 4), F(LabelTextColour, 3480, 4), F(WaypointColour, 3484, 4),
    F(WaypointTextColour, 3488, 4), F(WaypointTextSize, 3492, 4), F(WaypointLineWidth, 3496, 2),
    F(WaypointFilled, 3498, 2), F(WaypointSize, 3500, 2), F(WaypointAsIcon, 3502, 2),
    F(CursorX, 3504, 4), F(CursorY, 3508, 4), F(MouseAttached, 3512, 2),
    F(UseAppFolder, 3514, 2), F(Reserved18, 3516, 2), F(ShowWreckNames, 3518, 2),
    F(FillWrecks, 3520, 2), F(WreckColour, 3522, 4), F(DiveSiteLineColour, 3526, 4),
    F(WreckLineColour, 3530, 4), F(WreckLineWidth, 3534, 2), F(WreckSearchRange, 3536, 4),
    F(DiveSiteColour, 3540, 4), F(ObstructionColour, 3544, 4), F(WreckAsBoat, 3548, 2),
    F(ShowObstructionDetails, 3550, 2), F(ObstructionLineWidth, 3552, 2), F(QueryWrecks, 3554, 2),
    F(QueryObstructions, 3556, 2), F(QueryDeadItems, 3558, 2), F(QueryLiveItems, 3560, 2),
    F(ShowWrecks, 3562, 2), F(ShowObstructions, 3564, 2), F(ShowDiveSites, 3566, 2),
    F(ChartNameOnBoundaries, 3568, 2), F(ChartNumberOnBoundaries, 3570, 2), F(AutoChartSwitch, 3572, 2),
    F(SwitchDownZoom, 3574, 4), F(SwitchUpZoom, 3578, 4),
};
#undef F

// A field that spills into a neighbour, or leaves part of its own width unwritten, shows up here
// as a single wrong byte.
TEST(ConfigurationLayout, EveryFieldLandsAtItsOffset)
{
    // The all-zero record is the baseline. If a default-constructed record wrote any non-zero
    // byte, the inside/outside check below could not tell which field put it there.
    const QByteArray zero = ConfigurationRecord{}.ToBytes();
    ASSERT_EQ(zero.size(), ConfigurationRecord::RecordSize);
    EXPECT_EQ(zero, QByteArray(ConfigurationRecord::RecordSize, '\0'));
    for (const FieldPlace &f : kLayout) {
        SCOPED_TRACE(f.name);
        ConfigurationRecord r;
        f.mark(r);
        const QByteArray bytes = r.ToBytes();
        ASSERT_EQ(bytes.size(), ConfigurationRecord::RecordSize);
        for (int i = 0; i < bytes.size(); ++i) {
            // The byte is non-zero exactly when it lies inside the field. For example,
            // HomePortRecord at 2944 with size 2 must change bytes 2944 and 2945 and no others.
            const bool inside = i >= f.offset && i < f.offset + f.size;
            ASSERT_EQ(bytes[i] != '\0', inside) << "byte " << i;
        }
        // And it reads back into the same field.
        EXPECT_EQ(ConfigurationRecord::FromBytes(bytes), r);
    }
}

// Checks that the program's own field list has the same names, offsets and sizes as the
// independent table, in the same order.
TEST(ConfigurationLayout, FieldListMatchesTheStoredLayout)
{
    const QList<ConfigurationField> fields = ConfigurationFields();
    ASSERT_EQ(fields.size(), int(std::size(kLayout)));
    int next = 0;
    for (int i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(kLayout[i].name);
        EXPECT_STREQ(fields[i].name, kLayout[i].name);
        EXPECT_EQ(fields[i].offset, kLayout[i].offset);
        EXPECT_EQ(fields[i].size, kLayout[i].size);
        // Each field must start where the previous one ended, so the list has no gaps or overlaps.
        EXPECT_EQ(fields[i].offset, next);
        next = fields[i].offset + fields[i].size;
    }
    // The fields together fill the record exactly, with nothing left over at the end.
    EXPECT_EQ(next, ConfigurationRecord::RecordSize);
}

TEST(ConfigurationPaths, FileNamesBelowAppDataFolder)
{
    // Both paths start with a slash and are meant to be appended to an app-data folder, as
    // configFile() and windFile() do below.
    EXPECT_EQ(ConfigFilePath(), QStringLiteral("/VelmoraFiles/TarnicConfigv1000.cfg"));
    EXPECT_EQ(WindConfigPath(), QStringLiteral("/VelmoraFiles/WindConfig.cfg"));
}

// The default record in the stored layout, built by an independent program from the table of
// defaults: the record layout every configuration file has, with the values of a first run.
const char *const kDefaultsOracle = R"PY(
import struct, sys
prog, data = sys.argv[1], sys.argv[2]
def E(s):
    if not s.startswith('\u00ef\u00bb\u00bf'):
        try:
            return s.encode('cp1252')
        except UnicodeEncodeError:
            pass
    return b'\xef\xbb\xbf' + s.encode('utf-8')
def T(n, s): return E(s)[:n].ljust(n, b' ')
def P(fmt, *v): return struct.pack('<' + fmt, *v)
parts = [
    T(256, 'Sample Chart'), T(256, prog + '/Charts/9999-1'), T(256, 'Sample Chart'),
    T(256, 'Sample.gpx'), T(256, data + '/VelmoraFiles/Waypoints/'), T(128, '1'),
    T(512, prog), bytes(256), T(256, data), T(128, ''), T(256, 'UK.hc'), T(128, 'Dover'),
    P('hhh', 76, 0, -1),
    P('ffff', 0.25, 10.0, 12.0, 8.0), P('ffff', 1.0, 0.5, 0.5, 3.0),
    P('hhhhh', -1, 0, -1, 2, 0), P('f', 10.0),
    P('hhhhhhhh', 2, -1, -1, 0, -1, -1, 0, 0),
    P('9h', 1, 4, 5, 0, 0, 0, 0, 0, 0),
    P('ff', 1.0, 1.0), P('i', 0), P('f', 2.0), P('hhhh', 1, 7, 0, 4),
    P('fffffff', 5.0, 0.0, 5.0, 1.0, -2.0, 1.0, 1.0), P('h', 10), P('ff', 1.0, 1.0), P('i', 0),
    P('h', 0), P('ff', 40.0, 5.0), P('h', 0), P('f', 5.0), P('hhhh', 0, 2, 0, 2),
    T(128, '9999-1.cht'), T(128, prog + '/Charts' if len(E(prog + '/Charts')) <= 128 else ''), P('f', 5000.0),
    P('hhhh', 0, -1, 0, 0), P('iii', 0x000080, 143232, 4), P('hhhh', 0, 0, 0, -1),
    P('iiiiiiii', 0x0000FF, 0xFF0000, 0x808000, 0x595900, 0x0000FF, 0x0000FF, 0x000000, 16),
    P('f', 20.0), P('hhhhhhhhh', 6, -1, -1, 0, 2, 1, 2, 1, 2), P('i', 0xFF00FF), P('h', -1),
    P('iiiiiii', 16, 0x000000, 22, 0x000000, 0xFF0000, 0xFF0000, 12), P('hhhh', 2, 1, 6, 0),
    P('ii', 512, 400), P('hhhhh', -1, 0, -1, -1, -1), P('iii', 0x00FFFF, 0x000000, 0x000000),
    P('h', 1), P('f', 2.0), P('ii', 0x0000FF, 0x0000FF),
    P('hhhhhhhhhhhhh', -1, -1, 2, -1, -1, 0, -1, -1, -1, -1, 0, 0, -1), P('ff', 0.18, 1.5),
]
sys.stdout.buffer.write(b''.join(parts))
)PY";

// Each test gets a fresh temporary tree with its own app-data folder and program folder, so no
// test sees another test's files.
class ConfigurationFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        appData = dir.path() + QStringLiteral("/appdata");
        // The program folder name contains a space, so the defaults are also checked with a blank
        // inside a path.
        program = dir.path() + QStringLiteral("/Velmora Program");
        // Only the VelmoraFiles folder is made. Tests that need a write to fail point at a folder
        // that does not exist instead.
        ASSERT_TRUE(QDir().mkpath(appData + QStringLiteral("/VelmoraFiles")));
    }
    QString configFile() const { return appData + ConfigFilePath(); }
    QString windFile() const { return appData + WindConfigPath(); }
    // The script receives the program folder as both its program and its data argument, which are
    // the two values the defaults depend on. A failed run yields an empty array, and the size
    // assertions then stop the test.
    QByteArray oracleDefaults() const
    {
        return RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kDefaultsOracle), program,
                                                     program})
            .value_or(QByteArray());
    }

    QTemporaryDir dir;
    QString appData;
    QString program;
    // Collects the messages that would be shown to the user, so tests can check how many appeared
    // and what they said.
    ScriptedMessages messages;
};

// Starts from an all-zero record and zero wind settings, as on a first run, and checks both files
// and both records that come out.
TEST_F(ConfigurationFiles, FirstRunFileIsByteExact)
{
    ConfigurationRecord record; // all zero, as before the first load
    WindSettingsRecord wind;
    ASSERT_TRUE(WriteDefaultConfiguration(appData, program, program, record, wind));
    const QByteArray file = ReadBytes(configFile());
    ASSERT_EQ(file.size(), 3582);

    // Text fields are padded with blanks to their width: 12 characters of name followed by 244
    // spaces make up the 256 bytes.
    EXPECT_EQ(file.left(12), QByteArray("Sample Chart"));
    EXPECT_EQ(file.mid(12, 244), QByteArray(244, ' '));
    // An untouched field stays zero-filled, while an empty text field such as Reserved2 on the
    // next line is 128 blanks.
    EXPECT_EQ(file.mid(1920, 256), QByteArray(256, '\0')); // Reserved1 never written
    EXPECT_EQ(file.mid(2432, 128), QByteArray(128, ' '));
    // 76 is stored as a little-endian 16-bit value, low byte first.
    EXPECT_EQ(file.mid(2944, 2), QByteArray::fromHex("4C00"));
    EXPECT_EQ(file.mid(3070, 4), QByteArray::fromHex("000000C0"));
    EXPECT_EQ(file.mid(3574, 4), QByteArray::fromHex("EC51383E"));
    EXPECT_EQ(file.mid(3450, 2), QByteArray(2, '\0')); // ShowWindGrid never written

    const QByteArray expected = oracleDefaults();
    ASSERT_EQ(expected.size(), 3582);
    // Comparing one byte at a time means a failure names the first byte that differs, not just
    // that the two arrays differ.
    for (int i = 0; i < 3582; ++i)
        ASSERT_EQ(file[i], expected[i]) << "first difference at byte " << i;

    EXPECT_EQ(record.ToBytes(), file); // the in-memory record holds the defaults too
    // The wind file is compared with an exact sequence of binary and text pieces, so any change in
    // its layout fails here.
    EXPECT_EQ(ReadBytes(windFile()), QByteArray::fromHex("00000000") + "5.0 225" + QByteArray::fromHex("04000000")
                                         + "5.0 290" + QByteArray::fromHex("0000"));
    // Even on a first run the wind record ends up with the restored defaults, not the first-run
    // ones.
    EXPECT_EQ(wind, WindSettingsRecord::RestoredDefaults());
    EXPECT_TRUE(messages.messages().isEmpty());
}

// Homes named in other scripts: their folders are stored in marked UTF-8, and read back as they
// were; a chart folder too long for its field, the mark counted, is left blank.
TEST_F(ConfigurationFiles, FirstRunFileIsByteExactOnHomesOfEveryScript)
{
    // The last name is 60 Ж characters, 120 bytes in UTF-8. With the 3-byte mark, the temporary
    // path and "/Charts", the chart folder cannot fit in 128 bytes, so that case covers the blank
    // chart folder.
    for (const QString &name : {QStringLiteral("Документы"), QStringLiteral("Łódź ćma"), QStringLiteral("海図の資料"),
                                QString(60, QChar(u'Ж'))}) {
        SCOPED_TRACE(name.toStdString());
        program = dir.path() + u'/' + name;
        ConfigurationRecord record;
        WindSettingsRecord wind;
        ASSERT_TRUE(WriteDefaultConfiguration(appData, program, program, record, wind));
        const QByteArray file = ReadBytes(configFile());
        const QByteArray expected = oracleDefaults();
        ASSERT_EQ(expected.size(), 3582);
        for (int i = 0; i < 3582; ++i)
            ASSERT_EQ(file[i], expected[i]) << "first difference at byte " << i;

        ConfigurationRecord read;
        // Reading the files back must give ReadFine, so every stored default passes the checks
        // made on load.
        EXPECT_EQ(LoadConfiguration(appData, read), ConfigurationLoad::ReadFine);
        EXPECT_EQ(read.ChartPath.text(), program + QStringLiteral("/Charts/9999-1"));
        EXPECT_EQ(read.WaypointFolder.text(), program + QStringLiteral("/VelmoraFiles/Waypoints/"));
        EXPECT_EQ(read.TextFileFolder.text(), program);
        EXPECT_EQ(read.GribFolder.text(), program);
        const QString chartFolder = program + QStringLiteral("/Charts");
        // The 3 counts the mark bytes written before UTF-8 text, as in the script's E function.
        EXPECT_EQ(read.ChartFolder.text(), 3 + chartFolder.toUtf8().size() <= 128 ? chartFolder : QString());
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

// The start refuses a home whose folders the settings cannot hold whole, naming the folder that
// does not fit and why: too long, with the limit, or ending with a blank that the reading drops
// (the text-file and GRIB folders would read back as another folder).
TEST(ConfigurationHome, AHomeTheSettingsCannotHoldIsRefused)
{
    // The home base is ASCII, so each case's byte count comes from the name added to it.
    const QString base = QStringLiteral("/h/");
    // The closing parenthesis is left off because only a prefix of the refusal is compared, so the
    // text after the limit may vary.
    const QString tooLong = QStringLiteral("it is too long (at most 256 bytes");
    // Each case gives the home, the path expected to be named as not fitting, and the reason
    // expected in the refusal.
    const struct {
        QString home;
        QString named; // empty: the home is used
        QString why;
    } cases[] = {
        {base + QStringLiteral("Документы"), {}, {}},
        // 237 bytes in 120 characters, the mark counted: the chart path fits, the waypoint
        // folder does not.
        {base + QString(114, QChar(u'Ж')) + QStringLiteral("abc"),
         base + QString(114, QChar(u'Ж')) + QStringLiteral("abc/VelmoraFiles/Waypoints/"), tooLong},
        {base + QString(120, QChar(u'Ж')), base + QString(120, QChar(u'Ж')) + QStringLiteral("/Charts/9999-1"),
         tooLong},
        {base + QString(250, u'x'), base + QString(250, u'x') + QStringLiteral("/Charts/9999-1"), tooLong},
        {base + QStringLiteral("Boat "), base + QStringLiteral("Boat "),
         QStringLiteral("it ends with a blank, which is not kept")},
        {base + QStringLiteral("Båt\u00A0"), base + QStringLiteral("Båt\u00A0"),
         QStringLiteral("it ends with a blank, which is not kept")},
    };
    // For the 120-Ж case, 3 + 240 bytes plus the 3-byte mark is 246, and "/Charts/9999-1" adds 14
    // to make 260, over 256. The chart path is therefore the path named.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        const QString refusal = HomeFolderRefusal(c.home);
        // An empty named path means the home must be accepted, and the refusal text must then be
        // empty.
        if (c.named.isEmpty()) {
            EXPECT_EQ(refusal, QString());
            continue;
        }
        const QString expected = QStringLiteral("The home folder ") + c.home
                                 + QStringLiteral(" cannot be used: the settings cannot hold ") + c.named
                                 + QStringLiteral(", as ") + c.why;
        EXPECT_TRUE(refusal.startsWith(expected)) << refusal.toStdString();
    }
}

// Restoring defaults over a record that was already loaded leaves Reserved1 and ShowWindGrid as
// they were and resets every other field.
TEST_F(ConfigurationFiles, RestoringDefaultsKeepsReserved1AndWindGrid)
{
    ConfigurationRecord record = DefaultConfiguration(program, program);
    record.Reserved1.setText(u"kept");
    record.ShowWindGrid = -1;
    record.VesselSpeed = 7.5f;
    WindSettingsRecord wind = WindSettingsRecord::FirstRunDefaults();
    ASSERT_TRUE(WriteDefaultConfiguration(appData, program, program, record, wind));

    EXPECT_EQ(record.Reserved1.text(), QStringLiteral("kept"));
    EXPECT_EQ(record.ShowWindGrid, -1);
    // VesselSpeed had been changed to 7.5 and is now back at its default, which shows the restore
    // overwrote the field rather than merging into it.
    EXPECT_EQ(record.VesselSpeed, 5.0f);
    const ConfigurationRecord stored = ConfigurationRecord::FromBytes(ReadBytes(configFile()));
    EXPECT_EQ(stored, record);
    // The wind record passed in held first-run defaults and comes back with the restored ones.
    EXPECT_EQ(wind, WindSettingsRecord::RestoredDefaults()); // both files, whether or not they existed
}

// When defaults cannot be written, neither the records in memory nor the files already on disk may
// change.
TEST_F(ConfigurationFiles, DefaultsThatCannotBeWrittenChangeNothing)
{
    // Expects exactly one message: a fixed heading naming the file, then a reason, and no claim
    // that an old file was put back. A failing ASSERT inside the lambda returns only from the
    // lambda.
    const auto named = [this](const QString &file) {
        const QString heading = "Unable to create a configuration file.\n" + file + ": ";
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().first().startsWith(heading)) << messages.texts().first().toStdString();
        EXPECT_GT(messages.texts().first().size(), heading.size()) << "the reason follows";
        EXPECT_FALSE(messages.texts().first().contains(QStringLiteral("put back")))
            << messages.texts().first().toStdString();
    };
    // The earlier record differs from the defaults in two fields, so any overwrite of it in memory
    // is detected.
    ConfigurationRecord earlier = DefaultConfiguration(program, program);
    earlier.VesselSpeed = 7.5f;
    earlier.CursorX = 99;
    const QByteArray earlierBytes = earlier.ToBytes();

    // The folder is missing: nothing is written, and the file named is the configuration.
    {
        // This folder is never created, so the very first write, the configuration file, fails.
        const QString noFolder = dir.path() + QStringLiteral("/missing");
        ConfigurationRecord record = earlier;
        WindSettingsRecord wind = WindSettingsRecord::FirstRunDefaults();
        EXPECT_FALSE(WriteDefaultConfiguration(noFolder, program, program, record, wind));
        named(noFolder + ConfigFilePath());
        EXPECT_EQ(record, earlier);
        EXPECT_EQ(wind, WindSettingsRecord::FirstRunDefaults());
        // Once the configuration file fails, the wind file is not attempted.
        EXPECT_FALSE(QFile::exists(noFolder + WindConfigPath()));
    }

    // The wind file beside it cannot be written (a folder in its way): that file is named, and
    // the configuration file written just before goes back to what it was.
    ASSERT_TRUE(QDir().mkpath(windFile()));
    // Runs once with an earlier configuration file on disk and once without, because the two need
    // different undoing: put the old bytes back, or remove the new file.
    for (const bool hadFile : {true, false}) {
        SCOPED_TRACE(hadFile ? "a configuration file was there" : "no configuration file was there");
        messages.clear();
        // Removed first, so each pass starts from a known state whatever the previous pass left
        // behind.
        QFile::remove(configFile());
        if (hadFile)
            WriteBytes(configFile(), earlierBytes);
        ConfigurationRecord record = earlier;
        WindSettingsRecord wind = WindSettingsRecord::FirstRunDefaults();
        EXPECT_FALSE(WriteDefaultConfiguration(appData, program, program, record, wind));
        named(windFile());
        EXPECT_EQ(record, earlier);
        EXPECT_EQ(wind, WindSettingsRecord::FirstRunDefaults());
        if (hadFile)
            EXPECT_EQ(ReadBytes(configFile()), earlierBytes);
        else
            EXPECT_FALSE(QFile::exists(configFile()));
    }

    // A caller that says it in its own words gets the text and nothing is shown.
    messages.clear();
    // The wind path is still blocked by the folder made above, so this call also fails at the wind
    // file.
    ConfigurationRecord record = earlier;
    WindSettingsRecord wind;
    QString failure;
    EXPECT_FALSE(WriteDefaultConfiguration(appData, program, program, record, wind, &failure));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(failure.startsWith("Unable to create a configuration file.\n" + windFile() + ": "))
        << failure.toStdString();
}

// Loading a valid earlier file must change nothing, and saving it again must give back identical
// bytes.
TEST_F(ConfigurationFiles, EarlierFileReadsBackUnchanged)
{
    // A file written by an earlier run: sensible values, zero bytes in Reserved1 and
    // ShowWindGrid, reserved fields carried as they are.
    QByteArray original = oracleDefaults();
    ASSERT_EQ(original.size(), 3582);
    // Reserved bytes must be carried as they are, not rewritten to a normal value, because the
    // save at the end is compared byte for byte.
    original.replace(3078, 4, QByteArray::fromHex("7fc00001")); // an odd pattern in a reserved single
    original.replace(3038, 4, QByteArray::fromHex("deadbeef")); // and in reserved bytes
    WriteBytes(configFile(), original);

    ConfigurationRecord record;
    EXPECT_EQ(LoadConfiguration(appData, record), ConfigurationLoad::ReadFine);
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(ReadBytes(configFile()), original); // loading writes nothing
    EXPECT_EQ(record.SeaAreaName.text(), QStringLiteral("Sample Chart"));
    EXPECT_EQ(record.HomePortRecord, 76);

    // Saving a record that has just been loaded must reproduce the file exactly, including the odd
    // reserved patterns.
    ASSERT_TRUE(SaveConfiguration(appData, record));
    EXPECT_EQ(ReadBytes(configFile()), original);
}

// FromBytes followed by ToBytes must give back any 3582 bytes unchanged, whatever bit patterns the
// numeric and text fields hold.
TEST(ConfigurationRecordBytes, AnyRecordRoundTripsByteForByte)
{
    // A fixed seed gives the same byte patterns on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(ConfigurationRecord::RecordSize, '\0');
        for (char &c : bytes)
            c = char(random.bounded(256));
        // The first round is all zero bytes, the state of a record that has never been loaded.
        if (round == 0)
            bytes.fill('\0');
        EXPECT_EQ(ConfigurationRecord::FromBytes(bytes).ToBytes(), bytes);
    }
}

// Every text field that holds a name keeps one in any script, through the file.
TEST_F(ConfigurationFiles, EveryNameFieldKeepsNamesOfEveryScript)
{
    // Names from the shared test helpers, with the code-page names added, so both the UTF-8 path
    // and the single-byte path are exercised.
    QStringList names = test::NonLatinNames();
    for (const test::CodePageName &name : test::CodePageNames())
        names << name.text;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = QStringLiteral("/home/Пётр/") + name + u'/';
        ConfigurationRecord r = DefaultConfiguration(program, program);
        // Each of these fields is given the bare name, so every one of them is stored and read
        // back on its own.
        for (auto *field : {&r.SeaAreaName, &r.ChartPath, &r.StreamAreaName, &r.WaypointFileName, &r.GribFolder,
                            &r.TidePortsFileName})
            field->setText(name);
        r.WaypointFolder.setText(folder);
        r.TextFileFolder.setText(folder);
        r.Reserved1.setText(folder + name); // the hazard file
        r.HomePortName.setText(name);
        r.ChartFileName.setText(name);
        r.ChartFolder.setText(folder);
        ASSERT_TRUE(SaveConfiguration(appData, r));
        // Reads the saved file straight into a result, so the status and the record can both be
        // checked.
        const ConfigurationReadResult read = ReadConfigurationFile(appData);
        ASSERT_EQ(read.status, ConfigurationLoad::ReadFine);
        const ConfigurationRecord &back = read.record;
        for (const auto *field : {&back.SeaAreaName, &back.ChartPath, &back.StreamAreaName, &back.WaypointFileName,
                                  &back.GribFolder, &back.TidePortsFileName})
            EXPECT_EQ(field->text(), name);
        EXPECT_EQ(back.WaypointFolder.text(), folder);
        EXPECT_EQ(back.TextFileFolder.text(), folder);
        EXPECT_EQ(back.Reserved1.text(), folder + name);
        EXPECT_EQ(back.HomePortName.text(), name);
        EXPECT_EQ(back.ChartFileName.text(), name);
        EXPECT_EQ(back.ChartFolder.text(), folder);
        // After the per-field checks, the whole record must match too, so no other field was
        // disturbed by the text encoding.
        EXPECT_EQ(back, r);
    }
}

// A text longer than its field keeps its first bytes and drops the rest, and text that fits the
// Windows-1252 code page is stored in single bytes without the mark.
TEST(ConfigurationRecordBytes, LongTextsAreCutAndCodePageIsWindows1252)
{
    ConfigurationRecord r;
    const QString longName = QString(300, u'a') + u'b';
    r.SeaAreaName.setText(longName);
    // Both the euro sign and é exist in Windows-1252, so they take one byte each: 11 + 2 = 13
    // bytes, as checked at offset 2816.
    r.HomePortName.setText(u"Saint-Malo \u20AC\u00E9");
    const QByteArray bytes = r.ToBytes();
    EXPECT_EQ(bytes.left(256), QByteArray(256, 'a'));
    EXPECT_EQ(bytes[256], '\0'); // the next field is untouched
    EXPECT_EQ(bytes.mid(2816, 13), QByteArray("Saint-Malo \x80\xE9"));
    // The byte after the 13 text bytes is blank padding, at 2816 + 13 = 2829.
    EXPECT_EQ(bytes[2829], ' ');

    const ConfigurationRecord back = ConfigurationRecord::FromBytes(bytes);
    // Only the 256 'a' bytes fit, so the trailing 'b' is lost on the way back.
    EXPECT_EQ(back.SeaAreaName.text(), QString(256, u'a'));
    EXPECT_EQ(back.HomePortName.text(), QStringLiteral("Saint-Malo \u20AC\u00E9"));
}

// One way of spoiling a default record, and the fields that repair is expected to reset.
struct MendCase {
    const char *label;
    void (*spoil)(ConfigurationRecord &);
    QStringList reset; // fields expected back at their defaults; empty: the value is usable
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Cases come in pairs around each limit: 0 against 0.5 for the interval, option 4 against 3,
// crossed zoom thresholds against equal ones. Flags and reserved fields holding odd values must be
// left alone.
const MendCase kMendCases[] = {
    {"calculation interval 0", [](ConfigurationRecord &r) { r.CalcInterval = 0; }, {"CalcInterval"}},
    {"calculation interval 0.5 is usable", [](ConfigurationRecord &r) { r.CalcInterval = 0.5f; }, {}},
    {"negative vessel speed", [](ConfigurationRecord &r) { r.VesselSpeed = -1; }, {"VesselSpeed"}},
    {"infinite variation", [](ConfigurationRecord &r) { r.Variation = -kInf; }, {"Variation"}},
    {"variation 30E is usable", [](ConfigurationRecord &r) { r.Variation = 30; }, {}},
    {"not-a-number draught", [](ConfigurationRecord &r) { r.Draught = kNaN; }, {"Draught"}},
    {"zero arrival distance", [](ConfigurationRecord &r) { r.CourseToSteerRangeAlarm = 0; }, {"CourseToSteerRangeAlarm"}},
    {"search circle 0 is usable", [](ConfigurationRecord &r) { r.SearchCircleRadius = 0; }, {}},
    {"negative course line width", [](ConfigurationRecord &r) { r.CourseLineWidth = -2; }, {"CourseLineWidth"}},
    {"negative pen width", [](ConfigurationRecord &r) { r.StreamLineWidth = -1; }, {"StreamLineWidth"}},
    {"pen width 0 is usable", [](ConfigurationRecord &r) { r.WreckLineWidth = 0; }, {}},
    {"negative font size", [](ConfigurationRecord &r) { r.WindFontSize = -16; }, {"WindFontSize"}},
    {"font size beyond the font call", [](ConfigurationRecord &r) { r.AnimationFontSize = 40000; }, {"AnimationFontSize"}},
    {"font size 0 is usable", [](ConfigurationRecord &r) { r.StreamFontSize = 0; }, {}},
    {"colour with a high byte", [](ConfigurationRecord &r) { r.WreckColour = 0x01000000; }, {"WreckColour"}},
    {"negative colour", [](ConfigurationRecord &r) { r.OwnBoatColour = -1; }, {"OwnBoatColour"}},
    {"white is usable", [](ConfigurationRecord &r) { r.WaypointColour = 0xFFFFFF; }, {}},
    {"tide curve option 4", [](ConfigurationRecord &r) { r.TideCurveOption = 4; }, {"TideCurveOption"}},
    {"tide curve option 3 is usable", [](ConfigurationRecord &r) { r.TideCurveOption = 3; }, {}},
    {"port record 0", [](ConfigurationRecord &r) { r.HomePortRecord = 0; }, {"HomePortRecord"}},
    {"AIS label line 9", [](ConfigurationRecord &r) { r.AISLabelLines[8] = 9; }, {"AISLabelLines"}},
    {"baud code 10", [](ConfigurationRecord &r) { r.GPSBaudCode = 10; }, {"GPSBaudCode"}},
    {"negative port", [](ConfigurationRecord &r) { r.AISPort = -1; }, {"AISPort"}},
    {"zoom thresholds crossed", [](ConfigurationRecord &r) { r.SwitchDownZoom = 2.0f; r.SwitchUpZoom = 1.5f; },
     {"SwitchDownZoom", "SwitchUpZoom"}},
    {"zoom thresholds equal are usable", [](ConfigurationRecord &r) { r.SwitchDownZoom = r.SwitchUpZoom = 1.0f; }, {}},
    {"flag neither of its two values is kept", [](ConfigurationRecord &r) { r.ShowWrecks = 5; r.UseLeeway = -1; }, {}},
    {"odd values in reserved and unused fields are kept",
     [](ConfigurationRecord &r) { r.Reserved5 = kNaN; r.TrackCommentsFlag = kInf; r.Reserved12 = -7; }, {}},
};

// DefaultConfiguration is given different program and data folders, so a reset that used the wrong
// folder would not match the defaults.
TEST(ConfigurationMending, ResetsOnlyWhatTheProgramCannotUse)
{
    const ConfigurationRecord defaults = DefaultConfiguration(QStringLiteral("/p"), QStringLiteral("/d"));
    for (const MendCase &c : kMendCases) {
        SCOPED_TRACE(c.label);
        ConfigurationRecord spoilt = defaults;
        c.spoil(spoilt);
        // The result lists the reset fields in the order the checks find them, with one
        // description for each.
        const ConfigurationReadResult result = RepairConfiguration(spoilt);
        // The list must match exactly, so resetting one extra field or missing one both fail.
        EXPECT_EQ(result.resetFields, c.reset);
        EXPECT_EQ(result.resetDescriptions.size(), c.reset.size());
        EXPECT_EQ(result.status, c.reset.isEmpty() ? ConfigurationLoad::ReadFine : ConfigurationLoad::ReadWithFixes);
        // Records are compared as bytes, so a kept NaN matches itself and every bit of the other
        // fields is checked.
        if (c.reset.isEmpty())
            EXPECT_EQ(result.record.ToBytes(), spoilt.ToBytes()); // kept bit for bit
        else
            EXPECT_EQ(result.record.ToBytes(), defaults.ToBytes()); // only the spoilt fields changed back
    }
}

// Three unusable fields produce a single message naming all three, and one usable field next to
// them is kept.
TEST_F(ConfigurationFiles, UnusableFieldsAreResetWithOneMessage)
{
    ConfigurationRecord onDisk = DefaultConfiguration(program, program);
    onDisk.CalcInterval = 0;
    // A colour with bits above the low three bytes set is unusable and is reset to the default.
    onDisk.StreamColour = int32_t(0x80000005);
    onDisk.WindBarbLength = kNaN;
    onDisk.CursorX = 777; // usable, kept
    WriteBytes(configFile(), onDisk.ToBytes());

    ConfigurationRecord record;
    EXPECT_EQ(LoadConfiguration(appData, record), ConfigurationLoad::ReadWithFixes);
    ASSERT_EQ(messages.messages().size(), 1);
    const QString text = messages.texts().first();
    EXPECT_TRUE(text.contains(QStringLiteral("calculation interval"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("tidal stream colour"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("wind barb length"))) << text.toStdString();
    EXPECT_EQ(messages.messages().first().title, QStringLiteral("Velmora"));
    EXPECT_EQ(record.CalcInterval, 5.0f);
    EXPECT_EQ(record.StreamColour, 0xFF00FF);
    EXPECT_EQ(record.WindBarbLength, 20.0f);
    EXPECT_EQ(record.CursorX, 777);

    // The mended record is stored, so the next read is clean and tells nothing.
    messages.clear();
    // Loading with repairs writes the repaired record back to the file, so the next load finds
    // nothing to repair.
    EXPECT_EQ(ReadBytes(configFile()), record.ToBytes());
    ConfigurationRecord again;
    EXPECT_EQ(LoadConfiguration(appData, again), ConfigurationLoad::ReadFine);
    EXPECT_TRUE(messages.messages().isEmpty());
}

// A missing file and a file of the wrong length both leave the record and the file exactly as they
// were.
TEST_F(ConfigurationFiles, MissingOrWrongLengthFilesAreReportedAndLeaveTheRecord)
{
    ConfigurationRecord record = DefaultConfiguration(program, program);
    record.CursorX = 321;
    const ConfigurationRecord before = record;
    EXPECT_EQ(LoadConfiguration(appData, record), ConfigurationLoad::Missing);

    const QByteArray good = DefaultConfiguration(program, program).ToBytes();
    // One byte short, one byte over, empty, and twice the size: only exactly 3582 bytes can be
    // read.
    for (const QByteArray &bad : {good.left(3581), good + QByteArray(1, '\0'), QByteArray(), good + good}) {
        SCOPED_TRACE(bad.size());
        WriteBytes(configFile(), bad);
        EXPECT_EQ(LoadConfiguration(appData, record), ConfigurationLoad::Unreadable);
        EXPECT_EQ(record, before);
        // The unreadable file is neither deleted nor replaced by defaults.
        EXPECT_EQ(ReadBytes(configFile()), bad); // never deleted or replaced here
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

// The three ways of storing a change, from a file that differs from the record in memory.
class ConfigurationSaving : public ConfigurationFiles {
protected:
    // The file and the record in memory differ in different fields, VesselSpeed on disk and
    // CursorX in memory, so each save shows which side it kept.
    void SetUp() override
    {
        ConfigurationFiles::SetUp();
        onDisk = DefaultConfiguration(program, program);
        onDisk.VesselSpeed = 6.0f;
        WriteBytes(configFile(), onDisk.ToBytes());
        inMemory = DefaultConfiguration(program, program);
        inMemory.CursorX = 700; // moved on the chart, not stored yet
    }
    // Reads what is on disk now, so each check sees the effect of the save.
    ConfigurationRecord stored() const { return ConfigurationRecord::FromBytes(ReadBytes(configFile())); }

    ConfigurationRecord onDisk;
    ConfigurationRecord inMemory;
};

// Reread-change-write reads the file, applies the change, stores the result, and replaces the
// record in memory with it.
TEST_F(ConfigurationSaving, RereadChangeWriteTakesTheFilesOtherFields)
{
    ASSERT_TRUE(SaveConfigurationReread(appData, inMemory, [](ConfigurationRecord &r) { r.ShowWrecks = 0; }));
    EXPECT_EQ(inMemory.ShowWrecks, 0);
    EXPECT_EQ(inMemory.VesselSpeed, 6.0f);
    EXPECT_EQ(inMemory.CursorX, 512); // the unsaved cursor move is lost
    EXPECT_EQ(stored(), inMemory);
}

// A plain save writes the memory record as it is, including the unsaved cursor position.
TEST_F(ConfigurationSaving, WriteUnchangedStoresTheRecordInMemory)
{
    ASSERT_TRUE(SaveConfiguration(appData, inMemory));
    EXPECT_EQ(stored(), inMemory);
    EXPECT_EQ(stored().CursorX, 700);
}

// The change is applied to the file's own fields, which keep VesselSpeed 6.0, and in memory only
// the changed field is set.
TEST_F(ConfigurationSaving, ChangeACopySetsOneFieldInBoth)
{
    ASSERT_TRUE(SaveConfigurationCopy(appData, inMemory, [](ConfigurationRecord &r) { r.ShowWindOnRoute = -1; }));
    ConfigurationRecord expectedFile = onDisk;
    expectedFile.ShowWindOnRoute = -1;
    EXPECT_EQ(stored(), expectedFile);
    EXPECT_EQ(inMemory.ShowWindOnRoute, -1);
    EXPECT_EQ(inMemory.CursorX, 700);
    // Memory keeps its own VesselSpeed of 5.0, because the copy taken from the file is not put
    // back into memory.
    EXPECT_EQ(inMemory.VesselSpeed, 5.0f);
}

// With the folder missing, both saves fail with an error text and leave the record in memory as it
// was.
TEST_F(ConfigurationSaving, FailedWritesReportAndLeaveMemoryAlone)
{
    const QString noFolder = dir.path() + QStringLiteral("/missing");
    const auto change = [](ConfigurationRecord &r) { r.ShowWindOnRoute = -1; };
    QString error;
    EXPECT_FALSE(SaveConfigurationCopy(noFolder, inMemory, change, &error));
    EXPECT_FALSE(error.isEmpty());
    // The copy save applies the change in memory only after the file is written, so a failed write
    // leaves memory unchanged.
    EXPECT_EQ(inMemory.ShowWindOnRoute, 0); // not applied in memory either
    error.clear();
    EXPECT_FALSE(SaveConfigurationReread(noFolder, inMemory, change, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(inMemory.CursorX, 700); // nothing was read over it
    EXPECT_TRUE(messages.messages().isEmpty()); // the caller reports in its own words
}

// On a full disk the configuration and the wind settings are cut short: each keeps its old file
// whole and the save says why it failed.
TEST_F(ConfigurationSaving, AFullDiskKeepsTheOldFilesAndSaysSo)
{
    // The wind file is saved first so that both old files exist and can be compared after the
    // failed saves.
    WindSettingsRecord wind = WindSettingsRecord::FirstRunDefaults();
    ASSERT_TRUE(SaveWindSettings(appData, wind));
    const QByteArray oldConfig = ReadBytes(configFile());
    const QByteArray oldWind = ReadBytes(windFile());
    wind.TrueWindSpeedText.setText(QStringLiteral("9.5"));
    // Both saves run under a small file size limit, so each write is cut short and must be
    // reported as failed.
    const auto result = test::RunWithFileSizeLimit(10, [&] {
        QString configError, windError;
        const bool config = SaveConfigurationCopy(appData, inMemory, [](ConfigurationRecord &r) { r.VesselSpeed = 7.5f; },
                                                  &configError);
        const bool windSaved = SaveWindSettings(appData, wind, &windError);
        return QByteArray(config ? "config saved" : "config: " + configError.toUtf8()) + '\n'
               + (windSaved ? "wind saved" : "wind: " + windError.toUtf8());
    });
    ASSERT_TRUE(result);
    // Each line must carry its own reason after the prefix, so a save that fails without saying
    // why is caught.
    const QList<QByteArray> lines = result->split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("config: ") && lines[0].size() > 8) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("wind: ") && lines[1].size() > 6) << lines[1].toStdString();
    // The cut-short writes must not replace the old files: both keep their earlier bytes exactly.
    EXPECT_EQ(ReadBytes(configFile()), oldConfig);
    EXPECT_EQ(ReadBytes(windFile()), oldWind);
}

} // namespace
} // namespace velmora
