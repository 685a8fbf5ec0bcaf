#include "ais/AisDecoders.h"

#include "ais/AisCodeTables.h"
#include "ais/AisPayloadBits.h"
#include "platform/Numeric.h"

#include <cmath>

namespace velmora {

namespace {

// Last bit of the latitude field, counted from 1: where a position report's position ends.
constexpr int kClassAPositionEnd = 116; // types 1, 2 and 9
constexpr int kClassBPositionEnd = 112; // type 18
constexpr int kAtoNPositionEnd = 219;   // type 21
constexpr int kType5ShortestFull = 420; // shorter type 5s are read with short fields
constexpr int32_t kSpeedNotAvailable = 1023;
constexpr int32_t kCourseNotAvailable = 3600;

int UsableBits(QStringView payload, int fillBits) { return int(6 * payload.size()) - fillBits; }

// 1/10000 minute in degrees, computed in double and kept as a float.
float Degrees(int32_t tenThousandthsOfMinute) { return Single(tenThousandthsOfMinute / 600000.0); }

bool PositionInRange(float lat, float lon) { return std::fabs(lat) <= 90.0f && std::fabs(lon) <= 180.0f; }

// The plain decimal text of a number: no padding, no trailing zeros, "." in every locale.
QString PlainNumber(double value) { return QString::number(value, 'g', 7); }

// "length x beam" from the four distances to bow, stern, port and starboard that follow.
QString ReadLengthByBeam(AisBitReader &r)
{
    const int32_t bow = r.Unsigned(9);
    const int32_t stern = r.Unsigned(9);
    const int32_t port = r.Unsigned(6);
    const int32_t starboard = r.Unsigned(6);
    return PlainNumber(bow + stern) + QStringLiteral(" x ") + PlainNumber(port + starboard);
}

// Longitude and latitude, which every position report carries in this order, and whether
// the position can be trusted (its bits all there up to `positionEnd`, on the earth).
void ReadPosition(AisBitReader &r, QStringView payload, int fillBits, int positionEnd, float &lat, float &lon,
                  bool &complete)
{
    lon = Degrees(r.Signed(28));
    lat = Degrees(r.Signed(27));
    complete = UsableBits(payload, fillBits) >= positionEnd && PositionInRange(lat, lon);
}

// The speed over ground: `unitsPerKnot` 10 for tenths of a knot, 1 for an aircraft's whole knots.
void ReadSpeed(AisBitReader &r, double unitsPerKnot, AisPositionFields &f)
{
    const int32_t raw = r.Unsigned(10);
    f.Speed = Single(raw / unitsPerKnot);
    f.SpeedAvailable = raw != kSpeedNotAvailable;
}

void ReadCourse(AisBitReader &r, AisPositionFields &f)
{
    const int32_t raw = r.Unsigned(12);
    f.Course = Single(raw / 10.0);
    f.CourseAvailable = raw < kCourseNotAvailable;
}

QString WithoutSpaces(QString text) { return text.remove(u' '); }

std::optional<AisPositionFields> DecodeClassA(QStringView payload, int fillBits, int type)
{
    AisBitReader r(payload);
    if (r.Unsigned(6) != type)
        return std::nullopt;
    AisPositionFields f;
    r.Skip(2);
    f.MMSI = r.Unsigned(30);
    f.NavStatus = int16_t(r.Unsigned(4));
    r.Skip(8);
    ReadSpeed(r, 10, f);
    r.Skip(1);
    ReadPosition(r, payload, fillBits, kClassAPositionEnd, f.Lat, f.Lon, f.PositionComplete);
    ReadCourse(r, f);
    return f;
}

} // namespace

std::optional<AisPositionFields> DecodeAIS1(QStringView payload, int fillBits)
{
    return DecodeClassA(payload, fillBits, 1);
}

std::optional<AisPositionFields> DecodeAIS2(QStringView payload, int fillBits)
{
    return DecodeClassA(payload, fillBits, 2);
}

std::optional<AisPositionFields> DecodeAIS9(QStringView payload, int fillBits)
{
    AisBitReader r(payload);
    if (r.Unsigned(6) != 9)
        return std::nullopt;
    AisPositionFields f;
    r.Skip(2);
    f.MMSI = r.Unsigned(30);
    f.Altitude = float(r.Unsigned(12));
    ReadSpeed(r, 1, f); // whole knots, not tenths
    r.Skip(1);
    ReadPosition(r, payload, fillBits, kClassAPositionEnd, f.Lat, f.Lon, f.PositionComplete);
    ReadCourse(r, f);
    return f;
}

std::optional<AisPositionFields> DecodeAIS18(QStringView payload, int fillBits)
{
    AisBitReader r(payload);
    if (r.Unsigned(6) != 18)
        return std::nullopt;
    AisPositionFields f;
    r.Skip(2);
    f.MMSI = r.Unsigned(30);
    r.Skip(8);
    ReadSpeed(r, 10, f);
    r.Skip(1);
    ReadPosition(r, payload, fillBits, kClassBPositionEnd, f.Lat, f.Lon, f.PositionComplete);
    ReadCourse(r, f);
    return f;
}

std::optional<AisStaticFields> DecodeAIS5(QStringView payload, int fillBits)
{
    const int usable = UsableBits(payload, fillBits);
    const bool full = usable >= kType5ShortestFull;
    AisBitReader r(payload, full ? usable : -1, full);
    if (r.Unsigned(6) != 5)
        return std::nullopt;
    AisStaticFields f;
    r.Skip(2);
    f.MMSI = r.Unsigned(30);
    r.Skip(2 + 30);
    f.Callsign = WithoutSpaces(r.Text(42));
    f.Name = r.Text(120);
    f.ShipType = ShipTypeText(r.Unsigned(8));
    const QString lengthByBeam = ReadLengthByBeam(r);
    r.Skip(4 + 4 + 5 + 5 + 6);
    const int32_t draught = r.Unsigned(8);
    f.Destination = r.Text(120);
    f.Dimensions = lengthByBeam + QStringLiteral(" x ") + PlainNumber(Single(draught / 10.0));
    return f;
}

std::optional<AisClassBStatic> DecodeAIS24(QStringView payload, int /*fillBits*/)
{
    AisBitReader r(payload);
    if (r.Unsigned(6) != 24)
        return std::nullopt;
    AisClassBStatic f;
    r.Skip(2);
    f.MMSI = r.Unsigned(30);
    f.PartNumber = int16_t(r.Unsigned(2));
    if (f.PartNumber == 0) {
        f.Name = r.Text(120);
    } else if (f.PartNumber == 1) {
        f.ShipType = ShipTypeText(r.Unsigned(8));
        r.Skip(42);
        f.Callsign = WithoutSpaces(r.Text(42));
        f.Dimensions = ReadLengthByBeam(r);
    }
    return f;
}

std::optional<AisAtoNFields> DecodeAIS21(QStringView payload, int fillBits)
{
    AisBitReader r(payload);
    if (r.Unsigned(6) != 21)
        return std::nullopt;
    AisAtoNFields f;
    r.Skip(2);
    f.MMSI = r.Unsigned(30);
    f.TypeCode = int16_t(r.Unsigned(5));
    f.TypeText = AtoNTypeText(f.TypeCode);
    f.Name = r.Text(120);
    r.Skip(1);
    ReadPosition(r, payload, fillBits, kAtoNPositionEnd, f.Lat, f.Lon, f.PositionComplete);
    f.Dimensions = ReadLengthByBeam(r);
    return f;
}

} // namespace velmora
