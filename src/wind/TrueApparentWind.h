#pragma once
// The wind triangle of the true and apparent wind window. The boat moves towards direction 0,
// so every direction is where the wind comes from, clockwise in degrees from the boat's course.

#include <QString>

namespace velmora {

struct WindVector {
    float speed = 0;     // knots
    float direction = 0; // degrees, 0 to below 360
};

// The direction of the vector (x east, y north) clockwise from north, 0 to below 360; 90 or 270
// when y is 0, and 0 for the zero vector.
float DirectionOfVector(float x, float y);

// The apparent wind of a true wind (direction, speed) on a boat sailing at boatSpeed.
WindVector ApparentWindOf(float trueDirection, float trueSpeed, float boatSpeed);
// The true wind of an apparent wind on a boat making speedOverGround.
WindVector TrueWindOf(float apparentDirection, float apparentSpeed, float speedOverGround);

// "0.0" and "000": the texts the window shows. A direction that rounds to 360 shows "000".
QString WindSpeedText(float speed);
QString WindDirectionText(float direction);

} // namespace velmora
