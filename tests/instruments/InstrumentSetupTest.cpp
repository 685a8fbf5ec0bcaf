// The pieces the instrument windows stand on: the port list and typed ports, receiver types,
// recording names, read-out boxes, the GPS settings' check, the connector read-out and log of
// the port diagnosis, the comment entry and the waypoint the GPS steers to saved to a file.

#include "instruments/CommsMonitor.h"
#include "instruments/GpsCommentEntry.h"
#include "instruments/GpsSettings.h"
#include "instruments/GpsWaypointSave.h"
#include "instruments/MarshallComms.h"
#include "instruments/NmeaRecording.h"
#include "instruments/PortSetup.h"
#include "instruments/Serial.h"
#include "instruments/TrackArrays.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"

#include "SwitchesTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Ports 0 to 2 are created in the fake serial layer; port 3 and above do not exist.
class InstrumentSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int port = 0; port < 3; ++port)
            m_serial.port(port);
    }

    SwitchesHome m_home;
    FakeSerialLayer m_serial;
    ScriptedMessages m_messages;
};

// Ports 0, 2 and 3 are mapped first; port 2 is held open and port 3 is a folder, and neither
// appears in the list.
TEST_F(InstrumentSetup, PortListOffersMappedAndSystemDevicesNotHeldHere)
{
    SetSerialPortPath(0, QStringLiteral("/dev/null"));
    SetSerialPortPath(2, QStringLiteral("/dev/zero"));
    SetSerialPortPath(3, QDir::tempPath()); // a folder is no device
    ASSERT_GE(m_serial.Reset(2, 1024, 1024), 0);

    // /dev/full is new: it takes the lowest free number, 1, and keeps it.
    const QList<ListedPort> ports = ListSerialPorts({QStringLiteral("/dev/full"), QStringLiteral("/dev/null")});
    // /dev/null keeps its mapped number 0, and /dev/full, new, takes 1, the lowest free number.
    EXPECT_EQ(ports, (QList<ListedPort>{{0, QStringLiteral("/dev/null")}, {1, QStringLiteral("/dev/full")}}));
    EXPECT_EQ(SerialPortPath(1), QStringLiteral("/dev/full"));
    // The text shows the port number plus one, then two blanks and the path.
    EXPECT_EQ(ListedPortText(ports.at(1)), QStringLiteral("2  /dev/full"));
    // Listing opens nothing.
    EXPECT_FALSE(m_serial.IsOpen(0));
    EXPECT_FALSE(m_serial.IsOpen(1));
}

// A leading number gives the port one below it, so the accepted texts "1" to "257" give ports 0 to
// 256; a device path gives its mapped number or, if new, the lowest free one; anything else fails
// with an error.
TEST_F(InstrumentSetup, PortOfListText)
{
    SetSerialPortPath(0, QStringLiteral("/dev/null"));
    const QString plainFile = m_home.Track(QStringLiteral("x"));
    WriteBytes(plainFile, "x");
    struct Case {
        QString text;
        std::optional<int> port;
    };
    const Case cases[] = {
        {QStringLiteral("4"), 3},
        {QStringLiteral(" 12  /dev/ttyUSB0"), 11},
        {QStringLiteral("257"), 256},
        {QStringLiteral("/dev/null"), 0},     // mapped already
        {QStringLiteral("/dev/zero"), 1},     // new: the lowest free number
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("258"), std::nullopt},
        {QStringLiteral("2.5"), std::nullopt},
        {QStringLiteral("COM1"), std::nullopt},
        {QString(), std::nullopt},
        {plainFile, std::nullopt}, // a file, not a device
        {QStringLiteral("/dev/no such device"), std::nullopt},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(PortOfListText(c.text, &error), c.port) << c.text.toStdString();
        // The error text is empty exactly when a port is returned.
        EXPECT_EQ(error.isEmpty(), c.port.has_value()) << c.text.toStdString();
    }
    // Reading "/dev/zero" mapped it at 1, the lowest number not taken by /dev/null at 0.
    EXPECT_EQ(SerialPortPath(1), QStringLiteral("/dev/zero"));
}

// The seven types give 4800 for types 1 to 4, then 9600, 19200 and 38400 for 5, 6 and 7; types 0
// and 9, outside the list, also give 4800.
TEST_F(InstrumentSetup, ReceiverTypesAndTheirRates)
{
    const QStringList names = GpsTypeNames();
    ASSERT_EQ(names.size(), 7);
    const std::pair<int, int> rates[] = {{1, 4800}, {2, 4800}, {3, 4800}, {4, 4800}, {5, 9600}, {6, 19200}, {7, 38400},
                                         {0, 4800}, {9, 4800}};
    for (const auto &[type, rate] : rates)
        EXPECT_EQ(BaudRateOfCode(GpsTypeBaudCode(type)), rate) << type;
    // The names list counts from zero, so at(2) is type 3 and at(6) is type 7.
    EXPECT_EQ(names.at(2), QStringLiteral("Magellan(NMEA 0183)"));
    EXPECT_EQ(names.at(6), QStringLiteral("USB 38400 Baud"));
    // Blanks around the number are allowed; 0, 9, an empty text and a non-number all read as type
    // 1.
    const std::pair<const char *, int> texts[] = {{"7", 7}, {" 3  ", 3}, {"0", 1}, {"9", 1}, {"", 1}, {"x", 1}};
    for (const auto &[text, type] : texts)
        EXPECT_EQ(GpsTypeOfText(QLatin1String(text)), type) << text;
}

TEST_F(InstrumentSetup, RecordingNames)
{
    // The name is day, month abbreviation and year, so the test sets an English locale and puts
    // back the C locale afterwards.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(DefaultRecordingName(QDate(2011, 3, 12)), QStringLiteral("12Mar2011"));
    EXPECT_EQ(DefaultRecordingName(QDate(2025, 12, 1)), QStringLiteral("01Dec2025"));
    QLocale::setDefault(QLocale::c());

    const QString refused = QStringLiteral("*`!\u00A3$%^&=#~;:@?/.><,");
    // The size check catches a character lost from the refused set.
    ASSERT_EQ(refused.size(), 20);
    for (const QChar c : refused)
        EXPECT_TRUE(RecordingNameKeyRefused(c)) << int(c.unicode());
    for (const QChar c : QStringLiteral("\\\"|aZ09 -_()"))
        EXPECT_FALSE(RecordingNameKeyRefused(c)) << int(c.unicode());
}

TEST_F(InstrumentSetup, ReadoutBoxesKeepPrintableTextWithinTheirCaps)
{
    // Control characters other than CR and LF are dropped, here 0x01, the tab, the escape and
    // 0x7F, while the printable "[2J" after the escape stays.
    EXPECT_EQ(PrintableReceivedText(QStringLiteral("$GP\x01RMC\t,\x1b[2J*1C\r\n\x7f")), QStringLiteral("$GPRMC,[2J*1C\r\n"));
    QString box = QStringLiteral("abc");
    // The cap keeps the newest 5 characters: "abc" plus "defg" (the NUL dropped) is "abcdefg",
    // leaving "cdefg".
    AppendReceivedText(box, QStringLiteral("def\x00g"), 5);
    EXPECT_EQ(box, QStringLiteral("cdefg"));

    QString readout(2048, u'x');
    // At 2048 characters nothing is trimmed.
    TrimSetupReadout(readout);
    EXPECT_EQ(readout.size(), 2048); // not past 2048 yet
    readout += QStringLiteral("y");
    readout[1499] = u'F';
    // Past 2048 the first 1499 characters go, so 2049 characters leave 550, starting with the one
    // at index 1499.
    TrimSetupReadout(readout);
    EXPECT_EQ(readout.size(), 2049 - 1499);
    EXPECT_EQ(readout.front(), u'F'); // from the 1500th character on
}

// Every field is checked before the record is changed, so a failing input leaves the record's
// bytes exactly as they were.
TEST_F(InstrumentSetup, GpsSettingsAreCheckedBeforeAnyIsSet)
{
    GpsSettingsInput input;
    input.PortText = QStringLiteral("3");
    input.GpsType = 6;
    input.IntervalSeconds = 30;
    input.LineWidthText = QStringLiteral("3");
    input.BoatColour = 0x00FF00;
    input.HeadingVectorText = QStringLiteral("0.5");
    input.AheadIntervalText = QStringLiteral("20 min");
    input.TrackPlotState = 2;
    input.TrackComments = true;
    input.CentreTicked = true;
    input.RangeCirclesOn = false;
    input.HorizonText = QStringLiteral("7");
    input.VhfText = QStringLiteral("12");
    input.RadarText = QString();

    ConfigurationRecord record = Configuration();
    QString error;
    ASSERT_TRUE(ApplyGpsSettings(input, record, &error)) << error.toStdString();
    // Port text "3" gives index 2.
    EXPECT_EQ(record.GPSPort, 2);
    EXPECT_EQ(record.GPSType.text(), QStringLiteral("6"));
    // Type 6 sets its own baud code, 6.
    EXPECT_EQ(record.GPSBaudCode, 6);
    EXPECT_EQ(record.GPSLogInterval, 30);
    EXPECT_EQ(record.BoatLineWidth, 3);
    EXPECT_EQ(record.HeadingVectorLength, 0.5f);
    // The number at the start of "20 min" is taken, giving 20.
    EXPECT_EQ(record.AheadPlotInterval, 20.0f);
    EXPECT_EQ(record.ShowTrack, 2.0f);
    EXPECT_EQ(record.TrackCommentsFlag, 0.0f);
    EXPECT_EQ(record.CentreOnGPS, -1);
    EXPECT_EQ(record.ShowRangeRings, 0);
    EXPECT_EQ(record.HorizonRangeRing, 7.0f);
    EXPECT_EQ(record.RadarRangeRing, 0.0f); // no number: 0

    // Each entry spoils one field of a good input and names the field the error must mention; "0"
    // is a port below the lowest, "40000" a width that is refused.
    const std::pair<void (*)(GpsSettingsInput &), const char *> bad[] = {
        {[](GpsSettingsInput &i) { i.PortText = QStringLiteral("x"); }, "GPS Port"},
        {[](GpsSettingsInput &i) { i.PortText = QStringLiteral("0"); }, "GPS Port"},
        {[](GpsSettingsInput &i) { i.LineWidthText = QStringLiteral("wide"); }, "Line Width"},
        {[](GpsSettingsInput &i) { i.LineWidthText = QStringLiteral("40000"); }, "Line Width"},
    };
    for (const auto &[spoil, named] : bad) {
        GpsSettingsInput spoilt = input;
        spoil(spoilt);
        ConfigurationRecord untouched = Configuration();
        const QByteArray before = untouched.ToBytes();
        EXPECT_FALSE(ApplyGpsSettings(spoilt, untouched, &error));
        EXPECT_TRUE(error.contains(QLatin1String(named))) << error.toStdString();
        EXPECT_EQ(untouched.ToBytes(), before);
    }
}

// Each pin line shows the port's state: "Port Doesnt exist" for a port the fake lacks, "Port Not
// Open" for one not opened, and SET or CLEAR for an open one; the second argument is shown as the
// online code.
TEST_F(InstrumentSetup, ConnectorReadout)
{
    const QString missing = ConnectionDetailsText(5, 0);
    EXPECT_TRUE(missing.contains(QStringLiteral("\r\nDCD Port Doesnt exist\r\n")));
    EXPECT_TRUE(missing.contains(QStringLiteral("PIN 3\r\nPort Doesnt exist\r\n")));
    EXPECT_TRUE(missing.endsWith(QStringLiteral("\r\nRI Port Doesnt exist\r\n")));
    EXPECT_EQ(ConnectionDetailsText(2, 0),
              QStringLiteral("Go On Line Code=0\r\nDCD Port Not Open\r\nData In to PC PIN 2\r\nData Out of PC PIN 3\r\n"
                             "Port Not Open\r\nSignal ground PIN 5\r\nDSR Port Not Open\r\nRTS Port Not Open\r\n"
                             "CTS Port Not Open\r\nRI Port Not Open\r\n"));
    // After the open, DTR and RTS read SET without the test setting them, while DCD and CTS are
    // SET only because the fake raises them here.
    ASSERT_EQ(OpenCommPort(0, 4), 1);
    m_serial.port(0).dcd = true;
    m_serial.port(0).cts = true;
    EXPECT_EQ(ConnectionDetailsText(0, 1),
              QStringLiteral("Go On Line Code=1\r\nDCD Status = SET (Pin 1-IN)\r\nData In to PC PIN 2\r\n"
                             "Data Out of PC PIN 3\r\nDTR Status = SET (Pin 4-OUT)\r\nSignal ground PIN 5\r\n"
                             "DSR Status = CLEAR(Pin 6-IN)\r\nRTS Status = SET (Pin 7-OUT)\r\n"
                             "CTS Status = SET (Pin 8-IN)\r\nRI Status = CLEAR(Pin 9-IN)\r\n"));

    // Known rates map to their codes with blanks trimmed; an unknown or empty text gives 0, the
    // same as 110.
    const std::pair<const char *, int> rates[] = {{"110", 0},   {"4800", 4},    {"38400", 7}, {"115200", 9},
                                                  {" 9600 ", 5}, {"12345", 0}, {"", 0}};
    for (const auto &[text, code] : rates)
        EXPECT_EQ(BaudCodeOfRateText(QLatin1String(text)), code) << text;
}

// Ten 4000-byte writes give 40000 bytes, all kept, in the order they were appended.
TEST_F(InstrumentSetup, CommsLogAppendsWithoutALengthLimit)
{
    QByteArray all;
    for (int i = 0; i < 10; ++i) {
        const QByteArray bite = RandomBytes(4000, quint32(i));
        all += bite;
        QString error;
        ASSERT_TRUE(AppendCommsLog(QStringLiteral("monitor"), bite, &error)) << error.toStdString();
    }
    EXPECT_EQ(ReadBytes(Startup().DataFolder + QStringLiteral("/VelmoraFiles/monitor.txt")), all);
    // Names holding a separator, a parent folder or only blanks give no path and are refused.
    for (const char *name : {"../monitor", "a/b", "a\\b", "  ", ".."}) {
        QString error;
        EXPECT_TRUE(CommsLogPath(QLatin1String(name)).isEmpty()) << name;
        EXPECT_FALSE(AppendCommsLog(QLatin1String(name), "x", &error)) << name;
    }
}

// Each comment goes onto the track list at once and its group into the recording queue, with the
// pending flag set.
TEST_F(InstrumentSetup, CommentGoesOnTheTrackAtOnceAndIntoTheQueue)
{
    State().GPSLat = 50.42350f;
    State().GPSLon = -1.30183f;
    State().GPSTimeText = QStringLiteral("101530.250");
    State().GPSDateText = QStringLiteral("140625");
    ASSERT_TRUE(EnterGpsComment({QStringLiteral("  Needles abeam"), QString(), QString(), QString(), QStringLiteral("end")}));
    ASSERT_TRUE(EnterGpsComment({QStringLiteral("second"), QString(), QString(), QString(), QString()}));

    const QList<TrackCommentRecord> &comments = TrackComments();
    // The list keeps an empty record after the entries.
    ASSERT_EQ(comments.size(), 3); // two and the empty slot
    // Each line is padded with blanks to 40 characters.
    EXPECT_EQ(comments.at(0).Lines[0], QStringLiteral("  Needles abeam").leftJustified(40));
    EXPECT_EQ(comments.at(0).Lines[4], QStringLiteral("end").leftJustified(40));
    // The time is cut to 8 characters and the date padded to 8.
    EXPECT_EQ(comments.at(0).Time, QStringLiteral("101530.2"));
    EXPECT_EQ(comments.at(0).Date, QStringLiteral("140625  "));
    EXPECT_EQ(comments.at(0).Lat, 50.42350f);
    EXPECT_EQ(comments.at(2), TrackCommentRecord{});
    ASSERT_EQ(NmeaRecorder().PendingCommentGroups.size(), 2);
    // Leading blanks stay on the chart and go from the recording.
    EXPECT_EQ(NmeaRecorder().PendingCommentGroups.at(0)[1], Sentence(QStringLiteral("PVMLOG,6,2,Needles abeam")));
    EXPECT_EQ(State().LogCommentPending, -1);
}

TEST_F(InstrumentSetup, WaypointTexts)
{
    // The degree sign and the hemisphere letter are both required and S makes the value negative;
    // 95 is refused as a latitude. 25.41 minutes gives 50 + 25.41 / 60 = 50.4235.
    const std::pair<const char *, std::optional<double>> lat[] = {
        {"50\u00B025.41N", 50.4235}, {"50\u00B025.41S", -50.4235}, {"00\u00B000.00N", 0.0},
        {"5025.41N", std::nullopt},  {"50\u00B0xx.00N", std::nullopt}, {"50\u00B025.41", std::nullopt},
        {"95\u00B000.00N", std::nullopt}, {"", std::nullopt}};
    for (const auto &[text, value] : lat) {
        const auto read = WaypointTextDegrees(QString::fromUtf8(text), 2);
        ASSERT_EQ(read.has_value(), value.has_value()) << text;
        if (value) {
            EXPECT_NEAR(*read, *value, 1e-9) << text;
        }
    }
    // The second argument is 3 for this three-digit longitude; W makes it negative.
    EXPECT_NEAR(*WaypointTextDegrees(QString::fromUtf8("001\u00B018.11W"), 3), -(1 + 18.11 / 60), 1e-9);
}

// The file already holds two waypoints; the saved one is added after them, and gpsbabel reads the
// file back as CSV so the check does not rely on this program's own reader.
TEST_F(InstrumentSetup, SavedWaypointJoinsTheWaypointsOfTheFile)
{
    Configuration().WaypointFolder.setText(Startup().DataFolder + QStringLiteral("/"));
    Configuration().WaypointFileName.setText(QStringLiteral("trip.gpx"));
    const QString path = CurrentWaypointFilePath(Configuration());
    const QList<GpxWaypoint> earlier = {{50.7f, -1.3f, QStringLiteral("Needles"), QString(), QString()},
                                        {50.8f, -1.1f, QStringLiteral("Spit Sand"), QString(), QString()}};
    WriteBytes(path, WaypointGpxDocument(earlier));

    QString error;
    ASSERT_TRUE(SaveGpsWaypoint(QStringLiteral("OUISTR"), QString::fromUtf8("49\u00B020.00N"),
                                QString::fromUtf8("000\u00B014.50W"), &error))
        << error.toStdString();
    const auto babel = RunOracle(QStringLiteral("gpsbabel"), {QStringLiteral("-i"), QStringLiteral("gpx"),
                                                              QStringLiteral("-f"), path, QStringLiteral("-o"),
                                                              QStringLiteral("unicsv"), QStringLiteral("-F"), QStringLiteral("-")});
    ASSERT_TRUE(babel);
    QStringList rows = QString::fromUtf8(*babel).split(u'\n', Qt::SkipEmptyParts);
    // Columns are found by header name, so their order in the output does not matter.
    const QStringList header = rows.takeFirst().trimmed().split(u',');
    const qsizetype latAt = header.indexOf(QStringLiteral("Latitude"));
    const qsizetype lonAt = header.indexOf(QStringLiteral("Longitude"));
    const qsizetype nameAt = header.indexOf(QStringLiteral("Name"));
    ASSERT_EQ(rows.size(), 3);
    const std::tuple<const char *, double, double> expected[] = {
        {"Needles", 50.7, -1.3}, {"Spit Sand", 50.8, -1.1}, {"OUISTR", 49 + 20.0 / 60, -(14.5 / 60)}};
    for (qsizetype i = 0; i < 3; ++i) {
        const QStringList fields = SplitCsvLine(rows.at(i).trimmed());
        EXPECT_EQ(fields.at(nameAt), QLatin1String(std::get<0>(expected[i])));
        EXPECT_NEAR(fields.at(latAt).toDouble(), std::get<1>(expected[i]), 1e-5);
        EXPECT_NEAR(fields.at(lonAt).toDouble(), std::get<2>(expected[i]), 1e-5);
    }

    // A position that cannot be read, and a file that cannot: nothing is written.
    EXPECT_FALSE(SaveGpsWaypoint(QStringLiteral("x"), QStringLiteral("garbage"), QString::fromUtf8("000\u00B014.50W"), &error));
    // A cut-off file cannot be read, so the save fails and the file's bytes stay as written.
    WriteBytes(path, "<gpx><wpt lat=");
    EXPECT_FALSE(SaveGpsWaypoint(QStringLiteral("x"), QString::fromUtf8("49\u00B020.00N"),
                                 QString::fromUtf8("000\u00B014.50W"), &error));
    EXPECT_EQ(ReadBytes(path), QByteArray("<gpx><wpt lat="));
}

} // namespace
} // namespace velmora::test
