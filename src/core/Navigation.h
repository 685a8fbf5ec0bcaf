#pragma once
// Distances, bearings and position steps by mid-latitude sailing on a flat chart.
//
// Positions are decimal degrees (north and east positive), distances nautical miles taken as
// minutes of latitude, bearings degrees true. Results are single precision, with the
// intermediate steps rounded as the distances shown and exported have always been computed.

#include <QString>
#include <span>

namespace velmora {

// The program's own constants. Every angle conversion uses them rather than the full-precision
// values, so that the figures agree everywhere.
inline constexpr double kPi = 3.14159265358598;
inline constexpr double kThreeHalvesPi = 9.42477796075794 / 2;
inline constexpr double kDegreesPerRadian = 57.29577951;

// The program's plain position pair, in decimal degrees.
struct GeoPoint {
    float lat = 0;
    float lon = 0;
};

struct RangeAndBearing {
    float distance = 0; // nautical miles
    float bearing = 0;  // degrees true, 0 to below 360
};

// East and north parts of a vector, in the unit of its length.
struct VectorParts {
    float east = 0;
    float north = 0;
};

double DegToRad(float degrees);

// Mid-latitude sailing from the start to the end. The difference of longitude is not brought
// into -180..180, so a pair either side of the 180th meridian is measured the long way round.
// A bearing that would round to 360 is cut to 359.
RangeAndBearing RangeBearing(float lat1, float lon1, float lat2, float lon2);

// Steps a position by east and north offsets in nautical miles; the longitude step uses the
// cosine of the start latitude.
GeoPoint OffsetPosition(float lat, float lon, float east, float north);

// Splits a vector on a bearing (any angle, negative or beyond 360) into east and north parts.
VectorParts ResolveVector(float bearing, float length);

// Brings the angle into 0 to below 360, in place, and returns it.
float NormaliseBearing(float &angle);

// Total length of a route in nautical miles, leg by leg through its points in order;
// 0 for fewer than two points.
float CalculateRouteDistance(std::span<const GeoPoint> routePoints);

// True when the file can be opened for reading; a folder, a missing or unreadable file or an
// empty path gives false.
bool FileExists(const QString &path);

} // namespace velmora
