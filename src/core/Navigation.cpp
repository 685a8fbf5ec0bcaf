#include "core/Navigation.h"

#include "platform/Numeric.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace velmora {

double DegToRad(float degrees) { return double(degrees) * kPi / 180; }

RangeAndBearing RangeBearing(float lat1, float lon1, float lat2, float lon2)
{
    const float dlat = Single((double(lat2) - lat1) * 60); // minutes, positive northward
    const float dlon = Single(double(lon2) - lon1);        // degrees, positive eastward
    const float mid = Single((double(lat1) + lat2) / 2);
    const float midRad = Single(double(mid) * kPi / 180);
    const float dep = Single(double(dlon) * std::cos(double(midRad)) * 60);
    const float distance = Single(std::sqrt(double(dlat) * dlat + double(dep) * dep));

    // The quadrant is chosen by the signs, so the cardinal bearings come out exact.
    double a = 0;
    if (dep > 0) {
        if (dlat > 0)
            a = std::atan(double(dep) / dlat);
        else if (dlat < 0)
            a = std::atan(std::abs(double(dlat) / dep)) + kPi / 2;
        else
            a = kPi / 2;
    } else if (dep < 0) {
        if (dlat > 0)
            a = std::atan(std::abs(double(dlat) / dep)) + kThreeHalvesPi;
        else if (dlat < 0)
            a = std::atan(std::abs(double(dep) / dlat)) + kPi;
        else
            a = kThreeHalvesPi;
    } else if (dlat < 0) {
        a = kPi;
    }
    float bearing = Single(double(Single(a)) * kDegreesPerRadian);
    // Never 360: a bearing that would show as 360 loses its fraction instead.
    if (RoundHalfEven(bearing) == 360)
        bearing = std::trunc(bearing);
    return {distance, bearing};
}

GeoPoint OffsetPosition(float lat, float lon, float east, float north)
{
    GeoPoint p;
    p.lat = Single(double(lat) + double(north) / 60);
    p.lon = Single(double(lon) + (double(east) / std::cos(DegToRad(lat))) / 60);
    return p;
}

VectorParts ResolveVector(float bearing, float length)
{
    const float a = Single(double(bearing) / 360 * 2 * kPi);
    return {Single(double(length) * std::sin(double(a))), Single(double(length) * std::cos(double(a)))};
}

float NormaliseBearing(float &angle)
{
    // fmod is exact, so this gives what adding or taking off 360 one turn at a time gives,
    // without looping for ever on a huge or infinite angle.
    float a = Single(std::fmod(double(angle), 360.0));
    if (a < 0)
        a = Single(double(a) + 360);
    // A tiny negative angle plus 360 rounds to 360 itself, which is not a bearing; and a whole
    // negative turn leaves -0, which must not print as "-0".
    if (a >= 360 || a == 0)
        a = 0;
    angle = a;
    return angle;
}

float CalculateRouteDistance(std::span<const GeoPoint> routePoints)
{
    float total = 0;
    for (size_t i = 1; i < routePoints.size(); ++i) {
        const GeoPoint &from = routePoints[i - 1];
        const GeoPoint &to = routePoints[i];
        total = Single(double(total) + RangeBearing(from.lat, from.lon, to.lat, to.lon).distance);
    }
    return total;
}

bool FileExists(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

} // namespace velmora
