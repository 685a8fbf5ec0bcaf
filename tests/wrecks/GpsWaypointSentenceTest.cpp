/*
 * Checks BuildGpsWaypointSentence and its helpers against fixed waypoint sentences. Each GPS type
 * number picks a sentence form and a way of shaping the name, and the position texts become NMEA
 * latitude and longitude fields. SendWaypointToGps hands the finished bytes one at a time to a
 * SerialPut callback. Each built sentence is also compared with test::NmeaSentence applied to its
 * own body, so the framing and checksum match the fixture's.
 */
#include "wrecks/GpsWaypointSentence.h"

#include "WreckFixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(GpsWaypointSentence, TheWorkedExamplesGoOutByteForByte)
{
    struct Case {
        const char *name;
        const char *lat;
        const char *lon;
        int type;
        QByteArray sentence;
    };
    // Type 1 upper-cases the name and drops the parentheses, type 3 uses the PMGNWPL form with six
    // letters and no spaces, and type 2 sends the name as given. The last case pads a one-digit
    // latitude degree to two digits and keeps its minutes as typed, so 5.02.5N becomes 0502.5.
    const Case cases[] = {
        {"Old Wreck (A)", "50.25.41N", "001.18.11W", 1, "$GPWPL,5025.41,N,00118.11,W,OLD WRECK A*18\r\n"},
        {"Old Wreck (A)", "50.25.41N", "001.18.11W", 3, "$PMGNWPL,5025.41,N,00118.11,W,W,0,OLDWRE,,*35\r\n"},
        {"Old Wreck (A)", "50.25.41N", "001.18.11W", 2, "$GPWPL,5025.41,N,00118.11,W,Old Wreck (A)*19\r\n"},
        {"SITE", "5.02.5N", "001.18.11W", 1, "$GPWPL,0502.5,N,00118.11,W,SITE*68\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        const GpsWaypointSentence s = BuildGpsWaypointSentence(c.name, c.lat, c.lon, c.type);
        EXPECT_EQ(s.status, GpsSentenceStatus::Ready);
        EXPECT_EQ(s.sentence, c.sentence);
        // The body between '$' and '*' is rebuilt by the fixture and must give the same bytes, so
        // the checksum and line ending agree with it.
        EXPECT_EQ(s.sentence, test::NmeaSentence(c.sentence.mid(1, c.sentence.indexOf('*') - 1)));
    }
    // Every type number other than 1 and 3, including 0, gives the type 2 sentence with the name
    // unchanged.
    for (const int type : {4, 5, 6, 7, 0}) {
        EXPECT_EQ(BuildGpsWaypointSentence("Old Wreck (A)", "50.25.41N", "001.18.11W", type).sentence,
                  QByteArray("$GPWPL,5025.41,N,00118.11,W,Old Wreck (A)*19\r\n"));
    }
}

TEST(GpsWaypointSentence, NamesAreShapedByTheGpsType)
{
    // Forty characters is longer than both the 32 kept for type 1 and the 6 kept for type 3.
    const QString forty = QStringLiteral("ABCDEFGHIJ").repeated(4);
    EXPECT_EQ(GpsWaypointName(forty, 1), forty.left(32));
    EXPECT_EQ(GpsWaypointName(forty, 3), forty.left(6));
    EXPECT_EQ(GpsWaypointName(forty, 2), forty);
    // Type 1 upper-cases the name and removes the apostrophe, parentheses, underscore and hyphen
    // but keeps spaces. Type 3 also drops the spaces before cutting to six characters.
    EXPECT_EQ(GpsWaypointName(QStringLiteral("St Pete's (no_1)-x"), 1), QStringLiteral("ST PETES NO1X"));
    EXPECT_EQ(GpsWaypointName(QStringLiteral("St Pete's (no_1)-x"), 3), QStringLiteral("STPETE"));

    // An empty name still makes a sentence.
    EXPECT_EQ(BuildGpsWaypointSentence("", "50.25.41N", "001.18.11W", 1).sentence,
              test::NmeaSentence("GPWPL,5025.41,N,00118.11,W,"));
    // A name made only of removed characters leaves the type 3 name field empty, yet a sentence is
    // still built.
    EXPECT_EQ(BuildGpsWaypointSentence("'-_()", "50.25.41N", "001.18.11W", 3).sentence,
              test::NmeaSentence("PMGNWPL,5025.41,N,00118.11,W,W,0,,,"));
    EXPECT_EQ(GpsTypeNumber(QStringLiteral("3")), 3);
    // Type text that is not a number reads as 0, which builds like type 2, as the loop above
    // shows.
    EXPECT_EQ(GpsTypeNumber(QStringLiteral("Magellan")), 0);
}

TEST(GpsWaypointSentence, NoNameCanAddFieldsOrSentences)
{
    for (const int type : {1, 2, 3}) {
        SCOPED_TRACE(type);
        // The name carries every NMEA delimiter, a CR LF and the start of a second sentence. Each
        // one is removed, so exactly one '$', one '*' and one CR survive for every type.
        const QByteArray s =
            BuildGpsWaypointSentence("A,B*C$D!E\\F^G~H\r\n$GPWPL,1", "50.25.41N", "001.18.11W", type).sentence;
        EXPECT_EQ(s.count('$'), 1);
        EXPECT_EQ(s.count('*'), 1);
        EXPECT_EQ(s.count('\r'), 1);
        // The PMGNWPL form has four more commas than GPWPL, so a comma kept from the name would
        // change either count.
        EXPECT_EQ(s.count(','), type == 3 ? 9 : 5);
        EXPECT_LE(s.size(), 82);
    }
    // A long name is cut so that the sentence stays within 82 characters.
    const QByteArray longest = BuildGpsWaypointSentence(QString(100, u'N'), "50.25.4123N", "001.18.1234W", 2).sentence;
    EXPECT_EQ(longest.size(), 82);
    EXPECT_TRUE(longest.endsWith("\r\n"));
    EXPECT_EQ(longest, test::NmeaSentence(longest.mid(1, longest.indexOf('*') - 1)));
    // Characters outside printable ASCII are left out.
    EXPECT_EQ(GpsWaypointName(QStringLiteral("Sønderborg\t1"), 2), QStringLiteral("Snderborg1"));
}

TEST(GpsWaypointSentence, OnlyTextsInThePositionFormAreSent)
{
    struct Case {
        const char *lat;
        const char *lon;
        GpsSentenceStatus status;
    };
    // Latitude is checked first, so with both texts empty the latitude error is reported. A
    // trailing space, a lower-case letter, three degree digits or a comma all refuse the latitude.
    const Case cases[] = {
        {"", "", GpsSentenceStatus::LatitudeError},
        {"", "001.18.11W", GpsSentenceStatus::LatitudeError},
        {"50.25.41N", "", GpsSentenceStatus::LongitudeError},
        {"5025N", "001.18.11W", GpsSentenceStatus::LatitudeError},  // no "."
        {"50.", "001.18.11W", GpsSentenceStatus::LatitudeError},    // ends at its "."
        {"50.N", "001.18.11W", GpsSentenceStatus::LatitudeError},   // no minutes
        {"50.25.41E", "001.18.11W", GpsSentenceStatus::LatitudeError},
        {"50.25.41n", "001.18.11W", GpsSentenceStatus::LatitudeError},
        {"50.25.41N ", "001.18.11W", GpsSentenceStatus::LatitudeError},
        {"150.25.41N", "001.18.11W", GpsSentenceStatus::LatitudeError},
        {"50.2,5.41N", "001.18.11W", GpsSentenceStatus::LatitudeError},
        {"50.25.41N", "1.18.11W,X", GpsSentenceStatus::LongitudeError},
        {"50.25.41N", "1001.18.11W", GpsSentenceStatus::LongitudeError},
        {"50.25.41N", "1.18.11S", GpsSentenceStatus::LongitudeError},
        {"0.0N", "0.0E", GpsSentenceStatus::Ready},
        {"50.25.41N", "1.18.11W", GpsSentenceStatus::Ready},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lat) + " " + c.lon);
        EXPECT_EQ(BuildGpsWaypointSentence("X", c.lat, c.lon, 1).status, c.status);
    }
    // The one-digit degree of 1.18.11W comes out padded to 001 here.
    EXPECT_EQ(NmeaPositionFields(QStringLiteral("1.18.11W"), 3), QStringLiteral("00118.11,W"));

    // Nothing reaches the port for a refused position.
    int written = 0;
    // The callback counts each byte offered to the port and reports every write as successful.
    const SerialPut count = [&](int16_t, uint8_t) { return ++written > 0; };
    EXPECT_EQ(SendWaypointToGps("X", "", "", "1", 0, count), GpsSentenceStatus::LatitudeError);
    EXPECT_EQ(written, 0);
    QByteArray sent;
    int16_t port = -1;
    // The type arrives as the text "3", and port 4 is passed unchanged with every byte.
    EXPECT_EQ(SendWaypointToGps("Old Wreck (A)", "50.25.41N", "001.18.11W", "3", 4,
                                [&](int16_t p, uint8_t b) {
                                    port = p;
                                    sent += char(b);
                                    return true;
                                }),
              GpsSentenceStatus::Ready);
    EXPECT_EQ(port, 4);
    EXPECT_EQ(sent, QByteArray("$PMGNWPL,5025.41,N,00118.11,W,W,0,OLDWRE,,*35\r\n"));

    // After a byte that did not reach the port, no more are tried.
    written = 0;
    // The callback fails on its fifth call. The status is still Ready, so it reports the checks on
    // the texts, not whether the write finished.
    EXPECT_EQ(SendWaypointToGps("X", "50.25.41N", "001.18.11W", "1", 0,
                                [&](int16_t, uint8_t) { return ++written < 5; }),
              GpsSentenceStatus::Ready);
    EXPECT_EQ(written, 5);
}

} // namespace
} // namespace velmora
