/*
 * Decodes the sections of one GRIB edition 1 message into a GribRecord, with helpers that turn the
 * standard's octet encodings (big-endian integers, sign-and-magnitude numbers, coordinates in
 * thousandths, IBM floats) into values. GribDecoder keeps the last product definition and grid
 * description as state: a caller decodes section 1, then section 2 or UsePreviousGrid, and only
 * then DecodeBinaryData, which reads both from that state. Sizes are checked before any octet is
 * read or any grid is allocated, and each refusal comes back as a GribStatus, with a fault text
 * only for Bad.
 */
#include "wind/DecodeGrib.h"

#include "core/Calendar.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora {

namespace {

// Octet k (from 1) of a section whose length has been checked.
uint8_t Octet(QByteArrayView section, int k) { return uint8_t(section[k - 1]); }

// Big-endian: octets 0x01 and 0x2C give 300.
int32_t TwoOctets(QByteArrayView section, int k) { return Octet(section, k) * 256 + Octet(section, k + 1); }

// True when the section holds fewer than `needed` octets; the fault is written only when a pointer
// is given.
bool TooShort(QByteArrayView section, int needed, const QString &what, QString *fault)
{
    if (section.size() >= needed)
        return false;
    if (fault)
        *fault = QStringLiteral("%1 holds %2 octets where %3 are needed").arg(what).arg(section.size()).arg(needed);
    return true;
}

// Writes the fault when one is wanted and always yields Bad, so a refusal is one return statement.
GribStatus Refuse(QString *fault, const QString &text)
{
    if (fault)
        *fault = text;
    return GribStatus::Bad;
}

// Level types whose level is one value in octets 11 and 12.
bool IsTwoOctetLevel(int levelType)
{
    // A level type in this list is read as one two-octet value; any other is read as two one-octet
    // values, Level1 and Level2.
    static constexpr int kTypes[] = {100, 103, 105, 107, 109, 111, 113, 115, 125, 160, 200, 201};
    return std::find(std::begin(kTypes), std::end(kTypes), levelType) != std::end(kTypes);
}

// Time range indicators that count the fields in an average or accumulation.
bool CountsAverage(int indicator)
{
    static constexpr int kIndicators[] = {3, 4, 51, 113, 114, 115, 116, 117, 123, 124};
    return std::find(std::begin(kIndicators), std::end(kIndicators), indicator) != std::end(kIndicators);
}

// Minutes in a unit of time range (GRIB edition 1 Table 4), 0 for a unit the decoder does not
// read (months, years and longer have no fixed length; seconds are not used for forecasts).
int MinutesPerUnit(int unit)
{
    switch (unit) {
    case 0:
        return 1;
    case 1:
        return 60;
    case 2:
        return 1440;
    case 10:
        return 180;
    case 11:
        return 360;
    case 12:
        return 720;
    default:
        return 0;
    }
}

// Reads packed values of up to 32 bits, most significant bit first.
class BitReader {
public:
    // Reading past the end yields zero bits rather than failing, so callers check the data length
    // before reading. Octets are loaded into a 64-bit buffer only as needed, and at most 39 bits
    // are ever pending. For example, take(12) on 0xAB 0xCD loads both octets, returns 0xABC and
    // keeps the low 4 bits 0xD for the next call. take(0) reads nothing and returns 0.
    BitReader(const uint8_t *data, qsizetype size) : m_p(data), m_end(data + size) {}

    uint32_t take(int bits)
    {
        while (m_count < bits) {
            m_buffer = (m_buffer << 8) | (m_p < m_end ? *m_p++ : 0u);
            m_count += 8;
        }
        m_count -= bits;
        const uint64_t mask = bits == 32 ? 0xFFFFFFFFull : ((1ull << bits) - 1);
        return uint32_t((m_buffer >> m_count) & mask);
    }

private:
    const uint8_t *m_p;
    const uint8_t *m_end;
    uint64_t m_buffer = 0;
    int m_count = 0;
};

// Bit k sits in octet k / 8, most significant bit first: k = 9 is bit 6 of octet 1. The caller
// keeps k below 8 times the map size.
bool MapBit(QByteArrayView map, int64_t k) { return (uint8_t(map[qsizetype(k / 8)]) >> (7 - k % 8)) & 1; }

} // namespace

// Unsigned, big-endian: 0x01 0x00 0x02 give 65538.
int32_t ThreeByteValue(uint8_t a, uint8_t b, uint8_t c) { return a * 65536 + b * 256 + c; }

QString ByteToBitString(uint8_t octet)
{
    QString bits(8, u'0');
    for (int k = 0; k < 8; ++k) {
        // The mask 0x80 >> k tests bit 7 - k, so bit 7 lands in the first character.
        if (octet & (0x80 >> k))
            bits[k] = u'1';
    }
    return bits;
}

// Any character other than '1' counts as 0. With more than 64 characters the earliest bits are
// shifted out, and the top bit is masked off, so the result is never negative.
int64_t BitStringToInteger(QString &bits)
{
    uint64_t value = 0;
    for (const QChar c : std::as_const(bits))
        value = (value << 1) | (c == u'1' ? 1u : 0u);
    bits.clear();
    return int64_t(value & 0x7FFFFFFFFFFFFFFFull);
}

// A year before 2000 adds no whole years. A month above 12 counts all twelve months and a month
// below 1 counts none. For example, 15 February 2001 is 366 + 31 + 15 = 412.
double DaysSince2000(int16_t day, int16_t month, int16_t year)
{
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double days = 0;
    for (int y = 2000; y < year; ++y)
        days += IsLeapYear(y) ? 366 : 365;
    for (int m = 1; m < month && m <= 12; ++m)
        days += m == 2 && IsLeapYear(year) ? 29 : kMonthDays[m - 1];
    return days + day;
}

// 0x80 0x03 gives -3; 0x80 0x00 gives 0.
int16_t SignMagnitude16(uint8_t high, uint8_t low)
{
    const int magnitude = (high & 0x7F) * 256 + low;
    return int16_t(high & 0x80 ? -magnitude : magnitude);
}

// 0x80 0x75 0x30 is 30000 thousandths with the sign bit set, so -30.0.
double SignedCoordinate(uint8_t a, uint8_t b, uint8_t c)
{
    const double degrees = ((a & 0x7F) * 65536 + b * 256 + c) / 1000.0;
    return a & 0x80 ? -degrees : degrees;
}

// Value = fraction / 2^24 × 16^(exponent - 64), computed as one ldexp. For example, 0x41 0x10 0x00
// 0x00 gives 1048576 × 2^-20 = 1.0.
double IbmSingle(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const int exponent = a & 0x7F;
    const double fraction = double(b * 65536 + c * 256 + d);
    const double value = std::ldexp(fraction, 4 * (exponent - 64) - 24);
    return a & 0x80 ? -value : value;
}

// Writes straight into m_pds, so an UnknownUnit return leaves octets 1–21 of this message next to
// the forecast minutes, count, century, year, sub-centre and D of the message before it.
GribStatus GribDecoder::DecodeProductDefinition(QByteArrayView s, QString *fault)
{
    if (TooShort(s, 28, QStringLiteral("The product definition section"), fault))
        return GribStatus::Bad;
    GribProductDefinition &p = m_pds;
    p.Length = ThreeByteValue(Octet(s, 1), Octet(s, 2), Octet(s, 3));
    p.TableVersion = Octet(s, 4);
    p.Centre = Octet(s, 5);
    p.Process = Octet(s, 6);
    p.GridIdentification = Octet(s, 7);
    // These two flags decide whether the reader slices a section 2 and a section 3 out of the
    // message.
    p.GdsPresent = Octet(s, 8) & 0x80;
    p.BmsPresent = Octet(s, 8) & 0x40;
    p.Parameter = Octet(s, 9);
    p.LevelType = Octet(s, 10);
    if (IsTwoOctetLevel(p.LevelType)) {
        p.Level1 = TwoOctets(s, 11);
        p.Level2 = 0;
    } else {
        p.Level1 = Octet(s, 11);
        p.Level2 = Octet(s, 12);
    }
    p.YearOfCentury = Octet(s, 13);
    p.Month = Octet(s, 14);
    p.Day = Octet(s, 15);
    // Hour and minute of the reference time: 12 and 30 give 750.
    p.RefMinutes = float(Octet(s, 16) * 60 + Octet(s, 17));
    p.Unit = Octet(s, 18);
    p.P1 = Octet(s, 19);
    p.P2 = Octet(s, 20);
    p.TimeRange = Octet(s, 21);
    const int factor = MinutesPerUnit(p.Unit);
    if (factor == 0)
        return GribStatus::UnknownUnit;
    GribStatus status = GribStatus::Decoded;
    // Range 0 is valid at P1, ranges 3 and 4 at the end of their period P2, and range 10 joins P1
    // and P2 into one two-octet period. For example, unit 1 (hour) with range 10, P1 = 1 and P2 =
    // 8 gives 264 h = 15840 minutes.
    switch (p.TimeRange) {
    case 0:
        p.ForecastMinutes = double(p.P1) * factor;
        break;
    case 3:
    case 4:
        p.ForecastMinutes = double(p.P2) * factor;
        break;
    case 10:
        p.ForecastMinutes = double(p.P1 * 256 + p.P2) * factor;
        break;
    default:
        p.ForecastMinutes = -99;
        status = GribStatus::UnhandledTimeRange;
        break;
    }
    // Octets 22–23 count fields only for averaging or accumulating indicators; for the others the
    // count is 0.
    p.NumberInAverage = CountsAverage(p.TimeRange) ? TwoOctets(s, 22) : 0;
    p.NumberMissing = Octet(s, 24);
    p.Century = Octet(s, 25);
    // Century 21 and year of century 24 give 2024.
    p.Year = int16_t((p.Century - 1) * 100 + p.YearOfCentury);
    p.SubCentre = Octet(s, 26);
    // D feeds the 10^D divisor in DecodeBinaryData.
    p.DecimalScale = SignMagnitude16(Octet(s, 27), Octet(s, 28));
    return status;
}

// Decodes into a copy of the last grid and stores it only on success. Every refusal therefore
// leaves the previous grid in place, apart from the type on UnknownGridType. Types 3 and 5 read
// only through octet 17, so their La2, Lo2, Di, Dj and scanning mode are those of the last grid.
GribStatus GribDecoder::DecodeGridDescription(QByteArrayView s, QString *fault)
{
    if (TooShort(s, 6, QStringLiteral("The grid description section"), fault))
        return GribStatus::Bad;
    GribGridDescription g = m_gds;
    g.Length = ThreeByteValue(Octet(s, 1), Octet(s, 2), Octet(s, 3));
    g.Type = Octet(s, 6);
    const bool fullGeometry = g.Type == 0 || g.Type == 4 || g.Type == 10;
    if (!fullGeometry && g.Type != 3 && g.Type != 5) {
        // Only the type is stored, so the reader can name it; m_haveGrid and the geometry are
        // untouched.
        m_gds.Type = g.Type;
        return GribStatus::UnknownGridType;
    }
    if (TooShort(s, fullGeometry ? 28 : 17, QStringLiteral("The grid description section"), fault))
        return GribStatus::Bad;
    g.Ni = TwoOctets(s, 7);
    g.Nj = TwoOctets(s, 9);
    g.La1 = SignedCoordinate(Octet(s, 11), Octet(s, 12), Octet(s, 13));
    g.Lo1 = SignedCoordinate(Octet(s, 14), Octet(s, 15), Octet(s, 16));
    g.ResolutionFlags = Octet(s, 17);
    if (fullGeometry) {
        g.La2 = SignedCoordinate(Octet(s, 18), Octet(s, 19), Octet(s, 20));
        g.Lo2 = SignedCoordinate(Octet(s, 21), Octet(s, 22), Octet(s, 23));
        g.Di = TwoOctets(s, 24) / 1000.0;
        // For type 4, Dj is a count of parallels, not thousandths of a degree.
        g.Dj = g.Type == 4 ? double(TwoOctets(s, 26)) : TwoOctets(s, 26) / 1000.0;
        g.ScanningMode = Octet(s, 28);
    }
    // Tested before the zero check, and returned before m_gds is replaced.
    if (g.Ni == 0xFFFF || g.Nj == 0xFFFF)
        return GribStatus::ReducedGrid;
    if (g.Ni == 0 || g.Nj == 0)
        return Refuse(fault, QStringLiteral("its grid has %1 x %2 points").arg(g.Ni).arg(g.Nj));
    // The 64-bit product cannot overflow: at most 65534 × 65534 points reach this line.
    if (int64_t(g.Ni) * g.Nj > m_limits.gridPoints)
        return Refuse(fault, QStringLiteral("its grid of %1 x %2 points is larger than the %3 points the program reads")
                                 .arg(g.Ni)
                                 .arg(g.Nj)
                                 .arg(m_limits.gridPoints));
    m_gds = g;
    m_haveGrid = true;
    return GribStatus::Decoded;
}

GribStatus GribDecoder::UsePreviousGrid() { return m_haveGrid ? GribStatus::Decoded : GribStatus::NoGrid; }

// `s4` is the data section and `s3` the bit map. All header fields come from m_pds and m_gds as
// left by the calls before. Every size is checked before `record` is reset or any value is
// allocated.
GribStatus GribDecoder::DecodeBinaryData(QByteArrayView s4, QByteArrayView s3, GribRecord &record, QString *fault)
{
    const GribProductDefinition &p = m_pds;
    const GribGridDescription &g = m_gds;
    const int64_t points = int64_t(g.Ni) * g.Nj;

    // The bit map: bit k belongs to point k in packing order, 1 when the point has a value.
    QByteArrayView map;
    if (p.BmsPresent) {
        if (TooShort(s3, 6, QStringLiteral("The bit map section"), fault))
            return GribStatus::Bad;
        // Nonzero octets 5–6 name a predefined bit map instead of carrying one.
        if (TwoOctets(s3, 5) != 0)
            return GribStatus::PredefinedBitmap;
        map = s3.sliced(6);
        // Octet 4 counts unused bits at the end of the map: 13 octets with 4 unused hold 100 bits,
        // enough for a 10 × 10 grid.
        const int64_t mapBits = int64_t(map.size()) * 8 - Octet(s3, 4);
        if (mapBits < points)
            return Refuse(fault, QStringLiteral("its bit map holds %1 bits for %2 grid points").arg(mapBits).arg(points));
    }

    if (TooShort(s4, 11, QStringLiteral("The binary data section"), fault))
        return GribStatus::Bad;
    // Octet 4: 0x80 spherical harmonics, 0x40 second-order packing, 0x10 further flags (matrix
    // values); only simple grid-point packing is read.
    if (Octet(s4, 4) & 0xD0)
        return GribStatus::NotSimplePacking;
    const int binaryScale = SignMagnitude16(Octet(s4, 5), Octet(s4, 6));
    const double reference = IbmSingle(Octet(s4, 7), Octet(s4, 8), Octet(s4, 9), Octet(s4, 10));
    const int bits = Octet(s4, 11);
    if (bits > 32)
        return Refuse(fault, QStringLiteral("it packs its values in %1 bits, more than 32").arg(bits));

    // Only points with a value are packed, so the data must hold present × bits bits. With 0 bits
    // the field is constant and needs no data.
    int64_t present = points;
    if (p.BmsPresent) {
        present = 0;
        for (int64_t k = 0; k < points; ++k)
            present += MapBit(map, k);
    }
    const QByteArrayView packed = s4.sliced(11);
    // For example, 100 present values of 12 bits need 1200 bits, which is 150 octets after octet
    // 11.
    if (bits > 0 && int64_t(packed.size()) * 8 < present * bits)
        return Refuse(fault, QStringLiteral("its data section holds %1 bits for %2 values of %3 bits")
                                 .arg(int64_t(packed.size()) * 8)
                                 .arg(present)
                                 .arg(bits));

    // Reset so that no field or value from an earlier call survives.
    record = GribRecord();
    record.La1 = float(g.La1);
    record.Lo1 = float(g.Lo1);
    record.La2 = float(g.La2);
    record.Lo2 = float(g.Lo2);
    record.Dj = float(g.Dj);
    record.Di = float(g.Di);
    record.Day = p.Day;
    record.Month = p.Month;
    record.Year = p.Year;
    record.RefMinutes = p.RefMinutes;
    record.ForecastMinutes = p.ForecastMinutes;
    record.Ni = g.Ni;
    record.Nj = g.Nj;
    record.Parameter = p.Parameter;
    record.GridType = g.Type;
    record.ResolutionFlags = g.ResolutionFlags;
    record.ScanningMode = g.ScanningMode;
    record.BitsPerValue = uint8_t(bits);
    // Value = (R + X × 2^E) / 10^D. For example, R = 0, E = -1, D = 1 and X = 37 give 37 × 0.5 /
    // 10 = 1.85.
    const double twoToE = std::ldexp(1.0, binaryScale);
    const double tenToD = std::pow(10.0, p.DecimalScale);
    const double constant = reference / tenToD;
    const auto unpack = [&](BitReader &reader) {
        const double value = bits > 0 ? (reference + double(reader.take(bits)) * twoToE) / tenToD : constant;
        // A non-finite result, such as one from a huge exponent, is stored as absent.
        return std::isfinite(value) ? value : kGribAbsent;
    };
    BitReader reader(reinterpret_cast<const uint8_t *>(packed.data()), packed.size());
    // With scanning-mode bit 0x20 the points along a meridian are the consecutive ones.
    const bool jConsecutive = g.ScanningMode & 0x20;
    // Without a map, with i consecutive, packing order equals storage order j × Ni + i.
    if (!p.BmsPresent && !jConsecutive) {
        // Every point in packing order: the values are written once, in place.
        record.Values.reserve(size_t(points));
        for (int64_t k = 0; k < points; ++k)
            record.Values.push_back(unpack(reader));
        return GribStatus::Decoded;
    }
    // Scanning directions are not reversed here: i and j stay counted from the first grid point,
    // and only bit 0x20 changes placement.
    record.Values.assign(size_t(points), kGribAbsent);
    const int64_t outer = jConsecutive ? g.Ni : g.Nj;
    const int64_t inner = jConsecutive ? g.Nj : g.Ni;
    int64_t k = 0;
    for (int64_t a = 0; a < outer; ++a) {
        // k advances for every point, including absent ones, so it stays aligned with the map; the
        // reader advances only for present points.
        for (int64_t b = 0; b < inner; ++b, ++k) {
            if (p.BmsPresent && !MapBit(map, k))
                continue;
            const int64_t i = jConsecutive ? a : b;
            const int64_t j = jConsecutive ? b : a;
            // With j consecutive, Ni = 3 and Nj = 2, packing index k = 1 is a = 0, b = 1, so i = 0
            // and j = 1, which is stored at index 3.
            record.Values[size_t(j * g.Ni + i)] = unpack(reader);
        }
    }
    return GribStatus::Decoded;
}

} // namespace velmora
