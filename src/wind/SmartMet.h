#pragma once
// The wind of the imported GRIB forecast at a place and time: the grid point of the wind work file
// nearest the place, among the records of the same 3-hour slot of the same day, with whether it
// is near enough (under 40 nautical miles) to be used. No interpolation in space or time. The
// chart's wind grid selects its records by the same slot rule.

#include "wind/WindWorkFile.h"

#include <cstdint>
#include <vector>

namespace velmora {

// The 3-hour slot, as fractions of a day, that holds a time of day given as a fraction of a day:
// [0, 0.125), [0.125, 0.25) ... [0.875, 0.999999). A fraction below 0 takes the first slot; one of
// 1 or more leaves `lower` and `upper` as they were.
void DayFractionToSlot(float fraction, float &lower, float &upper);

// A grid point nearer than this is the wind at the place.
inline constexpr float kWindCoverageMiles = 40.0f;

struct WindAt {
    float speed = 0;     // knots
    float direction = 0; // degrees true the wind comes from
    bool found = false;  // the point lies under kWindCoverageMiles away
};

// The wind of the nearest record with a wind value whose time key lies in the slot of the date
// and hours (0 to below 24) asked for; of two equally near, the first in the file. When no record
// matches, `speed` and `direction` are those passed in and `found` is false.
WindAt GetWindAt(const std::vector<WindGridRecord> &records, float lat, float lon, int16_t dayOfYear, int16_t year,
                 float hours, float speed = 0, float direction = 0);

// The same from the wind work file of `appDataFolder`. A missing file matches nothing; a file that
// cannot be read gives speed 999 and `found` false.
WindAt GetWindAt(const QString &appDataFolder, float lat, float lon, int16_t dayOfYear, int16_t year, float hours,
                 float speed = 0, float direction = 0);

} // namespace velmora
