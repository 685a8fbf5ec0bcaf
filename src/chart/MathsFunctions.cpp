#include "chart/MathsFunctions.h"

#include "core/Navigation.h"
#include "platform/Numeric.h"

#include <cmath>

namespace velmora {

namespace {
// The program's own conversion factors; the stored calibration values were made with them.
constexpr double kRadiansPerDegree = 0.017453293;
} // namespace

float MercatorYByLogTan(float latitude)
{
    return Single(std::log(std::tan(latitude / 360.0 * kPi + kPi / 4)));
}

float MercatorYFromLatitude(float latitude)
{
    const double sign = latitude >= 0 ? 1.0 : -1.0;
    const double v = std::sin(latitude * kRadiansPerDegree * sign);
    return Single(std::log((1 + v) / (1 - v)) / 2 * sign);
}

float Sinh(float x)
{
    const float e = Single(std::exp(double(x)));
    return Single((e - 1.0 / e) / 2);
}

float LatitudeFromMercatorY(float ordinate)
{
    return Single(std::atan(double(Sinh(ordinate))) * kDegreesPerRadian);
}

} // namespace velmora
