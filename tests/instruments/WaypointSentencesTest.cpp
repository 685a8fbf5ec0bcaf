// The sentences that carry waypoints to a GPS: the worked sentences byte for byte with their
// checksums summed here independently, the position and name shaping of each window, names that
// try to add fields or sentences, gpsbabel reading our "$GPWPL" bytes back as waypoints, and a
// sentence the port stops taking.

#include "instruments/UploadLists.h"
#include "instruments/WaypointSentences.h"

#include "FakeSerialLayer.h"
#include "InstrumentsTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// The checksum summed here, not by the code under test.
QByteArray XorChecksum(QByteArrayView body)
{
    uint8_t sum = 0;
    for (const char c : body)
        sum ^= uint8_t(c);
    return QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
}

// The body between "$" and "*" carries the two digits that follow it, and the line ends in CR LF.
void ExpectSound(const QByteArray &sentence)
{
    ASSERT_TRUE(sentence.startsWith('$') && sentence.endsWith("\r\n")) << sentence.toStdString();
    const qsizetype star = sentence.indexOf('*');
    ASSERT_GT(star, 0);
    EXPECT_EQ(sentence.mid(star + 1, 2), XorChecksum(sentence.mid(1, star - 1))) << sentence.toStdString();
    EXPECT_EQ(star + 5, sentence.size()) << "nothing but the checksum and CR LF after the *";
}

GpxWaypoint Waypoint(float lat, float lon, const QString &name) { return GpxWaypoint{lat, lon, name, {}, {}}; }

TEST(WaypointSentences, TheWorkedSentencesGoOutByteForByte)
{
    const GpxWaypoint dover = Waypoint(50 + 25.41f / 60, -(1 + 18.11f / 60), QStringLiteral("DOVER"));
    struct Case {
        const char *what;
        QByteArray sentence;
        QByteArray expected;
    };
    const Case cases[] = {
        {"type 1, name", UploadSentence(1, dover, 1, false), "$GPWPL,5025.41,N,00118.11,W,DOVER*1C\r\n"},
        {"type 3, name", UploadSentence(3, dover, 1, false), "$PMGNWPL,5025.41,N,00118.11,W,W,0,DOVER,,*78\r\n"},
        {"type 1, number", UploadSentence(1, dover, 1, true), "$GPWPL,5025.41,N,00118.11,W,0001*57\r\n"},
        {"typed texts", *SingleUploadSentence(1, QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W"),
                                              QStringLiteral(" DOVER ")),
         "$GPWPL,5025.41,N,00118.11,W,DOVER*1C\r\n"},
        {"a checksum below 16", *SingleUploadSentence(1, QStringLiteral("50.25.41N"), QStringLiteral("001.18.11W"),
                                                      QStringLiteral("V")),
         "$GPWPL,5025.41,N,00118.11,W,V*00\r\n"},
        {"eastern Magellan", UploadSentence(3, Waypoint(0, 0, QStringLiteral("ZERO")), 1, false),
         "$PMGNWPL,0000.00,N,00000.00,E,W,0,ZERO,,*2D\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.sentence, c.expected);
        ExpectSound(c.sentence);
    }
    EXPECT_EQ(QByteArray(kHandOnCommand), "$PMGNCMD,HANDON*70\r\n");
    ExpectSound(kHandOnCommand);
}

TEST(WaypointSentences, PositionTextsBecomeFieldsOrAreRefused)
{
    struct Case {
        const char *text;
        int digits;
        std::optional<QString> fields;
    };
    const Case cases[] = {
        {"50.25.41N", 2, QStringLiteral("5025.41,N,")},
        {"001.18.11W", 3, QStringLiteral("00118.11,W")},
        {"5.03.20N", 2, QStringLiteral("0503.20,N,")},
        {"1.18.11E", 3, QStringLiteral("00118.11,E")},
        {"50.25.413N", 2, QStringLiteral("5025.413,N,")}, // minutes as they stand
        {"5.3.2N", 2, QStringLiteral("053.2,N,")},
        {"  50.25.41S ", 2, QStringLiteral("5025.41,S,")},
        {"", 2, std::nullopt},
        {"   ", 2, std::nullopt},
        {"5025N", 2, std::nullopt},      // no "."
        {"50.", 2, std::nullopt},        // ends at its "."
        {"50.N", 2, std::nullopt},       // no minutes
        {"50.25.N", 2, std::nullopt},    // decimals without digits
        {"150.25.41N", 2, std::nullopt}, // three degree digits for a latitude
        {"50.25.41E", 2, std::nullopt},  // the other axis
        {"001.18.11N", 3, std::nullopt},
        {"50.2,5.41N", 2, std::nullopt},
        {"50.25.41n", 2, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PositionTextToNmea(QString::fromLatin1(c.text), c.digits), c.fields);
    }
}

TEST(WaypointSentences, IdentitiesAreShapedPerWindowAndReceiver)
{
    struct Case {
        int type;
        const char *name;
        int number;
        bool numbers;
        const char *identity;
    };
    const Case cases[] = {
        {2, "Old Pier (S)", 1, false, "OLDPIE"},
        {3, "Old Pier (S)", 1, false, "OLDPIE"},
        {1, "Old Pier (S)", 1, false, "Old Pier (S)"},
        {2, "St Pete's", 1, false, "STPETE"},
        {1, "St Pete's", 1, false, "St Pete's"},
        {2, "a.b-c_d", 1, false, "A.BCD"}, // other punctuation stays
        {1, "  Needles  ", 1, false, "Needles"},
        {1, "Dover", 1, true, "0001"},
        {3, "Dover", 42, true, "0042"},
        {1, "Dover", 999, true, "0999"},
        {1, "Dover", 12345, true, "12345"},
        {1, "", 7, false, "0007"},     // nothing to send goes out as the number
        {1, "$*,!", 8, false, "0008"}, // nor does a name of nothing a sentence may carry
        {2, "()-_ ", 9, false, "0009"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UploadIdentity(c.type, QString::fromLatin1(c.name), c.number, c.numbers),
                  QString::fromLatin1(c.identity));
    }
    // A stored name ends at its first NUL.
    EXPECT_EQ(UploadIdentity(1, QStringLiteral("NAB") + QChar(0) + QStringLiteral("junk"), 1, false),
              QStringLiteral("NAB"));

    // The single upload: Garmin takes eight characters, case is kept, blanks and bad positions
    // send nothing.
    const QString lat = QStringLiteral("50.25.41N");
    const QString lon = QStringLiteral("001.18.11W");
    EXPECT_EQ(*SingleUploadSentence(2, lat, lon, QStringLiteral("WESTPIERHEAD")),
              "$GPWPL,5025.41,N,00118.11,W,WESTPIER*" + XorChecksum("GPWPL,5025.41,N,00118.11,W,WESTPIER") + "\r\n");
    EXPECT_TRUE(SingleUploadSentence(3, lat, lon, QStringLiteral("dover"))->contains(",W,0,dover,,*"));
    EXPECT_TRUE(SingleUploadSentence(1, lat, lon, QStringLiteral("99"))->contains(",W,99*"));
    EXPECT_FALSE(SingleUploadSentence(1, lat, lon, QStringLiteral("   ")));
    EXPECT_FALSE(SingleUploadSentence(1, QString(), lon, QStringLiteral("X")));
    EXPECT_FALSE(SingleUploadSentence(1, lat, QStringLiteral("001."), QStringLiteral("X")));
}

TEST(WaypointSentences, NoNameAddsFieldsOrSentences)
{
    const QString hostile = QStringLiteral("A\r\n$PMGNCMD,DELETE,WAYPOINTS*00\r\n,B*C!D\\E^F~G") + QString(100, u'N');
    for (const int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        const QByteArray s = UploadSentence(type, Waypoint(50.5f, -1.25f, hostile), 1, false);
        ExpectSound(s);
        EXPECT_EQ(s.count('$'), 1);
        EXPECT_EQ(s.count('*'), 1);
        EXPECT_EQ(s.count('\r'), 1);
        EXPECT_EQ(s.count('\n'), 1);
        EXPECT_EQ(s.count(','), type == 3 ? 9 : 5);
        EXPECT_LE(s.size(), 82);
    }
    EXPECT_EQ(UploadSentence(1, Waypoint(50.5f, -1.25f, hostile), 1, false).size(), 82);
}

TEST(WaypointSentences, GpsbabelReadsTheWaypointsBack)
{
    const QList<GpxWaypoint> waypoints = {Waypoint(50.42345f, -1.30183f, QStringLiteral("DOVER")),
                                          Waypoint(-33.8568f, 151.2153f, QStringLiteral("Opera House")),
                                          Waypoint(0.5f, -179.99f, QStringLiteral("Dateline"))};
    QByteArray bytes;
    for (int i = 0; i < waypoints.size(); ++i)
        bytes += UploadSentence(1, waypoints[i], i + 1, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sent.nmea"));
    WriteBytes(path, bytes);
    const std::optional<QByteArray> csv =
        RunOracle(QStringLiteral("gpsbabel"), {QStringLiteral("-i"), QStringLiteral("nmea"), QStringLiteral("-f"), path,
                                               QStringLiteral("-o"), QStringLiteral("unicsv"), QStringLiteral("-F"),
                                               QStringLiteral("-")});
    ASSERT_TRUE(csv);
    const QList<QByteArray> lines = csv->trimmed().split('\n');
    ASSERT_EQ(lines.size(), waypoints.size() + 1) << csv->toStdString();
    for (int i = 0; i < waypoints.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList fields = SplitCsvLine(QString::fromLatin1(lines[i + 1]).trimmed());
        ASSERT_EQ(fields.size(), 4);
        // The texts carry minutes to two decimals: half a hundredth of a minute.
        EXPECT_NEAR(fields[1].toDouble(), waypoints[i].lat, 0.005 / 60 + 1e-6);
        EXPECT_NEAR(fields[2].toDouble(), waypoints[i].lon, 0.005 / 60 + 1e-6);
        EXPECT_EQ(fields[3], waypoints[i].name);
    }
}

// A port that stops taking bytes ends the sentence there: the rest would reach the receiver as a
// malformed one. What went out, and why the rest did not, is said in the port layer's words.
TEST(WaypointSentences, ASentenceThePortStopsTakingIsCutThereAndSaid)
{
    const QByteArray dover = "$GPWPL,5025.41,N,00118.11,W,DOVER*1C\r\n";
    struct Case {
        const char *what;
        qsizetype failAfter; // -1: the port takes everything
        QString told;
    };
    const Case cases[] = {
        {"taken whole", -1, QString()},
        {"the first byte refused", 0, "Nothing was sent: port COM3 could not be written: Input/output error."},
        {"refused after ten bytes", 10,
         "The waypoint was not sent whole: port COM3 could not be written: Input/output error."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeSerialLayer serial;
        serial.port(2);
        ASSERT_EQ(SioReset(2, 1024, 1024), 0);
        if (c.failAfter >= 0) {
            serial.port(2).writeFailure = QStringLiteral("Input/output error.");
            serial.port(2).writeFailureAfter = c.failAfter;
        }
        const SentenceSent sent = SendSentenceToGps(2, dover);
        EXPECT_EQ(sent.Whole(), c.failAfter < 0);
        EXPECT_EQ(serial.port(2).sent, c.failAfter < 0 ? dover : dover.left(c.failAfter));
        EXPECT_EQ(sent.Written, serial.port(2).sent.size());
        if (!sent.Whole()) {
            EXPECT_EQ(SentenceFailureText(2, sent), c.told);
            EXPECT_EQ(UploadFailureText(2, sent, 3, 5), c.told + QStringLiteral(" 2 of 5 waypoints were sent."));
        }
    }
}

} // namespace
} // namespace velmora::test
