// The splitters of RMC, GLL and RMB, and the type test every reader of sentences shares.

#include "core/NmeaParsers.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Expected outcome of one ParseRMCSentence call. Sentence appends the checksum, as the "*5F" check
// below shows. Lat and lon are decimal degrees, negative for south and west. The two texts are
// compared exactly as the parser writes them.
struct RmcCase {
    const char *name;
    QString sentence;
    const char *status;
    double lat;
    double lon;
    const char *latText;
    const char *lonText;
};

// Worked case for "good fix": 5048.3600,N gives 50 + 48.36/60, about 50.806, and LatText
// "50.48.3600N". 00106.9000,W gives -(1 + 6.9/60), and its minutes text is cut to "06.900". Status
// V gives WARNING with "0.0" and "." as texts. A valid fix with one unreadable coordinate also
// gives WARNING: that coordinate reads as 0, while the other coordinate is still read normally.
TEST(ParseRMCSentence, StatusPositionAndTexts)
{
    const RmcCase cases[] = {
        {"good fix", Sentence("GPRMC,090000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,0.3,W,A"), "GOOD",
         50 + 48.36 / 60, -(1 + 6.9 / 60), "50.48.3600N", "001.06.900W"},
        {"southern and eastern", Sentence("GPRMC,120000,A,3351.5000,S,15112.2500,E,0.0,0.0,010125,,"), "GOOD",
         -(33 + 51.5 / 60), 151 + 12.25 / 60, "33.51.5000S", "151.12.250E"},
        // Receivers that send two decimals of a minute are as good as those that send four.
        {"ddmm.mm receiver", Sentence("GPRMC,101500,A,5025.41,N,00118.11,W,5.0,90.0,120526,,"), "GOOD",
         50 + 25.41 / 60, -(1 + 18.11 / 60), "50.25.41N", "001.18.11W"},
        {"whole minutes", Sentence("GPRMC,101500,A,5025,N,00118,W,5.0,90.0,120526,,"), "GOOD", 50 + 25 / 60.0,
         -(1 + 18 / 60.0), "50.25N", "001.18W"},
        // Seven longitude minute characters lose the last one; latitude minutes never do.
        {"long minutes", Sentence("GPRMC,101500,A,5025.12345,N,00118.12345,W,5.0,90.0,120526,,"), "GOOD",
         50 + 25.12345 / 60, -(1 + 18.1234 / 60), "50.25.12345N", "001.18.1234W"},
        {"not valid, no position", Sentence("GPRMC,101500,V,,,,,,,120526,,"), "WARNING", 0, 0, "0.0", "."},
        {"valid but latitude unreadable", Sentence("GPRMC,101500,A,502.5,N,00118.11,W,5.0,90.0,120526,,"), "WARNING",
         0, -(1 + 18.11 / 60), "0.0N", "001.18.11W"},
        {"valid but longitude three digits", Sentence("GPRMC,101500,A,5025.41,N,118.11,W,5.0,90.0,120526,,"),
         "WARNING", 50 + 25.41 / 60, 0, "50.25.41N", ".W"},
        {"letters in a position", Sentence("GPRMC,101500,A,50x5.41,N,00118.11,W,5.0,90.0,120526,,"), "WARNING", 0,
         -(1 + 18.11 / 60), "0.0N", "001.18.11W"},
    };
    // SCOPED_TRACE puts the case name on any failure, so each case needs no message of its own.
    for (const RmcCase &c : cases) {
        SCOPED_TRACE(c.name);
        RmcSentenceFields f;
        ParseRMCSentence(c.sentence, f);
        EXPECT_EQ(f.Status, QLatin1String(c.status));
        // The expected doubles are cast to float, because EXPECT_FLOAT_EQ compares within a few
        // units of float precision and the fields are floats.
        EXPECT_FLOAT_EQ(f.Lat, float(c.lat));
        EXPECT_FLOAT_EQ(f.Lon, float(c.lon));
        EXPECT_EQ(f.LatText, QString::fromUtf8(c.latText));
        EXPECT_EQ(f.LonText, QString::fromUtf8(c.lonText));
    }
}

// The time, speed, course, date and variation fields are copied as text, digit for digit,
// including leading zeros such as "003.1".
TEST(ParseRMCSentence, OtherFields)
{
    RmcSentenceFields f;
    // NMEA 2.3 puts a mode letter after the variation's direction; it is no part of it.
    ParseRMCSentence(Sentence("GPRMC,090000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,0.3,W,A"), f);
    EXPECT_EQ(f.TimeText, "090000.00");
    EXPECT_EQ(f.SpeedText, "4.0");
    EXPECT_EQ(f.CourseText, "195.2");
    EXPECT_EQ(f.DateText, "140625");
    EXPECT_EQ(f.VariationText, "0.3");
    EXPECT_EQ(f.VariationDirection, "W");

    RmcSentenceFields older;
    ParseRMCSentence(Sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), older);
    EXPECT_EQ(older.VariationText, "003.1");
    EXPECT_EQ(older.VariationDirection, "W");
}

// A sentence whose checksum does not verify sets Status to "BAD" and writes no other field. The
// presets of TimeText and Lat below prove that nothing else was touched.
TEST(ParseRMCSentence, BadChecksumsWriteNothing)
{
    const QString good = Sentence("GPRMC,090000.00,A,5048.3600,N,00106.9000,W,4.0,195.2,140625,0.3,W");
    // Its sum is 5F (Python: functools.reduce(operator.xor, map(ord, body))).
    ASSERT_TRUE(good.endsWith(u"*5F"));
    // chopped(1) drops the final 'F', so this sentence ends in "*5f": the right sum in lower-case
    // hexadecimal, which still counts as bad.
    const QString lower = good.chopped(1) + u'f';
    const QString cases[] = {
        good.chopped(1) + u'0', // wrong digit
        lower,                  // lower-case hexadecimal
        good + u'\r',           // a line end left on the sentence
        QString(good).remove(u'*'),
        QStringLiteral("GPRMC,090000.00,A*00"),
    };
    for (const QString &sentence : cases) {
        SCOPED_TRACE(sentence.toStdString());
        RmcSentenceFields f;
        // Values the parser would overwrite if it went on after the failed check.
        f.TimeText = QStringLiteral("kept");
        f.Lat = 12;
        ParseRMCSentence(sentence, f);
        EXPECT_EQ(f.Status, "BAD");
        EXPECT_EQ(f.TimeText, "kept");
        EXPECT_EQ(f.Lat, 12);
    }
}

// The sentence ends after the longitude, so the fields it never reaches keep the caller's values
// rather than being cleared. The position is still read and gives GOOD.
TEST(ParseRMCSentence, ShortSentenceKeepsWhatItCannotReach)
{
    RmcSentenceFields f;
    f.SpeedText = QStringLiteral("caller's");
    f.DateText = QStringLiteral("caller's");
    ParseRMCSentence(Sentence("GPRMC,101500,A,5025.41,N,00118.11,W"), f);
    EXPECT_EQ(f.Status, "GOOD");
    EXPECT_FLOAT_EQ(f.Lat, float(50 + 25.41 / 60));
    EXPECT_EQ(f.SpeedText, "caller's");
    EXPECT_EQ(f.DateText, "caller's");
}

// ParseGLLSentence returns false only when the sentence ends before its status field. A bad
// checksum still returns true, with Status "BAD" and a zero position. Latitude minutes are cut,
// not rounded, to six characters: "48.36789" becomes "48.367" and "48.3600" becomes "48.360".
TEST(ParseGLLSentence, StatusAndPosition)
{
    struct Case {
        const char *name;
        QString sentence;
        bool read;
        const char *status;
        double lat;
        double lon;
        const char *latText;
    };
    const Case cases[] = {
        {"good", Sentence("GPGLL,5048.3600,N,00106.9000,W,090000.00,A,A"), true, "GOOD", 50 + 48.36 / 60,
         -(1 + 6.9 / 60), "50.48.360N"},
        // Minutes are cut to six characters.
        {"long minutes", Sentence("GPGLL,5048.36789,N,00106.90123,W,090000,A"), true, "GOOD", 50 + 48.367 / 60,
         -(1 + 6.901 / 60), "50.48.367N"},
        {"not valid", Sentence("GPGLL,5048.3600,N,00106.9000,W,090000.00,V"), true, "WARNING", 50 + 48.36 / 60,
         -(1 + 6.9 / 60), "50.48.360N"},
        // A latitude that cannot be read is no fix at latitude 0.
        {"short latitude", Sentence("GPGLL,50.3,N,00106.9000,W,090000.00,A"), true, "WARNING", 0, -(1 + 6.9 / 60),
         ".N"},
        {"ends before its status", Sentence("GPGLL,5048.3600,N,00106.9000,W,090000.00"), false, "", 0, 0, ""},
        {"bad checksum", Sentence("GPGLL,5048.3600,N,00106.9000,W,090000.00,A").chopped(1) + u'Z', true, "BAD", 0,
         0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GllSentenceFields f;
        EXPECT_EQ(ParseGLLSentence(c.sentence, f), c.read);
        // After a false return the test makes no claim about the fields.
        if (!c.read)
            continue;
        EXPECT_EQ(f.Status, QLatin1String(c.status));
        EXPECT_FLOAT_EQ(f.Lat, float(c.lat));
        EXPECT_FLOAT_EQ(f.Lon, float(c.lon));
        EXPECT_EQ(f.LatText, QLatin1String(c.latText));
    }
    // One more good sentence checks the time and longitude texts. The longitude "00106.9000"
    // becomes "001.06.900W", with minutes cut to six characters as for the latitude.
    GllSentenceFields f;
    ParseGLLSentence(Sentence("GPGLL,5048.3600,N,00106.9000,W,090000.00,A,A"), f);
    EXPECT_EQ(f.TimeText, "090000.00");
    EXPECT_EQ(f.LonText, "001.06.900W");
}

// Unlike RMC and GLL, RMB writes a degree sign between degrees and minutes and keeps all four
// minute decimals, for example "5047.9400,N" becoming "50°47.9400N". The second sentence ends
// after the destination ID, so RangeText keeps its preset value.
TEST(ParseRMBSentence, Fields)
{
    RmbSentenceFields f;
    ParseRMBSentence(Sentence("GPRMB,A,0.66,L,003,HAMBLEPT1,5047.9400,N,00107.0800,W,0.4,195.2,4.0,V,A"), f);
    EXPECT_EQ(f.CrossTrackError, "0.66");
    EXPECT_EQ(f.SteerDirection, "L");
    EXPECT_EQ(f.DestinationId, "HAMBLEPT1");
    EXPECT_EQ(f.DestinationLatText, "50°47.9400N");
    EXPECT_EQ(f.DestinationLonText, "001°07.0800W");
    EXPECT_EQ(f.RangeText, "0.4");
    EXPECT_EQ(f.BearingText, "195.2");

    RmbSentenceFields cut;
    cut.RangeText = QStringLiteral("kept");
    ParseRMBSentence(Sentence("GPRMB,A,0.66,R,003,DEST"), cut);
    EXPECT_EQ(cut.SteerDirection, "R");
    EXPECT_EQ(cut.DestinationId, "DEST");
    EXPECT_EQ(cut.RangeText, "kept");
}

// Only the address field decides the type: a five-letter address gives its last three letters,
// whatever the two talker letters are, and a '*' right after the address still ends it. Words
// later in the sentence never count, and the '!' start character works like '$'.
TEST(SentenceType, TheAddressDecides)
{
    const std::pair<QString, const char *> cases[] = {
        {Sentence("GPRMC,1"), "RMC"},
        {Sentence("IIRMB,1"), "RMB"},
        {Sentence("GNGLL,1"), "GLL"},
        {QStringLiteral("$GPRMC*00"), "RMC"},
        // A waypoint named after a sentence type, and a comment that mentions one, are not
        // that sentence.
        {Sentence("GPWPL,5025.41,N,00118.11,W,RMC"), "WPL"},
        {Sentence("PVMLOG,6,2,RMC,A,5025.41,N"), ""},
        {Sentence("PGRMC,1"), ""},     // proprietary addresses have no type
        {Sentence("GPRMCX,1"), ""},    // six letters
        {Sentence("RMC,1"), ""},       // three letters
        {QStringLiteral(""), ""},
        {Sentence("AIVDM,1,1,,A,x,0", u'!'), "VDM"},
    };
    for (const auto &[sentence, type] : cases)
        EXPECT_EQ(SentenceType(sentence), QLatin1String(type)) << sentence.toStdString();
}

// Non-negative values, and negative zero, get a blank where the sign would go. The number is
// printed in its shortest form, so 4.0f prints as "4", not "4.0".
TEST(NumberText, LeadingBlankUnlessNegative)
{
    EXPECT_EQ(NumberText(4.0f), " 4");
    EXPECT_EQ(NumberText(195.2f), " 195.2");
    EXPECT_EQ(NumberText(-3.5f), "-3.5");
    EXPECT_EQ(NumberText(-0.0f), " 0");
}

} // namespace
} // namespace velmora::test
