#include "ais/ClosestApproach.h"

#include "core/Navigation.h"

#include <cmath>

namespace velmora {

namespace {
constexpr double kRadiansPerDegree = 3.141592654 / 180;
}

ClosestApproach ComputeCPA(float ownLat, float ownLon, float ownSpeed, float ownCourse, float targetLat,
                           float targetLon, float targetSpeed, float targetCourse)
{
    const RangeAndBearing rb = RangeBearing(ownLat, ownLon, targetLat, targetLon);
    const double range = rb.distance;
    const double bearing = rb.bearing * kRadiansPerDegree;
    const double x = range * std::sin(bearing);
    const double y = range * std::cos(bearing);
    const double ct = targetCourse * kRadiansPerDegree;
    const double co = ownCourse * kRadiansPerDegree;
    const double vx = double(targetSpeed) * std::sin(ct) - double(ownSpeed) * std::sin(co);
    const double vy = double(targetSpeed) * std::cos(ct) - double(ownSpeed) * std::cos(co);
    const double d = x * vx + y * vy;
    if (d >= 0)
        return {-12, -1};
    const double v2 = vx * vx + vy * vy;
    // On a collision course the square of the closest distance is 0, and rounding can take it
    // just below: that is a closest approach of 0, not a failure.
    const double s = std::max(0.0, range * range - d * d / v2);
    return {std::sqrt(s), float(-d / v2)};
}

} // namespace velmora
