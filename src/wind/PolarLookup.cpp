/*
 * Looks up a boat speed in the selected set-up's polar table for a wind speed and a true wind
 * angle. PolarBoatSpeed finds the rows that bracket the angle and reads up to four cells through
 * BoatSpeedFromWindEntryAndSpeed. It interpolates first across the angle, then across the 2-knot
 * wind band. Rows are passed as 1-based record positions and turned back into recordset indexes
 * when read. Any unusable cell shows one message and ends the lookup with nothing;
 * CalcRouteElement wraps this for a wind direction and heading and returns the speed as text.
 */
#include "wind/PolarLookup.h"

#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "wind/PolarPlot.h"

#include <QLocale>
#include <cmath>

namespace velmora {

namespace {

// The table's first angle row; the scaling below the closest sailing angle is relative to it.
constexpr float kFirstTableAngle = 30.0f;
constexpr float kLowestBoatSpeed = 0.5f; // knots

std::optional<float> CellValue(const QString &text)
{
    bool ok = false;
    // The C locale parses "7.5" the same on every system; infinities and NaN are refused.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return Single(value);
}

// A table read for the lookup: the cell as a number, or nothing after its message.
std::optional<float> ReadSpeed(const PolarSetUpRecordset &polar, int16_t row, float windSpeed)
{
    const std::optional<QString> text = BoatSpeedFromWindEntryAndSpeed(polar, row, windSpeed);
    return text ? CellValue(*text) : std::nullopt;
}

} // namespace

// Lower is the largest multiple of kPolarRowStep at or below the angle, and remainder is the
// distance above it; negative angles floor downward. A non-finite angle, or one beyond ±720,
// returns the default bracket.
AngleBracket calcAngle(float angle)
{
    AngleBracket b;
    if (!std::isfinite(angle) || std::fabs(angle) > 720)
        return b;
    b.lower = int16_t(std::floor(angle / kPolarRowStep) * kPolarRowStep);
    b.upper = int16_t(b.lower + kPolarRowStep);
    b.remainder = angle - float(b.lower);
    return b;
}

// Returns the even speed below and the distance above it: 7 gives {6, 1}. An exact even speed
// gives remainder 2, so PolarBoatSpeed takes the upper column in full. From 40 up the base is 40.
SpeedBand NearestWindSpeed(float windSpeed)
{
    if (windSpeed == 0)
        return {0, 2};
    for (int even = 2; even <= 38; even += 2) {
        if (windSpeed == float(even))
            return {float(even), 2};
    }
    for (int lo = 0; lo <= 38; lo += 2) {
        if (float(lo) <= windSpeed && windSpeed <= float(lo + 2))
            return {float(lo), windSpeed - float(lo)};
    }
    return {40, windSpeed - 40};
}

// The column at the lower end of the 2-knot band; a boundary takes the lower band, so 6 reads the
// 4-knot column and 7 the 6-knot one. Any speed outside 0 to 30 reads the 30-knot column.
QString PolarColumnForWindSpeed(float windSpeed)
{
    for (int lo = 0; lo < 30; lo += 2) {
        if (float(lo) <= windSpeed && windSpeed <= float(lo + 2))
            return PolarColumnName(lo);
    }
    return PolarColumnName(30);
}

std::optional<QString> BoatSpeedFromWindEntryAndSpeed(const PolarSetUpRecordset &polar, int16_t &row, float windSpeed)
{
    // Clamps the caller's row, which is passed by reference, to 30. Rows 0 and 1 both read the
    // first record.
    if (row > 30)
        row = 30;
    // Move to the first record, then forward row - 1 records.
    const int record = row <= 1 ? 0 : row - 1;
    const std::optional<QVariant> cell = polar.cell(record, PolarColumnForWindSpeed(windSpeed));
    // A missing, NULL or non-numeric cell shows the message and returns nothing.
    if (!cell || cell->isNull() || !CellValue(cell->toString())) {
        Messages::Show(QStringLiteral("Error in database for this wind and angle"));
        return std::nullopt;
    }
    return cell->toString();
}

std::optional<float> PolarBoatSpeed(const PolarSetUpRecordset &polar, float closestSailingAngle, float trueWindAngle,
                                    float windSpeed)
{
    const AngleBracket bracket = calcAngle(trueWindAngle);
    // Record positions of the bracketing rows; an angle the table lacks reads the first record.
    int16_t lowerRow = 0;
    int16_t upperRow = 1;
    for (int r = 0; r < polar.rowCount(); ++r) {
        const QVariant angle = polar.cell(r, QStringLiteral("windangle")).value_or(QVariant());
        if (angle.isNull())
            continue;
        const std::optional<float> value = CellValue(angle.toString());
        if (!value)
            continue;
        // Positions are 1-based. A duplicate angle ends at its last row; an angle the table lacks
        // leaves position 0 or 1, and both read the first record.
        if (*value == float(bracket.lower))
            lowerRow = int16_t(r + 1);
        if (*value == float(bracket.upper))
            upperRow = int16_t(r + 1);
    }

    // Below the closest sailing angle, the mean of the two bracket speeds is scaled by angle/30,
    // with a floor of 0.5 knots: a mean of 4 knots at 15 degrees gives 2.
    if (trueWindAngle < closestSailingAngle) {
        const std::optional<float> s1 = ReadSpeed(polar, lowerRow, windSpeed);
        if (!s1)
            return std::nullopt;
        const std::optional<float> s2 = ReadSpeed(polar, upperRow, windSpeed);
        if (!s2)
            return std::nullopt;
        const float v = ((*s1 + *s2) / 2) * trueWindAngle / kFirstTableAngle;
        return v < kLowestBoatSpeed ? kLowestBoatSpeed : v;
    }
    std::optional<float> s[4];
    const int16_t rows[4] = {lowerRow, upperRow, lowerRow, upperRow};
    // The second pair reads the column for windSpeed + 2. For 7 knots that means the 6- and 8-knot
    // columns, and with rW = 1 the result lies halfway between them.
    const float winds[4] = {windSpeed, windSpeed, windSpeed + 2, windSpeed + 2};
    for (int k = 0; k < 4; ++k) {
        s[k] = ReadSpeed(polar, rows[k], winds[k]);
        if (!s[k])
            return std::nullopt;
    }
    const float a = *s[0] + (*s[1] - *s[0]) * bracket.remainder / kPolarRowStep;
    const float b = *s[2] + (*s[3] - *s[2]) * bracket.remainder / kPolarRowStep;
    const float rW = NearestWindSpeed(windSpeed).remainder;
    return a + (b - a) * rW / 2;
}

std::optional<QString> CalcRouteElement(const PolarSetUpRecordset &polar, float closestSailingAngle, float windSpeed,
                                        float windDirection, float heading)
{
    if (!polar.isOpen()) {
        Messages::Show(QStringLiteral("Select a set up"));
        return std::nullopt;
    }
    const WindAngle angle = RelativeWindAngle(windDirection, heading);
    const std::optional<float> v = PolarBoatSpeed(polar, closestSailingAngle, angle.angle, windSpeed);
    if (!v)
        return std::nullopt;
    return FormatFixed(*v, 1, 1);
}

} // namespace velmora
