// The sentence checksum every reader and writer of NMEA sentences shares.

#include "core/NmeaChecksum.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// The exclusive-or of the bytes, independently: Python's functools.reduce(operator.xor, ...)
// gives the same digits for these texts.
TEST(NmeaChecksum, HexDigitsOfTheXor)
{
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"abc", "60"},
        {u"", "00"},
        {u"A", "41"},
        {u"GPRMC,090005.00,A,5048.3500,N,00106.9000,W,0.0,0.0,140625,,", "28"},
        {u"AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0", "3F"},
        {u"PVMLOG,6,2,INVENTED SAMPLE TRACK - NOT REAL", "23"},
        {u"\u00e9", "E9"}, // Windows-1252 byte of é
        {u"\u20ac", "80"}, // the euro sign is byte 0x80 in Windows-1252
    };
    for (const auto &[text, sum] : cases)
        EXPECT_EQ(NmeaChecksum(text), QLatin1String(sum)) << QString::fromUtf16(text).toStdString();
}

TEST(NmeaChecksum, SentenceVerification)
{
    struct Case {
        const char *sentence;
        bool right;
    };
    const Case cases[] = {
        {"!AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0*3F", true},
        {"!AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0*3F\r\n", true}, // a line end after it is ignored
        {"$PVMLOG,6,2,INVENTED SAMPLE TRACK - NOT REAL*23", true},
        {"!AIVDM,1,1,,B,13Pv<H@01pwr4VhM3Iu000060000,0*3E", false},
        {"$abc*60", true},
        {"$ABC*40", true},
        {"$abc*6", false}, // one digit
        {"$J*4a", false},  // lower-case digits fail
        {"$J*4A", true},
        {"*00", false},     // "*" first
        {"$abc", false},    // no checksum at all
        {"$a*b*61", false}, // the first "*" counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(VerifySentenceChecksum(QString::fromLatin1(c.sentence)), c.right) << c.sentence;
}

} // namespace
