/*
 * Finds the forecast wind at a place and time by scanning wind grid records. The hours become a
 * 3-hour slot of the day, the date becomes a day count from 1 January 2000, and the nearest record
 * whose time key falls in that slot gives the wind. The overload that takes a folder reads the
 * work file first and passes its records to the scan.
 */
#include "wind/SmartMet.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "platform/Numeric.h"
#include "wind/WindLog.h"

#include <cmath>

namespace velmora {

void DayFractionToSlot(float fraction, float &lower, float &upper)
{
    if (fraction >= 1)
        return;
    // For example, 0.4 of a day gives 0.4 / 0.125 = 3.2, which floors to slot 3: lower 0.375 and
    // upper 0.5. A negative fraction gives lower 0.
    lower = fraction < 0.125f ? 0.0f : float(std::floor(fraction / 0.125f)) * 0.125f;
    // The last slot ends just below 1, so it stays inside the same day.
    upper = lower == 0.875f ? 0.999999f : lower + 0.125f;
}

WindAt GetWindAt(const std::vector<WindGridRecord> &records, float lat, float lon, int16_t dayOfYear, int16_t year,
                 float hours, float speed, float direction)
{
    WindAt wind{speed, direction, false};
    // A time of 24 hours or more matches nothing.
    float lower = 0, upper = 0;
    DayFractionToSlot(hours / 24.0f, lower, upper);
    int16_t dayOfMonth = 0, month = 0;
    QString monthName;
    if (!DayOfYearToDate(dayOfYear, year, dayOfMonth, monthName, month))
        return wind;
    const float day = Single(JulianDay(dayOfMonth, month, year, 0, 0, 0) - JulianDay(1, 1, 2000, 0, 0, 0));
    const float from = day + lower;
    const float to = day + upper;
    float best = 24000.0f;
    for (const WindGridRecord &r : records) {
        // Records with a speed of kNoWindSpeed or more hold no wind and are passed over.
        if (!(from <= r.TimeKey && r.TimeKey < to && r.Speed < kNoWindSpeed))
            continue;
        const float distance = RangeBearing(lat, lon, r.Lat, r.Lon).distance;
        // The strict comparison keeps the earlier of two equally near records.
        if (distance < best) {
            best = distance;
            wind.speed = r.Speed;
            wind.direction = r.Direction;
            // The nearest record's wind is copied even when it is too far away. For example, a
            // point 55 miles off sets the speed and direction but leaves `found` false.
            wind.found = distance < kWindCoverageMiles;
        }
    }
    return wind;
}

WindAt GetWindAt(const QString &appDataFolder, float lat, float lon, int16_t dayOfYear, int16_t year, float hours,
                 float speed, float direction)
{
    QString error;
    const auto records = WindWorkFileRecords(WindWorkFilePath(appDataFolder), &error);
    if (!records) {
        qCWarning(lcWind) << "the wind work file cannot be read:" << error;
        return {kNoWindSpeed, direction, false};
    }
    return GetWindAt(*records, lat, lon, dayOfYear, year, hours, speed, direction);
}

} // namespace velmora
