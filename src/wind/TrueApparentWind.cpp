/*
 * Solves the wind triangle by adding the boat's own motion to a wind vector. The wind is split
 * into an across part (sine) and an along part (cosine), the boat term is added to the along part,
 * and DirectionOfVector turns the sum back into a speed and a direction.
 */
#include "wind/TrueApparentWind.h"

#include "core/Navigation.h"
#include "platform/Numeric.h"

#include <cmath>

namespace velmora {

namespace {

constexpr float kRadiansPerDegree = 0.017453293f;

WindVector Triangle(float direction, float speed, float boatTerm)
{
    const float r = direction * kRadiansPerDegree;
    const float x = speed * std::sin(r);
    // For example, a true wind from 0 at 10 knots on a boat making 5 knots gives y = 15, an
    // apparent wind of 15 knots from 0.
    const float y = speed * std::cos(r) + boatTerm;
    return {Single(std::sqrt(double(x) * x + double(y) * y)), DirectionOfVector(x, y)};
}

} // namespace

float DirectionOfVector(float x, float y)
{
    if (y == 0)
        return x > 0 ? 90.0f : x < 0 ? 270.0f : 0.0f;
    const double a = std::atan(double(x) / y) * kDegreesPerRadian;
    // When y is below 0, 180 is added. For example, x 1 and y -1 gives -45 + 180 = 135.
    double direction = y > 0 ? a : a + 180;
    if (direction < 0)
        direction += 360;
    const float result = Single(direction);
    // Rounding to float can land exactly on 360, which is then reported as 0.
    return result >= 360.0f ? 0.0f : result;
}

WindVector ApparentWindOf(float trueDirection, float trueSpeed, float boatSpeed)
{
    return Triangle(trueDirection, trueSpeed, boatSpeed);
}

WindVector TrueWindOf(float apparentDirection, float apparentSpeed, float speedOverGround)
{
    // Subtracting the speed over ground undoes what ApparentWindOf added.
    return Triangle(apparentDirection, apparentSpeed, -speedOverGround);
}

QString WindSpeedText(float speed) { return FormatFixed(speed, 1, 1); }

QString WindDirectionText(float direction)
{
    const QString text = FormatFixed(direction, 3, 0);
    return text == QLatin1String("360") ? QStringLiteral("000") : text;
}

} // namespace velmora
