#pragma once
// The polar editor's graph of boat speed against true wind speed for one wind angle, worked out
// without drawing it, and the readings the mouse takes off the editor's graphs.

#include <QList>
#include <QString>
#include <cstdint>

namespace velmora {

struct PolarSetUpRecordset;

// The last row whose windangle, rounded down, is `angle` (a cell that cannot be read counts as
// 0); the first row when none is; -1 for a table without rows. `scale` is raised to the largest
// boat speed of that row over the fifteen columns of 2 to 30 knots and then replaced by the
// graph's top (SpeedGraphTop: 10, 15, 20 or 30).
int FindPolarRowForAngle(const PolarSetUpRecordset &polar, int16_t angle, float &scale);

// One wind speed of the row: the point drawn and whether its boat speed is missing (no value,
// not a number, or below 0.01 knots at 2 knots and 0.1 knots above), in which case the point
// stands at 0 for 2 knots and at the previous point's speed above.
struct PolarRowPoint {
    int windKnots = 0;
    float speed = 0; // knots, as drawn
    bool missing = false;
};

// The graph of the row of `angle` (degrees, rounded half to even to a whole degree): its top and
// the fifteen points of 2 to 30 knots in order. No points for a table without rows.
struct SpeedVsWindSpeedGraph {
    float top = 10;
    QList<PolarRowPoint> points;
};
SpeedVsWindSpeedGraph SpeedVsWindSpeedAtAngle(const PolarSetUpRecordset &polar, float angle);

// The even wind speed picked at `x` knots on that graph: 2 from 1.5 up to 3.5, 4 from 3.5 up to
// 5.5 ..., 0 below 1.5.
int16_t WindSpeedAtGraphX(float x);

// The read-out of a point of that graph: "Wind Axis (X)=12kn    Boat Axis (Y)=7.2kn".
QString SpeedVsWindSpeedCursorText(float windSpeed, float boatSpeed);

} // namespace velmora
