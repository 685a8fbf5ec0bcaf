/*
 * Works out the route legs' speeds and winds for the wind conditions window. Legs count from index
 * 1, and leg i runs from legs[i] to legs[i + 1]. Each leg's wind comes from the entered values, or
 * from the GRIB lookup at the start time plus the hours sailed before that leg, falling back to
 * the stored defaults. SpeedsFromPolar then reads each leg's boat speed off the polar table for
 * the leg's bearing, and KeepPointWind records each wind in the 1-based point array.
 */
#include "wind/WindConditions.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/WindSettingsRecord.h"
#include "wind/PolarLookup.h"
#include "wind/PolarPlot.h"
#include "wind/WindNumbers.h"

namespace velmora {

namespace {

RangeAndBearing LegRangeBearing(const QList<RouteLeg> &legs, int leg)
{
    // `leg` must be at most LegCount, so that legs[leg + 1] exists.
    return RangeBearing(legs[leg].StartLat, legs[leg].StartLon, legs[leg + 1].StartLat, legs[leg + 1].StartLon);
}

// For example, 5 entries give legs 1 to 3, ending at entries 2 to 4. Entry 0 never starts a leg.
int LegCount(const QList<RouteLeg> &legs) { return legs.size() > 2 ? int(legs.size()) - 2 : 0; }

void KeepPointWind(PointWinds &pointWinds, int point, const WindAt &wind)
{
    // Point 0 and points above 100 are not kept.
    if (point < 1 || point > 100)
        return;
    pointWinds[1][size_t(point)] = wind.speed;
    pointWinds[2][size_t(point)] = wind.direction;
}

} // namespace

QStringList LegListLines(const QList<RouteLeg> &legs, const std::array<QString, 101> &pointNames, bool namesFromLegs)
{
    const auto name = [&](int point) {
        if (namesFromLegs)
            return legs[point].StartName.trimmed();
        // Names are held for points up to 100 only; a higher point gets an empty name.
        return point <= 100 ? pointNames[size_t(point)].trimmed() : QString();
    };
    QStringList lines;
    // Each leg gives four lines: from, to, speed with range and bearing, and a blank line.
    for (int i = 1; i <= LegCount(legs); ++i) {
        const RouteLeg &from = legs[i];
        const RouteLeg &to = legs[i + 1];
        const RangeAndBearing rb = LegRangeBearing(legs, i);
        lines << QStringLiteral("From   :") + LatitudeToText(from.StartLat) + u',' + LongitudeToText(from.StartLon) +
                     QStringLiteral("  ") + name(i)
              << QStringLiteral("To      :") + LatitudeToText(to.StartLat) + QStringLiteral(" , ") +
                     LongitudeToText(to.StartLon) + QStringLiteral("  ") + name(i + 1)
              << QStringLiteral("Speed : ") + GeneralNumber(from.LegSpeed) + QStringLiteral(" Kn.  ") +
                     QStringLiteral("Range = ") + FormatFixed(rb.distance, 1, 1) + QStringLiteral(" Bearing = ") +
                     FormatWhole((long long)RoundHalfEven(rb.bearing), 3) + QStringLiteral("°T")
              << QString();
    }
    return lines;
}

float HoursToLegStart(const QList<RouteLeg> &legs, int leg)
{
    float hours = 0;
    // Adds up the legs before `leg`, and a leg with no speed adds no time. For example, 10 nm at 5
    // kn followed by 12 nm at 6 kn starts leg 3 four hours in.
    for (int i = 1; i < leg && i <= LegCount(legs); ++i) {
        if (legs[i].LegSpeed > 0)
            hours += LegRangeBearing(legs, i).distance / legs[i].LegSpeed;
    }
    return hours;
}

WindAt LegWind(const QList<RouteLeg> &legs, int leg, const LegWindSource &source)
{
    // An entered wind counts as found, and the time is not used.
    if (source.enteredWind)
        return {source.enteredSpeed, source.enteredDirection, true};
    // Adding the hours can carry the time into a later day or year.
    const AddedHours at = AddHoursToDate(source.dayOfYear, source.year, source.timeOfDay, HoursToLegStart(legs, leg));
    WindAt wind;
    if (source.gribWind)
        wind = source.gribWind(legs[leg].StartLat, legs[leg].StartLon, at.dayOfYear, at.year, at.timeOfDay);
    // Without a GRIB lookup, `wind` keeps found false, so the defaults are used and the message is
    // shown.
    if (!wind.found) {
        // Not the 999 of an unreadable file, nor a point too far away: the stored wind.
        wind = {source.defaultSpeed, source.defaultDirection, false};
        Messages::Show(QStringLiteral("Wind file data coverage incorrect - setting default values"));
    }
    return wind;
}

bool SpeedsFromPolar(QList<RouteLeg> &legs, PointWinds &pointWinds, const LegWindSource &source,
                     const PolarSetUpRecordset &polar, float closestSailingAngle)
{
    for (int i = 1; i <= LegCount(legs); ++i) {
        const WindAt wind = LegWind(legs, i, source);
        KeepPointWind(pointWinds, i, wind);
        const RangeAndBearing rb = LegRangeBearing(legs, i);
        const std::optional<QString> speed =
            CalcRouteElement(polar, closestSailingAngle, wind.speed, wind.direction, rb.bearing);
        // The one-decimal text is read back as a number, and a missing or unreadable value counts
        // as 0.
        legs[i].LegSpeed = speed ? ValueOfBox(*speed).value_or(0) : 0;
        if (legs[i].LegSpeed <= 0) {
            legs[i].LegSpeed = 0;
            Messages::Show(QStringLiteral("Data Incorrect for automatically calculating speeds - check wind data"));
            // The loop stops at the first failing leg. Earlier legs keep their new speeds, this
            // leg gets 0, and later legs keep whatever speeds they had.
            return false;
        }
    }
    return true;
}

void ResetLegSpeeds(QList<RouteLeg> &legs, float vesselSpeed)
{
    // Entry 0 is skipped, but the last entry is set too, even though it starts no leg.
    for (int i = 1; i < legs.size(); ++i)
        legs[i].LegSpeed = vesselSpeed;
}

WindAt SetLegWind(QList<RouteLeg> &legs, PointWinds &pointWinds, int leg, const LegWindSource &source)
{
    // Each call can show the fallback message again.
    const WindAt wind = LegWind(legs, leg, source);
    KeepPointWind(pointWinds, leg, wind);
    legs[leg].WindSpeed = wind.speed;
    legs[leg].WindDirection = wind.direction;
    return wind;
}

QString LegWindLabel(int leg, float direction)
{
    return QStringLiteral("Wind Direction for Route Leg ") + QString::number(leg) + QStringLiteral(" Set To ") +
           GeneralNumber(direction) + QStringLiteral("°");
}

std::optional<BoatSpeedEstimate> EstimateBoatSpeed(const QString &windSpeedText, const QString &windDirectionText,
                                                   const QString &headingText, const QString &chosenSetUp,
                                                   const PolarSetUpRecordset &polar, float closestSailingAngle)
{
    const float w = NumberInBox(windSpeedText);
    // The checks run in this order, and only the first failure shows its message.
    if (w < 0 || w > 40) {
        Messages::Show(QStringLiteral("Invalid Wind Speed"));
        return std::nullopt;
    }
    const float d = NumberInBox(windDirectionText);
    if (d < 0 || d > 360) {
        Messages::Show(QStringLiteral("Invalid Wind Direction"));
        return std::nullopt;
    }
    if (chosenSetUp.isEmpty()) {
        Messages::Show(QStringLiteral("Select a set up"));
        return std::nullopt;
    }
    if (headingText.isEmpty()) {
        Messages::Show(QStringLiteral("Enter Boat Heading"));
        return std::nullopt;
    }
    const WindAngle angle = RelativeWindAngle(d, NumberInBox(headingText));
    BoatSpeedEstimate estimate;
    // 2 stands for the starboard tack and 1 for the port tack.
    estimate.tack = angle.starboard ? 2 : 1;
    // After a failed table read, the estimate still comes back with its tack, and speedText keeps
    // its default.
    if (const std::optional<float> v = PolarBoatSpeed(polar, closestSailingAngle, angle.angle, w))
        estimate.speedText = FormatFixed(*v, 1, 1);
    return estimate;
}

} // namespace velmora
