// The payload bit routines and the code tables: the cases the armouring and the program's
// wording fix, and the bit reader the decoders use against the text routines it stands in for.

#include "ais/AisCodeTables.h"
#include "ais/AisPayloadBits.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Traced: '0' is 0 and 'P' is 32 in the first range; '`' continues at 40 and 'w' reaches 63 in the
// second.
TEST(AisPayloadBits, SixBitStringArmourAndItsRepeatRule)
{
    struct Case {
        char16_t character;
        const char *bits;
    };
    const Case cases[] = {{u'0', "000000"}, {u'1', "000001"}, {u'P', "100000"},
                          {u'W', "100111"}, {u'`', "101000"}, {u'w', "111111"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(QChar(c.character)).toStdString());
        QString bits;
        SixBitString(QChar(c.character), bits);
        EXPECT_EQ(bits, QLatin1String(c.bits));
    }
    // Characters outside both ranges keep what the variable held.
    for (const char16_t outside : {u'X', u'x', u',', u'_', u'/'}) {
        // Preset to a known pattern, so the test can show the call leaves it untouched instead of
        // clearing it.
        QString bits = QStringLiteral("101010");
        SixBitString(QChar(outside), bits);
        EXPECT_EQ(bits, QLatin1String("101010"));
        EXPECT_FALSE(IsArmourCharacter(QChar(outside)));
    }
    // In a payload they repeat the bits of the character before, or zeros at the start.
    EXPECT_EQ(PayloadBitText(u"1X"), QLatin1String("000001000001"));
    EXPECT_EQ(PayloadBitText(u"x1"), QLatin1String("000000000001"));
}

TEST(AisPayloadBits, MessageTypeOfTheFirstCharacter)
{
    // Traced: 'B' is 66 minus 48, giving 18. 'H' gives 24. An empty payload gives type 0 instead
    // of failing.
    const std::pair<const char16_t *, int> cases[] = {{u"13Pv", 1},  {u"53Pv", 5},  {u"B3Pv", 18},
                                                      {u"E3:G", 21}, {u"H3Pv", 24}, {u"", 0}};
    for (const auto &[payload, type] : cases)
        EXPECT_EQ(AISMessageType(payload), type) << QString::fromUtf16(payload).toStdString();
}

TEST(AisPayloadBits, BitsToLongAndPowerOfTwo)
{
    // Traced: 000101 is 5 and an empty text is 0. 31 ones are the largest positive value. With 32
    // bits the top bit wraps to INT32_MIN. A digit other than 0 or 1, or a 33rd bit, throws
    // AisBitError.
    EXPECT_EQ(BitsToLong(u"000101"), 5);
    EXPECT_EQ(BitsToLong(u""), 0);
    EXPECT_EQ(BitsToLong(u"1111111111111111111111111111111"), 2147483647); // 31 ones
    EXPECT_EQ(BitsToLong(u"10000000000000000000000000000000"), INT32_MIN); // the 32nd bit is the sign
    EXPECT_THROW(BitsToLong(u"0102"), AisBitError);
    EXPECT_THROW(BitsToLong(u"100000000000000000000000000000000"), AisBitError); // 33 bits
    // PowerOfTwo accepts 0 to 31 only. Its 31 wraps to INT32_MIN, the same as a lone top bit in
    // BitsToLong.
    EXPECT_EQ(PowerOfTwo(0), 1);
    EXPECT_EQ(PowerOfTwo(30), 1073741824);
    EXPECT_EQ(PowerOfTwo(31), INT32_MIN);
    EXPECT_THROW(PowerOfTwo(-1), AisBitError);
    EXPECT_THROW(PowerOfTwo(32), AisBitError);
}

TEST(AisPayloadBits, SixBitCharacterSetWithTheProgramsTwoDifferences)
{
    // 34 gives an apostrophe, the same as 39. 0 gives empty text, as do 64 and -1, which lie
    // outside 0 to 63.
    const std::pair<int, const char *> cases[] = {
        {0, ""},   {1, "A"},  {26, "Z"}, {27, "["}, {28, "\\"}, {31, "_"}, {32, " "}, {33, "!"}, {34, "'"}, {35, "#"},
        {39, "'"}, {40, "("}, {47, "/"}, {48, "0"}, {57, "9"},  {58, ":"}, {63, "?"}, {64, ""},  {-1, ""}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(SixBitChar(int16_t(value)), QLatin1String(text)) << value;
}

// The reader must give exactly what cutting the bit text into fields gives, short fields and
// signed fields included; checked on seeded random payloads and layouts.
TEST(AisPayloadBits, ReaderAgreesWithTheBitTextRoutines)
{
    // The fixed seed makes every run draw the same payloads and layouts, so a failure can be
    // reproduced.
    QRandomGenerator random(2107);
    // All 64 armour characters, the valid ones of both ranges in order.
    const QString armour = QStringLiteral("0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW`abcdefghijklmnopqrstuvw");
    for (int round = 0; round < 400; ++round) {
        QString payload;
        // Lengths of 0 to 29 characters include empty payloads. Twelve fields of 1 to 30 bits
        // usually run past the end, where left() gives a short or empty text that the reader must
        // match.
        const int length = random.bounded(0, 30);
        for (int i = 0; i < length; ++i)
            payload += armour[random.bounded(int(armour.size()))];
        QString rest = PayloadBitText(payload);
        AisBitReader reader(payload);
        for (int field = 0; field < 12; ++field) {
            const int width = random.bounded(1, 31);
            const QString text = rest.left(width);
            rest = rest.mid(width);
            SCOPED_TRACE(QStringLiteral("%1 field %2 width %3").arg(payload).arg(field).arg(width).toStdString());
            switch (random.bounded(3)) {
            case 0:
                EXPECT_EQ(reader.Unsigned(width), BitsToLong(text));
                break;
            case 1: {
                // Two's complement over the requested width. With width 4 and text "1010", 10
                // minus 16 gives -6. The width stays the requested one even when fewer bits were
                // left.
                int64_t expected = BitsToLong(text);
                if (text.startsWith(u'1'))
                    expected -= int64_t(1) << width;
                EXPECT_EQ(reader.Signed(width), expected);
                break;
            }
            default: {
                QString expected;
                // The text goes in groups of 6 bits. A shorter final group is converted as it
                // stands; "11" gives 3, which is "C".
                for (int i = 0; i < text.size(); i += 6)
                    expected += SixBitChar(int16_t(BitsToLong(text.mid(i, 6))));
                EXPECT_EQ(reader.Text(width), expected);
                break;
            }
            }
        }
    }
}

TEST(AisPayloadBits, ZeroPaddedReaderReadsMissingBitsAsZeros)
{
    // A reader over "w" (111111) with a width of 6 and zero padding on: bits past the payload read
    // as 0 instead of being short.
    AisBitReader reader(u"w", 6, true); // 111111
    EXPECT_EQ(reader.Unsigned(4), 15);
    // Traced: the first read takes 1111, which is 15. The next takes the last two ones and two
    // padding zeros, 1100, which is 12.
    EXPECT_EQ(reader.Unsigned(4), 0b1100); // two bits there, two zeros after
    EXPECT_EQ(reader.Unsigned(8), 0);
    // Two 6-bit groups of zeros, each giving empty text, as SixBitChar(0) does.
    EXPECT_EQ(reader.Text(12), QString()); // "@@": padding
}

TEST(AisCodeTables, NavigationStatus)
{
    // 1 gives empty text. 9 to 15 and negative codes fall to "Not defined". 100 has its own entry
    // above that range.
    const std::pair<int, const char *> cases[] = {{0, "Underway engine"},
                                                  {1, ""},
                                                  {2, "Not Under Command"},
                                                  {3, "Restricted manoeuvrability"},
                                                  {4, "Constrained by draught"},
                                                  {5, "Moored"},
                                                  {6, "Aground"},
                                                  {7, "Fishing"},
                                                  {8, "Underway sailing"},
                                                  {9, "Not defined"},
                                                  {15, "Not defined"},
                                                  {100, "AIS Virtual Mark (Aid to Dezudazere)"},
                                                  {-3, "Not defined"}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(NavStatusText(int16_t(code)), QString::fromUtf8(text)) << code;
}

TEST(AisCodeTables, ShipTypes)
{
    // Ranges share texts: 21 to 24 are hazardous categories, and 25 to 29 and 38 to 39 are
    // reserved. 55 is returned as its own number, while 90 and up, and -1, are "Not Classified".
    const std::pair<int, const char *> cases[] = {{0, "Not available"},
                                                  {1, "reserved"},
                                                  {19, "reserved"},
                                                  {20, "Hazardous"},
                                                  {21, "Hazardous category A"},
                                                  {24, "Hazardous category D"},
                                                  {25, "Reserved"},
                                                  {29, "Reserved"},
                                                  {30, "Fishing"},
                                                  {32, "Towing: exceeds 200m or breadth exceeds 25m"},
                                                  {37, "Pleasure Craft"},
                                                  {38, "Reserved"},
                                                  {39, "Reserved"},
                                                  {40, "High speed craft"},
                                                  {49, "High speed craft"},
                                                  {51, "Search and Rescue vessel"},
                                                  {55, "55"},
                                                  {56, "Local Vessel"},
                                                  {57, "Local Vessel"},
                                                  {59, "Ship according to RR Resolution No. 18"},
                                                  {60, "Passenger"},
                                                  {69, "Passenger"},
                                                  {70, "Cargo"},
                                                  {71, "Cargo, Hazardous"},
                                                  {74, "Cargo, Hazardous"},
                                                  {75, "Cargo"},
                                                  {79, "Cargo"},
                                                  {80, "Tanker"},
                                                  {81, "Tanker, Hazardous"},
                                                  {89, "Tanker, Hazardous"},
                                                  {90, "Not Classified"},
                                                  {91, "Hazardous"},
                                                  {94, "Hazardous"},
                                                  {95, "Not Classified"},
                                                  {99, "Not Classified"},
                                                  {255, "Not Classified"},
                                                  {-1, "Not Classified"}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(ShipTypeText(code), QString::fromUtf8(text)) << code;
}

TEST(AisCodeTables, AidToNavigationTypes)
{
    EXPECT_EQ(AtoNTypeText(0), QLatin1String("Default"));
    EXPECT_EQ(AtoNTypeText(3), QLatin1String("Structure"));
    EXPECT_EQ(AtoNTypeText(22), QLatin1String("Cardinal Mark S"));
    // Text 27 is compared with its trailing space. 32 gives empty text, so the table ends at 31.
    EXPECT_EQ(AtoNTypeText(27), QLatin1String("Preferred Channel Starboard hand ")); // its trailing space
    EXPECT_EQ(AtoNTypeText(31), QLatin1String("Light Starboard hand Mark"));
    EXPECT_EQ(AtoNTypeText(32), QString());
}

} // namespace
