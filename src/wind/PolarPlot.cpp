/*
 * Computes what the polar plot window and the polar editor draw and read out. RelativeWindAngle
 * turns a wind direction and a heading into a 0 to 180 degree angle and a side. LoadPolarCurve
 * reads one speed column, named by PolarColumnName and read cell by cell through PolarCellNumber,
 * into the shared PolarCurveArray, and SpeedGraphTop turns the maximum it returns into a graph
 * top. PolarFromXY turns a diagram point back into a speed and an angle for the cursor read-outs.
 * LoadPolarCurve and SpeedScaleAtAngle both move the recordset's position, so a later reader finds
 * it where they left it.
 */
#include "wind/PolarPlot.h"

#include "core/Navigation.h"
#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Quadrant 1 to 4 of an angle, the lower quadrant at a bound; 0 outside 0 to 360.
int Quadrant(float a)
{
    // The ranges share their bounds and the first test wins: 90 gives 1, 180 gives 2 and 270 gives
    // 3.
    if (0 <= a && a <= 90)
        return 1;
    if (90 <= a && a <= 180)
        return 2;
    if (180 <= a && a <= 270)
        return 3;
    if (270 <= a && a <= 360)
        return 4;
    return 0;
}

} // namespace

WindAngle RelativeWindAngle(float windDirection, float heading, float previousAngle)
{
    const float a = windDirection;
    const float b = heading;
    // For inputs from 0 to 360, x runs from 0 to 720, and the folds below bring it back into 0 to
    // 180. For example, a wind from 30 on a heading of 350 gives x = 330 + 350 = 680, which folds
    // to 720 - 680 = 40 degrees.
    const float x = (360 - a) + b;
    WindAngle result;
    // This value stays only when x falls outside 0 to 720, which takes an input outside 0 to 360.
    result.angle = previousAngle;
    if (0 <= x && x <= 180)
        result.angle = x;
    else if (180 <= x && x <= 360)
        result.angle = 360 - x;
    else if (360 <= x && x <= 540)
        result.angle = x - 360;
    else if (540 <= x && x <= 720)
        result.angle = 720 - x;

    // The table decides at the quadrant bounds: the wind is on the starboard side when it lies
    // less than 180 degrees clockwise of the heading.
    const int qa = Quadrant(a);
    // For example, heading 10 (quadrant 1) with a wind from 185 (quadrant 3) tests 185 < 190 and
    // gives starboard. A wind from 195 fails that test and gives port.
    switch (Quadrant(b)) {
    case 1:
        result.starboard = qa == 1 ? a > b : qa == 2 ? true : qa == 3 ? a < b + 180 : false;
        break;
    case 2:
        result.starboard = qa == 1 ? false : qa == 2 ? a > b : qa == 3 ? true : qa == 4 && a < b + 180;
        break;
    case 3:
        result.starboard = qa == 1 ? a < b - 180 : qa == 2 ? false : qa == 3 ? a > b : qa == 4;
        break;
    case 4:
        result.starboard = qa == 1 ? true : qa == 2 ? a < b - 180 : qa == 3 ? false : qa == 4 && a > b;
        break;
    // A heading outside 0 to 360 leaves the side false, which is port.
    default:
        break;
    }
    return result;
}

QString PolarColumnName(int windKnots)
{
    // The capitals are the table's own and are kept for anything that compares names exactly.
    switch (windKnots) {
    // These speeds take the capitalised column name. Every other speed takes the lower-case one.
    case 0:
    case 12:
    case 22:
    case 24:
    case 26:
    case 28:
    case 30:
        return QStringLiteral("Wind%1kn").arg(windKnots);
    default:
        return QStringLiteral("wind%1kn").arg(windKnots);
    }
}

PolarCurve &PolarCurveArray()
{
    // One curve is shared by every caller, so each load overwrites what the previous load left.
    static PolarCurve curve;
    return curve;
}

std::optional<float> PolarCellNumber(const PolarSetUpRecordset &polar, int row, const QString &column,
                                     bool *hadDigits)
{
    // `row` is 0-based here, so callers that count rows from 1 pass r - 1.
    const std::optional<QVariant> cell = polar.cell(row, column);
    if (!cell || cell->isNull())
        return std::nullopt;
    return Single(LeadingNumber(cell->toString(), hadDigits));
}

float LoadPolarCurve(PolarSetUpRecordset &polar, int windKnots, PolarCurve &curve)
{
    // An empty cell reads as -99, which is below this start value. So a column with no readable
    // speed returns -1, which SpeedGraphTop still maps to 10.
    float maxSpeed = -1.0f;
    if (!polar.isOpen())
        return maxSpeed;
    const QString column = PolarColumnName(windKnots);
    const int n = polar.rowCount();
    float angle = 0;
    // r counts from 1 to match the curve's 1-based index, and each record is read at r - 1.
    for (int r = 1; r <= n; ++r) {
        // When a windangle cell is empty the previous row's angle is kept. On the first row that
        // angle is 0.
        if (const std::optional<float> a = PolarCellNumber(polar, r - 1, QStringLiteral("windangle")))
            angle = *a;
        const float speed = PolarCellNumber(polar, r - 1, column).value_or(kNoPolarSpeed);
        if (speed > maxSpeed)
            maxSpeed = speed;
        // Rows past the 35th still raise the maximum but are not stored.
        if (r <= PolarCurve::kRows) {
            curve.values[1][size_t(r)] = angle;
            curve.values[2][size_t(r)] = speed;
        }
    }
    curve.loadedRows = std::min(n, PolarCurve::kRows);
    polar.position = n;
    return maxSpeed;
}

PolarPoint PolarFromXY(float up, float right)
{
    PolarPoint p;
    p.radius = Single(std::sqrt(double(up) * up + double(right) * right));
    // This avoids dividing by zero: every point with up equal to 0 reads 90 degrees, and its
    // radius is still set.
    if (up == 0) {
        p.angle = 90;
        return p;
    }
    const double q = double(right) / up;
    // Below the pole, pi is added. For example, up -1 and right 1 gives atan(-1) = -45 degrees,
    // plus 180 gives 135. Up -1 and right -1 gives 45 + 180 = 225, which lies left of the pole.
    p.angle = up > 0 ? Single(std::atan(q) * kDegreesPerRadian) : Single((std::atan(q) + kPi) * kDegreesPerRadian);
    return p;
}

QString PolarCursorText(float x, float y)
{
    // Screen y points down, so up is -y, and 10 units make one knot. For example, (0, -62) gives
    // radius 62, which reads 6.2 kn at 0 degrees.
    const PolarPoint p = PolarFromXY(-y, x);
    return QStringLiteral("Boat Speed=") + FormatFixed(p.radius / 10, 1, 1) + QStringLiteral(" kn\nWind Angle=") +
           FormatFixed(p.angle, 2, 0) + QStringLiteral("°");
}

QString SpeedVsAngleCursorText(float angle, float speed)
{
    return QStringLiteral("Cursor Position - Angle Axis ") + FormatFixed(angle, 1, 0) + QStringLiteral("°  Boat Axis = ") +
           FormatFixed(speed, 1, 1);
}

void SnapWindAngle(float angle, float &rowAngle)
{
    const float a = angle;
    // Every angle from 0 to 32.5 snaps to the 30 row.
    if ((0 <= a && a <= 27.5f) || (27.5f <= a && a <= 32.5f)) {
        rowAngle = 30;
        return;
    }
    // The ±2.5 windows overlap at the halves, and the loop climbs, so the lower row wins. For
    // example, 37.5 gives 35.
    for (int c = 35; c <= 175; c += 5) {
        if (float(c) - 2.5f <= a && a <= float(c) + 2.5f) {
            rowAngle = float(c);
            return;
        }
    }
    // 177.5 already took 175 in the loop, so only angles above it and up to 180.5 reach 180.
    if (177.5f <= a && a <= 180.5f)
        rowAngle = 180;
}

float SpeedGraphTop(float maxSpeed)
{
    // -1 is included because it is LoadPolarCurve's result for a column with no readable value.
    if (-1 <= maxSpeed && maxSpeed <= 8)
        return 10;
    if (8 < maxSpeed && maxSpeed <= 13)
        return 15;
    if (13 < maxSpeed && maxSpeed <= 17)
        return 20;
    return 30;
}

void SpeedScaleAtAngle(PolarSetUpRecordset &polar, int16_t angle, float &scale)
{
    int found = 0;
    // Every row is scanned, so the last match is kept. With no match, `found` stays 0, the first
    // row.
    for (int r = 0; r < polar.rowCount(); ++r) {
        const std::optional<float> a = PolarCellNumber(polar, r, QStringLiteral("windangle"));
        // Truncating lets a stored 45.9 match an angle of 45.
        if (a && std::trunc(*a) == float(angle))
            found = r;
    }
    polar.position = found;
    // The 0-knot column is never read, because the loop starts at 2 knots.
    for (int knots = 2; knots <= 30; knots += 2) {
        if (knots == 14)
            continue;
        const std::optional<float> speed = PolarCellNumber(polar, found, PolarColumnName(knots));
        // Empty cells are skipped, and `scale` only rises. A starting value above every speed in
        // the row therefore stays and is then banded.
        if (speed && *speed > scale)
            scale = *speed;
    }
    if (0 <= scale && scale <= 8)
        scale = 10;
    else if (8 < scale && scale <= 13)
        scale = 15;
    else if (13 < scale && scale <= 17)
        scale = 20;
    else
        scale = 30;
}

int PolarPlotOptionForWindSpeed(float trueWindSpeed)
{
    // The bands as the window has always tested them, in order; the first that holds wins.
    const struct {
        float low, high;
        bool highIncluded;
        int option;
    } bands[] = {{0, 2, true, 1},          {2.01f, 3.999f, true, 1},  {4, 5.999f, true, 2},    {6, 7.999f, true, 3},
                 {8, 9.999f, true, 4},     {10, 12, false, 5},        {12, 13.999f, true, 6},   {14, 15.999f, true, 7},
                 {16, 17.999f, true, 8},   {18, 19.999f, true, 9},    {20, 21.999f, true, 10},  {22, 23.999f, true, 11},
                 {24, 25.999f, true, 12},  {26, 27.999f, true, 13},   {28, 30, true, 14}};
    const float t = trueWindSpeed;
    for (const auto &band : bands) {
        if (band.low <= t && (band.highIncluded ? t <= band.high : t < band.high))
            return band.option;
    }
    // A speed that fits no band, such as a negative speed or one above 30, gives 0.
    return 0;
}

} // namespace velmora
