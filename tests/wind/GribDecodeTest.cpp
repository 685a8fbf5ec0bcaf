// The GRIB edition 1 decoder on sections and messages assembled by hand: the octet rules one by
// one, the reader's walk through a file, and every kind of bad or unusable message.

#include "wind/DecodeGrib.h"
#include "wind/GribReader.h"

#include "GribFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::HandGrib;

// Builds a byte string from integers, keeping the low eight bits of each.
QByteArray Octets(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(uint8_t(v));
    return out;
}

TEST(GribOctets, SmallHelpers)
{
    // Three octets make one big-endian number: 0x01 0x00 0x00 is 65536.
    EXPECT_EQ(ThreeByteValue(0x00, 0x00, 0x1C), 28);
    EXPECT_EQ(ThreeByteValue(0x01, 0x00, 0x00), 65536);
    // Eight characters, the highest bit first: 200 = 128 + 64 + 8 gives 11001000.
    EXPECT_EQ(ByteToBitString(200), QStringLiteral("11001000"));
    EXPECT_EQ(ByteToBitString(0), QStringLiteral("00000000"));
    QString bits = QStringLiteral("101010111100");
    // The text is taken by reference and consumed. 1010 1011 1100 is 0xABC, and the string is
    // empty afterwards.
    EXPECT_EQ(BitStringToInteger(bits), 0xABC);
    EXPECT_TRUE(bits.isEmpty()) << "the text is used up";
    QString wide = QStringLiteral("11111111111111111111111111111111");
    // Thirty-two ones read as 4294967295, not as −1.
    EXPECT_EQ(BitStringToInteger(wide), 0xFFFFFFFFll) << "32 bits keep their value";

    // The top bit of the first octet is the sign and the other fifteen bits are the magnitude:
    // 0x80 0x01 is −1.
    EXPECT_EQ(SignMagnitude16(0x80, 0x01), -1);
    EXPECT_EQ(SignMagnitude16(0x00, 0x02), 2);
    // A sign bit and a 23-bit magnitude in thousandths of a degree: 0x00C350 = 50000 gives 50.0,
    // negated by the 0x80 bit. 0x015F90 = 90000 gives −90.
    EXPECT_DOUBLE_EQ(SignedCoordinate(0x80, 0xC3, 0x50), -50.0);
    EXPECT_DOUBLE_EQ(SignedCoordinate(0x81, 0x5F, 0x90), -90.0);
    EXPECT_DOUBLE_EQ(SignedCoordinate(0x00, 0x00, 0x00), 0.0);
    // Sign bit, base-16 exponent offset by 64, and a 24-bit fraction. 0x42 gives 16², and 0x640000
    // / 2²⁴ = 0.390625, so the value is 100. 0xC1 sets the sign with 16¹ × 1/16, giving −1.
    EXPECT_DOUBLE_EQ(IbmSingle(0xC1, 0x10, 0x00, 0x00), -1.0);
    EXPECT_DOUBLE_EQ(IbmSingle(0x42, 0x64, 0x00, 0x00), 100.0);
}

TEST(GribOctets, DaysSince2000CountsFromTheLastDayOf1999)
{
    // 1 January 2000 is day 1. 1 March 2000 is 31 + 29 + 1 = 61, counting 2000's leap day. 29
    // February 2004 is 1461 + 31 + 29 = 1521. 2100 is not a leap year, so 31 December 2100 is 101
    // × 365 + 25 = 36890. A 1999 date gives 166, its day within its own year, not a negative
    // count.
    const struct {
        int16_t day, month, year;
        double days;
    } cases[] = {{1, 1, 2000, 1}, {1, 3, 2000, 61}, {29, 2, 2004, 1521}, {1, 3, 2004, 1522}, {1, 1, 2001, 367},
                 {31, 12, 2100, 36890}, {15, 6, 1999, 166}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1.%2.%3").arg(c.day).arg(c.month).arg(c.year).toStdString());
        EXPECT_EQ(DaysSince2000(c.day, c.month, c.year), c.days);
    }
}

TEST(GribProductDefinition, ForecastMinutesByUnitAndTimeRange)
{
    // The unit goes in octet 18, P1 in 19, P2 in 20 and the indicator in 21. Indicator 0 takes P1:
    // 6 hours is 360 minutes. Indicator 10 reads P1 and P2 as one 16-bit number: 1 × 256 + 44 =
    // 300 h, which is 18000 minutes. Indicators 3 and 4 take P2. Units 10, 11 and 12 are 3, 6 and
    // 12 hours, so 2 units are 360, 720 and 1440 minutes. Indicators 1 and 2 leave −99.
    const struct {
        int unit, indicator, p1, p2;
        GribStatus status;
        double minutes;
    } cases[] = {
        {1, 0, 6, 0, GribStatus::Decoded, 360},
        {1, 10, 1, 44, GribStatus::Decoded, 18000},
        {1, 4, 0, 6, GribStatus::Decoded, 360},
        {1, 3, 0, 12, GribStatus::Decoded, 720},
        {0, 0, 30, 0, GribStatus::Decoded, 30},
        {2, 0, 2, 0, GribStatus::Decoded, 2880},
        {10, 0, 2, 0, GribStatus::Decoded, 360}, // 3-hour units
        {11, 0, 2, 0, GribStatus::Decoded, 720},
        {12, 0, 2, 0, GribStatus::Decoded, 1440},
        {1, 2, 0, 6, GribStatus::UnhandledTimeRange, -99},
        {1, 1, 0, 0, GribStatus::UnhandledTimeRange, -99},
        {3, 0, 1, 0, GribStatus::UnknownUnit, 0},   // months
        {254, 0, 1, 0, GribStatus::UnknownUnit, 0}, // seconds
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " indicator " << c.indicator);
        HandGrib g;
        HandGrib::set(g.pds, 18, c.unit);
        HandGrib::set(g.pds, 19, c.p1);
        HandGrib::set(g.pds, 20, c.p2);
        HandGrib::set(g.pds, 21, c.indicator);
        GribDecoder decoder;
        QString fault;
        EXPECT_EQ(decoder.DecodeProductDefinition(g.pds, &fault), c.status);
        // With an unknown unit the minutes are not checked.
        if (c.status != GribStatus::UnknownUnit) {
            EXPECT_EQ(decoder.productDefinition().ForecastMinutes, c.minutes);
        }
    }
}

// Level type 100 reads octets 11–12 as one level: 0x0320 = 800. The year is (century − 1) × 100 +
// year of century: 20 × 100 + 5 = 2005. The decimal scale 0x80 0x01 is −1 in sign and magnitude.
TEST(GribProductDefinition, LevelsYearAndDecimalScale)
{
    HandGrib g;
    HandGrib::set(g.pds, 10, 100);
    HandGrib::set(g.pds, 11, 0x03);
    HandGrib::set(g.pds, 12, 0x20);
    HandGrib::set(g.pds, 25, 21);
    HandGrib::set(g.pds, 13, 5);
    HandGrib::set(g.pds, 27, 0x80);
    HandGrib::set(g.pds, 28, 0x01);
    GribDecoder decoder;
    QString fault;
    ASSERT_EQ(decoder.DecodeProductDefinition(g.pds, &fault), GribStatus::Decoded);
    const GribProductDefinition &p = decoder.productDefinition();
    EXPECT_EQ(p.Level1, 800);
    EXPECT_EQ(p.Level2, 0);
    EXPECT_EQ(p.Year, 2005);
    EXPECT_EQ(p.DecimalScale, -1);
    // 720 minutes is 12:00, the hand message's own reference time, which this test does not
    // change.
    EXPECT_EQ(p.RefMinutes, 720);

    // Level type 101 splits octets 11 and 12 into two levels, 3 and 32. Century 20 with year 100
    // gives 19 × 100 + 100 = 2000.
    HandGrib::set(g.pds, 10, 101);
    HandGrib::set(g.pds, 25, 20);
    HandGrib::set(g.pds, 13, 100);
    HandGrib::set(g.pds, 27, 0x00);
    HandGrib::set(g.pds, 28, 0x02);
    ASSERT_EQ(decoder.DecodeProductDefinition(g.pds, &fault), GribStatus::Decoded);
    EXPECT_EQ(p.Level1, 3);
    EXPECT_EQ(p.Level2, 32);
    EXPECT_EQ(p.Year, 2000);
    EXPECT_EQ(p.DecimalScale, 2);

    // 27 octets are one short of the 28 a product definition needs. That is Bad and comes with a
    // fault text.
    EXPECT_EQ(decoder.DecodeProductDefinition(g.pds.first(27), &fault), GribStatus::Bad);
    EXPECT_FALSE(fault.isEmpty());
}

TEST(GribGridDescription, GeometryByGridType)
{
    GribDecoder decoder;
    QString fault;
    HandGrib g;
    // Ni comes from octets 7–8, 0x012C = 300. La1 is taken from octets 11–13 and Lo2 from 21–23,
    // both in the signed thousandths shown above. The scanning mode comes from octet 28.
    HandGrib::set(g.gds, 7, 0x01);
    HandGrib::set(g.gds, 8, 0x2C);
    HandGrib::set(g.gds, 11, 0x80), HandGrib::set(g.gds, 12, 0xC3), HandGrib::set(g.gds, 13, 0x50);
    HandGrib::set(g.gds, 21, 0x81), HandGrib::set(g.gds, 22, 0x5F), HandGrib::set(g.gds, 23, 0x90);
    HandGrib::set(g.gds, 28, 0x40);
    ASSERT_EQ(decoder.DecodeGridDescription(g.gds, &fault), GribStatus::Decoded) << fault.toStdString();
    const GribGridDescription &d = decoder.gridDescription();
    EXPECT_EQ(d.Ni, 300);
    EXPECT_EQ(d.Nj, 2);
    EXPECT_DOUBLE_EQ(d.La1, -50.0);
    EXPECT_DOUBLE_EQ(d.Lo2, -90.0);
    EXPECT_DOUBLE_EQ(d.Di, 0.5);
    EXPECT_DOUBLE_EQ(d.Dj, 0.5);
    EXPECT_EQ(d.ScanningMode, 0x40);

    // Gaussian: Dj is the number of parallels between a pole and the equator.
    HandGrib::set(g.gds, 6, 4);
    // For type 4, octets 26–27 (0x0030 = 48) are the count of parallels, not degrees.
    HandGrib::set(g.gds, 26, 0x00);
    HandGrib::set(g.gds, 27, 0x30);
    ASSERT_EQ(decoder.DecodeGridDescription(g.gds, &fault), GribStatus::Decoded);
    EXPECT_DOUBLE_EQ(d.Dj, 48.0);

    // Lambert and polar stereographic keep the corners and increments they do not carry.
    HandGrib::set(g.gds, 6, 5);
    HandGrib::set(g.gds, 24, 0x07);
    // The same decoder is reused. A type-5 section of 17 octets sets the type but leaves Di and Dj
    // as the Gaussian decode set them.
    ASSERT_EQ(decoder.DecodeGridDescription(g.gds.first(17), &fault), GribStatus::Decoded);
    EXPECT_EQ(d.Type, 5);
    EXPECT_DOUBLE_EQ(d.Di, 0.5);
    EXPECT_DOUBLE_EQ(d.Dj, 48.0);
}

// 0xFFFF in Ni or Nj marks a reduced grid. 4000 × 2501 = 10004000 points is over the ten-million
// bound. 27 octets are short for a regular grid, and 16 are short for type 5, which accepted 17
// above.
TEST(GribGridDescription, UnusableAndUnsafeGrids)
{
    const struct {
        const char *name;
        int type, ni, nj, length;
        GribStatus status;
    } cases[] = {
        {"Mercator", 1, 2, 2, 32, GribStatus::UnknownGridType},
        {"spherical harmonics", 50, 2, 2, 32, GribStatus::UnknownGridType},
        {"reduced grid", 0, 0xFFFF, 2, 32, GribStatus::ReducedGrid},
        {"reduced Gaussian", 4, 2, 0xFFFF, 32, GribStatus::ReducedGrid},
        {"no points along a parallel", 0, 0, 2, 32, GribStatus::Bad},
        {"no points along a meridian", 0, 2, 0, 32, GribStatus::Bad},
        {"over ten million points", 0, 4000, 2501, 32, GribStatus::Bad},
        {"section too short", 0, 2, 2, 27, GribStatus::Bad},
        {"polar stereographic too short", 5, 2, 2, 16, GribStatus::Bad},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HandGrib g;
        HandGrib::set(g.gds, 6, c.type);
        HandGrib::set(g.gds, 7, c.ni >> 8), HandGrib::set(g.gds, 8, c.ni & 0xFF);
        HandGrib::set(g.gds, 9, c.nj >> 8), HandGrib::set(g.gds, 10, c.nj & 0xFF);
        GribDecoder decoder;
        QString fault;
        EXPECT_EQ(decoder.DecodeGridDescription(g.gds.first(c.length), &fault), c.status);
        // Only a Bad result fills the fault text. The other statuses name the reason themselves.
        EXPECT_EQ(fault.isEmpty(), c.status != GribStatus::Bad) << fault.toStdString();
    }
    GribDecoder fresh;
    // A decoder that has decoded no grid has none to reuse.
    EXPECT_EQ(fresh.UsePreviousGrid(), GribStatus::NoGrid);
}

// Decodes the hand message's sections into a record.
GribStatus DecodeHand(const HandGrib &g, GribRecord &record, QString *fault = nullptr)
{
    // A fresh decoder for each call, so nothing carries over between cases.
    GribDecoder decoder;
    QString ignored;
    QByteArray pds = g.pds;
    // Octet 7 of the product definition holds the section flags. 0x80 is always set because a grid
    // description is always decoded. 0x40 is added only when a bit map is given, so the data
    // decode looks for it.
    pds[7] = char(0x80 | (g.bms.isEmpty() ? 0 : 0x40));
    // Time-range and unit statuses other than Bad still let the data section be decoded.
    EXPECT_NE(decoder.DecodeProductDefinition(pds, &ignored), GribStatus::Bad);
    EXPECT_EQ(decoder.DecodeGridDescription(g.gds, &ignored), GribStatus::Decoded);
    return decoder.DecodeBinaryData(g.bds, g.bms, record, fault ? fault : &ignored);
}

TEST(GribBinaryData, ValuesBitMapsAndPacking)
{
    const double A = kGribAbsent;
    // Each data section, from octet 4 on, is the flag, E in two octets, R as an IBM float in four,
    // the bits per value, then the packed values. A value is (R + X × 2^E) / 10^D. With R = −1 and
    // E = 1, X = 1…4 give 1, 3, 5, 7. E = −1 halves X. With 0 bits every point is R, and 0x41 0x50
    // is 16 × 0.3125 = 5.
    const struct {
        const char *name;
        QByteArray bms;
        QByteArray bds; // octets from 4 on
        int scanning;
        std::vector<double> values; // (0,0), (1,0), (0,1), (1,1)
    } cases[] = {
        {"8 bits, E 0, D 0, R 0", {}, Octets({0, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3, 4}), 0, {1, 2, 3, 4}},
        {"bit map 1010", Octets({0, 0, 0, 0, 0, 0, 0xA0}), Octets({0, 0, 0, 0, 0, 0, 0, 8, 1, 2}), 0, {1, A, 2, A}},
        {"R -1, E 1", {}, Octets({0, 0, 1, 0xC1, 0x10, 0, 0, 8, 1, 2, 3, 4}), 0, {1, 3, 5, 7}},
        {"E -1", {}, Octets({0, 0x80, 1, 0, 0, 0, 0, 8, 1, 2, 3, 4}), 0, {0.5, 1, 1.5, 2}},
        {"constant R 5", {}, Octets({0, 0, 0, 0x41, 0x50, 0, 0, 0}), 0, {5, 5, 5, 5}},
        {"constant under a bit map", Octets({0, 0, 0, 0, 0, 0, 0x60}), Octets({0, 0, 0, 0x41, 0x50, 0, 0, 0}), 0,
         {A, 5, 5, A}},
        {"points along a meridian consecutive", {}, Octets({0, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3, 4}), 0x20, {1, 3, 2, 4}},
        {"32 bits", {}, Octets({0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2, 0, 0, 1, 0}), 0,
         {1, 4294967295.0, 2, 256}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HandGrib g;
        g.bms = c.bms;
        // The given octets start at octet 4, so three zero octets are put before them for the
        // section's length.
        g.bds = QByteArray(3, '\0') + c.bds;
        HandGrib::set(g.gds, 28, c.scanning);
        GribRecord r;
        QString fault;
        ASSERT_EQ(DecodeHand(g, r, &fault), GribStatus::Decoded) << fault.toStdString();
        ASSERT_EQ(r.Values.size(), 4u);
        // Value(i, j) reads the default 2 × 2 grid.
        EXPECT_EQ(r.Value(0, 0), c.values[0]);
        EXPECT_EQ(r.Value(1, 0), c.values[1]);
        EXPECT_EQ(r.Value(0, 1), c.values[2]);
        EXPECT_EQ(r.Value(1, 1), c.values[3]);
    }
}

TEST(GribBinaryData, TwelveBitValuesAndTheDecimalScale)
{
    HandGrib g;
    // A 2 × 1 grid. The twelve-bit values 0xABC = 2748 and 0xDEF = 3567 share the three octets
    // 0xAB 0xCD 0xEF. With R = 100 and D = 1, the first is (100 + 2748) / 10.
    HandGrib::set(g.gds, 8, 2);
    HandGrib::set(g.gds, 10, 1);
    g.bds = QByteArray(3, '\0') + Octets({0, 0, 0, 0x42, 0x64, 0, 0, 12, 0xAB, 0xCD, 0xEF});
    HandGrib::set(g.pds, 28, 1); // D = 1
    GribRecord r;
    ASSERT_EQ(DecodeHand(g, r), GribStatus::Decoded);
    EXPECT_DOUBLE_EQ(r.Value(0, 0), (100 + 2748) / 10.0);
    EXPECT_DOUBLE_EQ(r.Value(1, 0), (100 + 3567) / 10.0);

    g.bds = QByteArray(3, '\0') + Octets({0, 0, 0, 0x42, 0x64, 0, 0, 0});
    ASSERT_EQ(DecodeHand(g, r), GribStatus::Decoded);
    EXPECT_DOUBLE_EQ(r.Value(0, 0), 10.0) << "a constant field is R / 10^D";
}

TEST(GribBinaryData, RefusedSections)
{
    // 33 bits exceed the 32 the decoder unpacks. Three octets hold only three 8-bit values for
    // four points. 3 + 7 octets fall short of 11. A first bit-map octet of 5 leaves 8 − 5 = 3
    // usable bits for 4 points. A nonzero table number in octets 5–6 names a predefined map. Flag
    // bits 0x80, 0x40 and 0x10 in octet 4 each rule out simple packing.
    const struct {
        const char *name;
        QByteArray bms;
        QByteArray bds; // octets from 4 on
        GribStatus status;
    } cases[] = {
        {"33 bits per value", {}, Octets({0, 0, 0, 0, 0, 0, 0, 33, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
         GribStatus::Bad},
        {"fewer data bits than values", {}, Octets({0, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3}), GribStatus::Bad},
        {"data section without its 11 octets", {}, Octets({0, 0, 0, 0, 0, 0, 0}), GribStatus::Bad},
        {"bit map of 3 bits for 4 points", Octets({5, 0, 0, 0xE0}), Octets({0, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3}),
         GribStatus::Bad},
        {"bit map section without its 6 octets", Octets({0, 0}), Octets({0, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3, 4}),
         GribStatus::Bad},
        {"predefined bit map", Octets({0, 0, 7, 0xF0}), Octets({0, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3, 4}),
         GribStatus::PredefinedBitmap},
        {"spherical harmonics", {}, Octets({0x80, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3, 4}), GribStatus::NotSimplePacking},
        {"second-order packing", {}, Octets({0x40, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3, 4}), GribStatus::NotSimplePacking},
        {"matrix values", {}, Octets({0x10, 0, 0, 0, 0, 0, 0, 8, 1, 2, 3, 4}), GribStatus::NotSimplePacking},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HandGrib g;
        // An empty bit map stays empty so the message carries none. A given one gets its three
        // length octets put in front.
        g.bms = c.bms.isEmpty() ? QByteArray() : QByteArray(3, '\0') + c.bms;
        g.bds = QByteArray(3, '\0') + c.bds;
        GribRecord r;
        QString fault;
        EXPECT_EQ(DecodeHand(g, r, &fault), c.status);
        EXPECT_EQ(fault.isEmpty(), c.status != GribStatus::Bad);
        // A refused section leaves the record with no values at all, not with partial ones.
        EXPECT_TRUE(r.Values.empty()) << "nothing is filled for a refused section";
    }
}

TEST(GribBinaryData, ValuesThatAreNotFiniteAreAbsent)
{
    HandGrib g;
    // E in octets 5–6 becomes 0x7FFF = 32767. 2^32767 overflows a double, and every value is
    // stored as kGribAbsent, not as infinity.
    HandGrib::set(g.bds, 5, 0x7F); // E = 32767: 2^E is infinite
    HandGrib::set(g.bds, 6, 0xFF);
    GribRecord r;
    ASSERT_EQ(DecodeHand(g, r), GribStatus::Decoded);
    for (double v : r.Values)
        EXPECT_EQ(v, kGribAbsent);
}

// ---- The reader -------------------------------------------------------------------------------

TEST(GribReader, ListsAndDatesEveryMessage)
{
    // Collects what the reader shows. An empty list then proves that it showed nothing.
    test::ScriptedMessages messages;
    HandGrib first;
    HandGrib second;
    // The second message has parameter 34 and a bit map of 0x90 (1001), so 7 and 9 fall on points
    // 0 and 3.
    HandGrib::set(second.pds, 9, 34);
    second.bms = QByteArray(3, '\0') + Octets({0, 0, 0, 0x90});
    second.bds = QByteArray(3, '\0') + Octets({0, 0, 0, 0, 0, 0, 0, 8, 7, 9});
    HandGrib third; // after a message with a bit map, one without
    // Each row holds the message's index, its valid hour of the day and its parameter. The default
    // 12:00 plus 18 h is 06:00, and 12:00 plus 21 h is 09:00 the next day.
    HandGrib::set(third.pds, 19, 21);
    const GribReadResult read = ReadGribBytes(first.message() + second.message() + third.message());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    ASSERT_TRUE(read.complete);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.rows, (QStringList{"0\t6\t33", "1\t6\t34", "2\t9\t33"}));
    // 31 December 2008 12:00 + 18 h.
    const GribRecord &r = read.records[0];
    // 18 hours after the default reference time cross the year end into 1 January 2009.
    EXPECT_EQ(r.Day, 1);
    EXPECT_EQ(r.Month, 1);
    EXPECT_EQ(r.Year, 2009);
    EXPECT_EQ(r.ValidHour, 6.0f);
    EXPECT_EQ(read.records[1].Values, (std::vector<double>{7, kGribAbsent, kGribAbsent, 9}));
    // A message without a bit map after one with a bit map gets all four values, so the earlier
    // map is not reused.
    EXPECT_EQ(read.records[2].Values, (std::vector<double>{1, 2, 3, 4}));
}

TEST(GribReader, EmptyFileAndPaddedMessages)
{
    test::ScriptedMessages messages;
    // No bytes at all is a complete reading with no records, and nothing is shown.
    const GribReadResult empty = ReadGribBytes({});
    EXPECT_TRUE(empty.complete);
    EXPECT_TRUE(empty.records.empty());

    // A message whose stated length includes zeros after its end section.
    QByteArray padded = HandGrib().message();
    // Only the low octet of the three-octet message length is rewritten, which holds while the
    // message is under 256 octets. The reader must go by the stated length, past the six zeros, to
    // find the next message.
    const int total = int(padded.size()) + 6;
    padded[6] = char(total);
    padded += QByteArray(6, '\0');
    const GribReadResult read = ReadGribBytes(padded + HandGrib().message());
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.records.size(), 2u);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(GribReader, StopsAtAnUnreadableMessage)
{
    const QByteArray good = HandGrib().message();
    // Offset of the second message, which is the one each case damages.
    const qsizetype at = good.size(); // the second message starts here
    QByteArray edition2 = good;
    // Octet 7 of the indicator is the edition number.
    edition2[7] = 2;
    QByteArray noEnd = good;
    noEnd[noEnd.size() - 1] = 'X';
    QByteArray longSection = good;
    // Section 1 starts at octet 8, and its length's low octet is octet 10.
    longSection[8 + 2] = char(200); // section 1 of 200 octets in a message far shorter
    HandGrib shortPds;
    shortPds.pds = shortPds.pds.first(20);
    HandGrib noPoints;
    HandGrib::set(noPoints.gds, 8, 0);
    // Zeroes the three length octets of the section starting at the given offset. The product
    // definition starts at 8, the grid description at 8 + 28, and the data at 8 + 28 + 32, since
    // the default message has a 28-octet product definition, a 32-octet grid and no bit map.
    const auto zeroLength = [&](int offsetInMessage) {
        QByteArray m = good;
        m[offsetInMessage] = m[offsetInMessage + 1] = m[offsetInMessage + 2] = 0;
        return m;
    };
    // Messages are numbered from 1 and located by the byte where they begin.
    const QString bad = QStringLiteral("Bad GRIB message 2 at byte %1: ").arg(at);
    // Every stop says the forecast in use is kept.
    const QString kept = QStringLiteral("\nNo wind was imported: the wind file is left as it was.");
    const QString exiting = QStringLiteral("\nExiting the GRIB Reading routine") + kept;

    const struct {
        const char *name;
        QByteArray second;
        QString message;
        bool last = false; // nothing follows it in the file
    } cases[] = {
        {"edition 2", edition2, QStringLiteral("Grib file wrong edition number\nExiting routine") + kept},
        {"not GRIB", QByteArray("BUFR") + good.mid(4), bad + QStringLiteral("it does not begin with \"GRIB\".") + exiting},
        {"cut inside the indicator", good.first(5), bad + QStringLiteral("the file ends inside its indicator section.") + exiting,
         true},
        {"cut inside the message", good.first(good.size() - 2),
         bad + QStringLiteral("its length of %1 octets runs past the end of the file.").arg(good.size()) + exiting, true},
        {"no end section", noEnd, bad + QStringLiteral("it does not end with \"7777\" where its sections end.") + exiting},
        {"section past the message", longSection,
         bad + QStringLiteral("section 1 (200 octets) runs past the end of the message.") + exiting},
        {"product definition too short", shortPds.message(),
         bad + QStringLiteral("The product definition section holds 20 octets where 28 are needed.") + exiting},
        {"grid without points", noPoints.message(), bad + QStringLiteral("its grid has 0 x 2 points.") + exiting},
        {"product definition length 0", zeroLength(8),
         QStringLiteral("Bad File - Product Definition Length = 0") + exiting},
        {"grid description length 0", zeroLength(8 + 28),
         QStringLiteral("Bad data - Grid Description Section Length = 0") + exiting},
        {"binary data length 0", zeroLength(8 + 28 + 32), QStringLiteral("Bad File - Binary Data Section = 0") + exiting},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedMessages messages;
        // The reader stops at the damaged second message, so a good third one is never reached.
        // The first stays listed, but the reading is not complete.
        const GribReadResult read = ReadGribBytes(good + c.second + (c.last ? QByteArray() : good));
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_FALSE(read.complete) << "no wind file is written after a stop";
        EXPECT_EQ(read.rows, QStringList{QStringLiteral("0\t6\t33")}) << "the messages before stay listed";
    }

    test::ScriptedMessages messages;
    HandGrib bitmap;
    bitmap.bms = QByteArray(3, '\0') + Octets({0, 0, 0, 0xF0});
    QByteArray zeroBitmap = bitmap.message();
    // With a bit map present, it follows the 32-octet grid, so its length sits where the data's
    // length sat above.
    zeroBitmap[8 + 28 + 32] = zeroBitmap[8 + 28 + 33] = zeroBitmap[8 + 28 + 34] = 0;
    EXPECT_FALSE(ReadGribBytes(zeroBitmap).complete);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Bad data - Bitmap Description Length = 0") + exiting});
}

TEST(GribReader, OneImportDecodesABoundedNumberOfPoints)
{
    // Constant fields of 3000 x 3000 points take a few octets each: six of them would be 54
    // million values from a file of 400 octets.
    HandGrib big;
    // 3000 × 3000 = 9 million points per grid, each given as an 11-octet constant data section.
    // Five grids are 45 million points, and a sixth would make 54 million, over the 50 million
    // allowed per import.
    HandGrib::set(big.gds, 7, 3000 >> 8), HandGrib::set(big.gds, 8, 3000 & 0xFF);
    HandGrib::set(big.gds, 9, 3000 >> 8), HandGrib::set(big.gds, 10, 3000 & 0xFF);
    big.bds = QByteArray(11, '\0');
    QByteArray file;
    for (int k = 0; k < 6; ++k)
        file += big.message();
    test::ScriptedMessages messages;
    const GribReadResult read = ReadGribBytes(file);
    EXPECT_FALSE(read.complete);
    // The five messages read before the stop stay in the records. The message names the sixth at
    // byte 5 × the message size.
    EXPECT_EQ(read.records.size(), 5u);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(
        QStringLiteral("Bad GRIB message 6 at byte %1: the file holds more than the 50000000 grid points").arg(5 * big.message().size())))
        << messages.texts()[0].toStdString();
}

// A reading given lower bounds (as the fuzz target's) refuses by them, in grids and in imports,
// where the program's own bounds would take the file.
TEST(GribReader, KeepsToTheBoundsItIsGiven)
{
    // 10 × 10 = 100 points, which is exactly the grid bound. The wide copy has 11 × 10 = 110
    // points, one row over it.
    HandGrib small; // 10 x 10 points
    HandGrib::set(small.gds, 7, 0), HandGrib::set(small.gds, 8, 10);
    HandGrib::set(small.gds, 9, 0), HandGrib::set(small.gds, 10, 10);
    small.bds = QByteArray(11, '\0');
    HandGrib wide = small; // 11 x 10
    HandGrib::set(wide.gds, 8, 11);
    // The messages tie the first bound to one grid and the second to the whole import. Three small
    // grids reach 300 exactly and pass, because only more than 300 is refused.
    const GribLimits limits{100, 300};
    const struct {
        const char *name;
        QByteArray file;
        int records;
        QString message;
    } cases[] = {
        {"three grids fill the import", small.message().repeated(3), 3, QString()},
        {"a fourth is one grid too many", small.message().repeated(4), 3,
         QStringLiteral("Bad GRIB message 4 at byte %1: the file holds more than the 300 grid points")
             .arg(3 * small.message().size())},
        {"a grid too large", wide.message(), 0,
         QStringLiteral("Bad GRIB message 1 at byte 0: its grid of 11 x 10 points is larger than the 100 points")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedMessages messages;
        const GribReadResult read = ReadGribBytes(c.file, {}, limits);
        EXPECT_EQ(read.complete, c.message.isEmpty());
        EXPECT_EQ(read.records.size(), size_t(c.records));
        ASSERT_EQ(messages.texts().size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(messages.texts()[0].startsWith(c.message)) << messages.texts()[0].toStdString();
        }
        // The program's own bounds take every one of these files.
        test::ScriptedMessages quiet;
        // The same files under the default bounds read completely.
        EXPECT_TRUE(ReadGribBytes(c.file).complete);
    }
}

TEST(GribReader, PassesOverMessagesItCannotUse)
{
    // Builds a default message with one change applied.
    const auto with = [](auto change) {
        HandGrib g;
        change(g);
        return g.message();
    };
    const struct {
        const char *name;
        QByteArray message;
        QString reason;
        QStringList shown;
    } cases[] = {
        {"months", with([](HandGrib &g) { HandGrib::set(g.pds, 18, 3); }),
         QStringLiteral("with a unit of time range the program does not read"), {}},
        {"valid between P1 and P2", with([](HandGrib &g) { HandGrib::set(g.pds, 21, 2); }),
         QStringLiteral("with a time range the program does not handle"), {QStringLiteral("Unhandled Time range vlaue of 2")}},
        {"Mercator", with([](HandGrib &g) { HandGrib::set(g.gds, 6, 1); }),
         QStringLiteral("on a grid type the program does not read"),
         {QStringLiteral("Unpacking BDS data_rep ; Grid type 1 not understood")}},
        {"reduced grid", with([](HandGrib &g) { HandGrib::set(g.gds, 7, 0xFF), HandGrib::set(g.gds, 8, 0xFF); }),
         QStringLiteral("on a reduced (quasi-regular) grid"), {}},
        {"predefined bit map", with([](HandGrib &g) { g.bms = QByteArray(3, '\0') + Octets({0, 0, 5}); }),
         QStringLiteral("with a predefined bit map"), {}},
        {"second-order packing", with([](HandGrib &g) { HandGrib::set(g.bds, 4, 0x40); }),
         QStringLiteral("packed other than by simple grid-point packing"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedMessages messages;
        const QByteArray first = HandGrib().message();
        // Each unusable message sits between two good ones. The reader passes over it, goes on,
        // and still completes.
        const GribReadResult read = ReadGribBytes(first + c.message + HandGrib().message());
        EXPECT_TRUE(read.complete);
        EXPECT_EQ(messages.texts(), c.shown);
        // The passed-over message takes no row index, so the good ones are numbered 0 and 1.
        EXPECT_EQ(read.rows, (QStringList{"0\t6\t33", "1\t6\t33"})) << "never dated or listed";
        ASSERT_EQ(read.skipped.size(), 1);
        // The skipped entry names message 2 at the byte where it starts, counted the same way as
        // the stop messages.
        EXPECT_EQ(read.skipped[0].message, 2);
        EXPECT_EQ(read.skipped[0].offset, first.size());
        EXPECT_EQ(read.skipped[0].reason, c.reason);
    }

    // A first message without a grid description has no grid to lie on; a later one takes the
    // grid of the message before it.
    test::ScriptedMessages messages;
    HandGrib noGrid;
    noGrid.gds.clear();
    // The first message has no grid to take, so it is skipped. The third takes the second's
    // 2-column grid with La1 51.
    const GribReadResult read = ReadGribBytes(noGrid.message() + HandGrib().message() + noGrid.message());
    EXPECT_TRUE(read.complete);
    ASSERT_EQ(read.skipped.size(), 1);
    EXPECT_EQ(read.skipped[0].reason, QStringLiteral("without a grid description"));
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1].Ni, 2);
    EXPECT_EQ(read.records[1].La1, 51.0f);
}

TEST(GribReader, RotatedGridWithPackedValuesIsListedWithItsWarning)
{
    test::ScriptedMessages messages;
    HandGrib rotated;
    // Grid type 10 gives a warning, but the message is still listed and decoded.
    HandGrib::set(rotated.gds, 6, 10);
    const GribReadResult read = ReadGribBytes(rotated.message());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("unpacking BDS case 10 exception - not yet implemented")});
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].GridType, 10);
}

// What the decoders say is said once a kind, in the order first met, with the number of messages
// when more than one said it; a stop comes after it.
TEST(GribReader, EachKindOfMessageIsSaidOnceWithItsCount)
{
    const auto with = [](auto change) {
        HandGrib g;
        change(g);
        return g.message();
    };
    const QByteArray good = HandGrib().message();
    // Indicators 2 and 5 name values over a period, which the reader passes over with a message.
    const QByteArray period = with([](HandGrib &g) { HandGrib::set(g.pds, 21, 2); }); // a value over a period
    const QByteArray average = with([](HandGrib &g) { HandGrib::set(g.pds, 21, 5); });
    const QByteArray mercator = with([](HandGrib &g) { HandGrib::set(g.gds, 6, 1); });
    const QByteArray rotated = with([](HandGrib &g) { HandGrib::set(g.gds, 6, 10); });
    QByteArray file = good + mercator;
    // k = 0, 40, …, 960 puts a rotated grid in 25 of the 1000 rounds, among 2000 period messages.
    for (int k = 0; k < 1000; ++k)
        file += period + (k % 40 == 0 ? rotated : good) + period;
    file += average + average + mercator;
    const QStringList said{QStringLiteral("Unpacking BDS data_rep ; Grid type 1 not understood (in 2 messages)"),
                           QStringLiteral("Unhandled Time range vlaue of 2 (in 2000 messages)"),
                           QStringLiteral("unpacking BDS case 10 exception - not yet implemented (in 25 messages)"),
                           QStringLiteral("Unhandled Time range vlaue of 5 (in 2 messages)")};
    {
        test::ScriptedMessages messages;
        const GribReadResult read = ReadGribBytes(file + rotated);
        EXPECT_TRUE(read.complete);
        // 2 Mercator + 2000 period + 2 average messages are skipped. Records are the first good
        // one, the 1000 middle ones (975 good, 25 rotated) and the appended rotated one.
        EXPECT_EQ(read.skipped.size(), 2 + 2000 + 2);
        EXPECT_EQ(read.records.size(), 1u + 1000 + 1);
        QStringList once = said;
        // The appended rotated message makes 26, while the order first met stays the same.
        once[2] = QStringLiteral("unpacking BDS case 10 exception - not yet implemented (in 26 messages)");
        EXPECT_EQ(messages.texts(), once);
    }
    {
        test::ScriptedMessages messages;
        const GribReadResult read = ReadGribBytes(file + QByteArray("GRIB"));
        EXPECT_FALSE(read.complete);
        EXPECT_EQ(messages.texts(),
                  said + QStringList{QStringLiteral("Bad GRIB message %1 at byte %2: the file ends inside its indicator "
                                                    "section.\nExiting the GRIB Reading routine\nNo wind was imported: "
                                                    "the wind file is left as it was.")
                                         .arg(2 + 3000 + 3 + 1)
                                         .arg(file.size())});
    }
}

TEST(GribReader, ShortFileNameAsksForAFile)
{
    test::ScriptedMessages messages;
    // For "a.gr" the reader shows "Select a file" and completes nothing.
    const GribReadResult read = ReadGribFile(QStringLiteral("a.gr"));
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Select a file")});
}

TEST(GribRefine, DoublesTheDensityOfGridsOfOneSize)
{
    // Builds a record of the given size with increments of 1 and 2.
    const auto grid = [](std::vector<double> values, int ni, int nj) {
        GribRecord r;
        r.Ni = ni;
        r.Nj = nj;
        r.Di = 1;
        r.Dj = 2;
        r.Values = std::move(values);
        return r;
    };
    GribRecord a = grid({0, 2, 4, 8}, 2, 2);
    GribRecord b = grid({10, 20, 30, 40}, 2, 2);
    GribRecord c = grid({1, 1, 1, 1, 1, 1}, 3, 2); // another size: left as it is
    GribRecord d = grid({4, 4, 4, 4}, 2, 2);
    // Records of the first one's 2 × 2 size become 3 × 3 with halved increments. The given points
    // go to even indexes: row 0 becomes 0, 1, 2 and row 2 becomes 4, 6, 8. The middle row is the
    // mean of those rows: 2, 3.5 ((1 + 6) / 2), 5.
    RefineGridByTwo(a, b, c, d);
    EXPECT_EQ(a.Ni, 3);
    EXPECT_EQ(a.Nj, 3);
    EXPECT_EQ(a.Di, 0.5f);
    EXPECT_EQ(a.Dj, 1.0f);
    // Given points at even indexes; between them along a meridian, then along a parallel.
    EXPECT_EQ(a.Values, (std::vector<double>{0, 1, 2, 2, 3.5, 5, 4, 6, 8}));
    EXPECT_EQ(b.Values, (std::vector<double>{10, 15, 20, 20, 25, 30, 30, 35, 40}));
    EXPECT_EQ(c.Ni, 3);
    // c, at 3 × 2, keeps its six values while d, at 2 × 2, grows to nine.
    EXPECT_EQ(c.Values.size(), 6u);
    EXPECT_EQ(d.Values.size(), 9u);

    GribRecord e = grid({1, 2}, 2, 1);
    GribRecord f = grid({1, 2, 3}, 3, 1);
    // Here e, at 2 × 1, matches none of f (3 × 1), c (3 × 2) or d (now 3 × 3) in size.
    RefineGridByTwo(e, f, c, d);
    EXPECT_EQ(e.Ni, 2) << "grids of different sizes stay as they are";
}

} // namespace
} // namespace velmora
