#pragma once
// The boat speed from the polar table: how fast the boat sails on a heading in a true wind.
// The table has one row per true wind angle, 5 degrees apart from 30 to 180, and one column per
// true wind speed, 2 knots apart from 0 to 30. The lookup interpolates between the two angle rows
// and the two speed columns that bracket the wind; below the closest sailing angle it scales the
// speed of the nearest rows down instead.
//
// The edges follow the table as it has always been read: an angle from 175 degrees up reads the
// 175 row (the 180 row is never read), one below 30 reads the 30 row, a wind from 30 knots up
// reads the 30-knot column, and a wind of 0 reads the 0-knot column alone.

#include "wind/PolarDatabase.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace velmora {

// Degrees between angle rows.
inline constexpr int16_t kPolarRowStep = 5;

// The angle rows that bracket an angle: lower = the step below (or at) the angle, upper = lower
// + step, remainder = angle - lower.
struct AngleBracket {
    int16_t lower = 0;
    int16_t upper = 0;
    float remainder = 0;
};
AngleBracket calcAngle(float angle);

// The 2-knot band of a wind speed: its lower bound and the speed's place in it. An exact even
// speed (and 0) gives that speed with remainder 2, so the interpolation lands on the column
// above the one BoatSpeedFromWindEntryAndSpeed reads for it. A speed outside 0 to 40 gives
// lower 40 and remainder speed - 40.
struct SpeedBand {
    float lower = 0;
    float remainder = 0;
};
SpeedBand NearestWindSpeed(float windSpeed);

// The column a wind speed reads: Wind0kn for 0 to 2, wind2kn for above 2 to 4 ... Wind28kn for
// above 28 to 30, Wind30kn for anything else. An exact speed of 2k knots reads the column for
// 2k - 2.
QString PolarColumnForWindSpeed(float windSpeed);

// The table cell at record position `row` (1-based; 0 and 1 both read the first record, a row
// above 30 reads the 30th) for the wind speed, as text. `row` is clamped in the caller's
// variable too. Nothing, after the message "Error in database for this wind and angle", when
// the record or column does not exist or the cell holds no number.
std::optional<QString> BoatSpeedFromWindEntryAndSpeed(const PolarSetUpRecordset &polar, int16_t &row, float windSpeed);

// The boat speed in knots for a true wind angle (0 to 180) and speed: the lookup's steps after
// the angle is known. Nothing after a failed table read (its message has been shown).
std::optional<float> PolarBoatSpeed(const PolarSetUpRecordset &polar, float closestSailingAngle, float trueWindAngle,
                                    float windSpeed);

// The boat speed for a wind (knots, degrees true it comes from) and a heading (degrees true),
// as text with one decimal. Nothing after "Select a set up" when no set-up is selected, or after
// a failed table read.
std::optional<QString> CalcRouteElement(const PolarSetUpRecordset &polar, float closestSailingAngle, float windSpeed,
                                        float windDirection, float heading);

} // namespace velmora
