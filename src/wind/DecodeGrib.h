#pragma once
// Decoding one message of a GRIB edition 1 file (WMO FM 92 GRIB, edition 1) section by section:
// the product definition (section 1), the grid description (section 2), the bit map (section 3)
// and the binary data (section 4), into one GribRecord with the grid corners and increments, the
// reference date and forecast time, the parameter and the grid of values.
//
// Sections arrive as views of exactly their own octets, octet k of the standard at index k - 1.
// Every field is checked to lie inside its section and every size taken from the file is checked
// before anything is allocated for it; a message the decoder cannot read safely is refused with a
// fault naming what is wrong, and one it can read but not use (a unit of time, time range, grid or
// packing it does not handle) is refused with a status of its own so the reader can pass over it.
//
// The decoder keeps the last grid description it read: a message without one is laid out on the
// grid of the message before it in the same file, and Lambert and polar stereographic grids keep
// the last corners and increments, which their sections do not carry in the same octets.

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

namespace velmora {

// GRIB edition 1 Table 2: the wind components in metres per second.
inline constexpr int16_t kGribParameterU = 33;
inline constexpr int16_t kGribParameterV = 34;
// The value of a grid point the bit map marks absent (and of one whose value is not finite).
inline constexpr double kGribAbsent = 1.0e30;
// The largest grid the decoder accepts, Ni x Nj points.
inline constexpr int64_t kGribMaxPoints = 10'000'000;
// The most grid points one import decodes, all messages together (400 MB of values): a small
// file of constant fields cannot make the program take more memory than that.
inline constexpr int64_t kGribMaxImportPoints = 50'000'000;

// The bounds a reading keeps to. The program reads with the ones above; a test or fuzz target
// may pass far lower ones so that its inputs reach the refusals without filling large grids.
struct GribLimits {
    int64_t gridPoints = kGribMaxPoints;         // Ni x Nj of one grid
    int64_t importPoints = kGribMaxImportPoints; // all grids of one reading together
};

// One decoded message.
struct GribRecord {
    float La1 = 0; // degrees, north positive: the first grid point
    float Lo1 = 0; // degrees, east positive
    float La2 = 0; // the last grid point
    float Lo2 = 0;
    float Dj = 0; // degrees; for a Gaussian grid (type 4) the number of parallels pole to equator
    float Di = 0; // degrees
    int16_t Day = 0; // the reference date, replaced by the valid date when the reader dates it
    int16_t Month = 0;
    int16_t Year = 0;      // four digits
    float RefMinutes = 0;  // minutes after midnight of the reference time
    double ForecastMinutes = 0; // reference time to valid time
    float ValidHour = 0;   // hours of the valid time of day; filled by the reader
    int32_t Ni = 0;        // points along a parallel
    int32_t Nj = 0;        // points along a meridian
    int16_t Parameter = 0; // GRIB edition 1 Table 2
    int16_t GridType = 0;  // data representation type, GRIB edition 1 Table 6
    uint8_t ResolutionFlags = 0; // 0x80: the increments Di and Dj are given
    uint8_t ScanningMode = 0;    // GRIB edition 1 Table 8
    uint8_t BitsPerValue = 0;
    // Ni x Nj values; point (i, j), i along a parallel and j along a meridian counted from the
    // first grid point in the scanning directions, is Values[j * Ni + i]. Absent points hold
    // kGribAbsent.
    std::vector<double> Values;

    double Value(int i, int j) const { return Values[size_t(j) * size_t(Ni) + size_t(i)]; }
};

// The three-octet unsigned big-endian integer of the standard.
int32_t ThreeByteValue(uint8_t a, uint8_t b, uint8_t c);

// "11001000" for 200: eight characters, most significant bit first.
QString ByteToBitString(uint8_t octet);

// The value of a text of "0" and "1", most significant first. The text is used up (empty on
// return). Up to 63 bits.
int64_t BitStringToInteger(QString &bits);

// Days from 31 December 1999 to the date: 1 January 2000 is 1, 1 March 2004 is 1522. A year
// before 2000 counts no whole years.
double DaysSince2000(int16_t day, int16_t month, int16_t year);

// A sign-and-magnitude 16-bit integer: the top bit of the first octet is the sign.
int16_t SignMagnitude16(uint8_t high, uint8_t low);
// A latitude or longitude of three octets in thousandths of a degree, the top bit the sign
// (south or west), in degrees.
double SignedCoordinate(uint8_t a, uint8_t b, uint8_t c);
// An IBM single-precision floating-point number: sign, base-16 exponent with a bias of 64 and a
// 24-bit fraction.
double IbmSingle(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

// What the decoder made of a section.
enum class GribStatus {
    Decoded,
    UnknownUnit,        // a unit of time range other than minute, hour, day, 3, 6 or 12 hours
    UnhandledTimeRange, // a time range indicator other than 0, 3, 4 and 10
    UnknownGridType,    // a data representation type other than 0, 3, 4, 5 and 10
    ReducedGrid,        // Ni or Nj marked missing (65535): a quasi-regular grid
    NoGrid,             // no grid description in this message and none before it
    PredefinedBitmap,   // a bit map by table reference
    NotSimplePacking,   // spherical harmonics, second-order or matrix packing
    Bad,                // unsafe to read; the fault says why
};

// Section 1 as decoded.
struct GribProductDefinition {
    int32_t Length = 0;
    int16_t TableVersion = 0;
    int16_t Centre = 0;
    int16_t Process = 0;
    int16_t GridIdentification = 0;
    bool GdsPresent = false;
    bool BmsPresent = false;
    int16_t Parameter = 0;
    int16_t LevelType = 0;
    int32_t Level1 = 0;
    int32_t Level2 = 0;
    int16_t YearOfCentury = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    float RefMinutes = 0;
    int16_t Unit = 0;
    int16_t P1 = 0;
    int16_t P2 = 0;
    int16_t TimeRange = 0;
    int32_t NumberInAverage = 0;
    int16_t NumberMissing = 0;
    int16_t Century = 0;
    int16_t Year = 0; // four digits
    int16_t SubCentre = 0;
    int16_t DecimalScale = 0; // D
    double ForecastMinutes = 0;
};

// Section 2 as decoded.
struct GribGridDescription {
    int32_t Length = 0;
    int16_t Type = 0;
    int32_t Ni = 0;
    int32_t Nj = 0;
    double La1 = 0;
    double Lo1 = 0;
    uint8_t ResolutionFlags = 0;
    double La2 = 0;
    double Lo2 = 0;
    double Di = 0;
    double Dj = 0;
    uint8_t ScanningMode = 0;
};

class GribDecoder {
public:
    explicit GribDecoder(GribLimits limits = {}) : m_limits(limits) {}

    // Section 1. UnknownUnit leaves the forecast minutes, D and the year as the message before
    // left them (the message is of no use); UnhandledTimeRange sets the forecast minutes to -99.
    GribStatus DecodeProductDefinition(QByteArrayView section, QString *fault);
    // Section 2.
    GribStatus DecodeGridDescription(QByteArrayView section, QString *fault);
    // The grid of a message without section 2: the last one decoded (NoGrid when none).
    GribStatus UsePreviousGrid();
    // Sections 3 (empty when the message has no bit map) and 4, into `record` with the header
    // fields of the sections decoded before.
    GribStatus DecodeBinaryData(QByteArrayView dataSection, QByteArrayView bitmapSection, GribRecord &record,
                                QString *fault);

    const GribProductDefinition &productDefinition() const { return m_pds; }
    const GribGridDescription &gridDescription() const { return m_gds; }

private:
    GribProductDefinition m_pds;
    GribGridDescription m_gds;
    bool m_haveGrid = false;
    GribLimits m_limits;
};

} // namespace velmora
