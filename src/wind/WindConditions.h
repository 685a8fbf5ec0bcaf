#pragma once
// The work of the wind conditions window that needs no widget: the leg list of the route laid on
// the chart, the boat-speed estimate for one heading, and the leg operations (speeds of every leg
// from the polar table, reset to the default speed, the wind of one leg), with the entered wind
// or the wind of the imported GRIB file. The window reads its boxes, calls one of these with the
// shared records, and shows what comes back.
//
// Route: RouteLegs() points 1 to n (leg i runs from point i to point i + 1); the wind at each
// point goes to LegWinds (component 1 speed, 2 direction) of WindState.

#include "wind/PolarDatabase.h"
#include "wind/SmartMet.h"

#include "records/RouteModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

using PointWinds = std::array<std::array<float, 101>, 3>;

// Four lines per leg: from, to, speed with range and bearing, and an empty line. The names come
// from `pointNames` (the names laid on the chart, index = point) or, with `namesFromLegs`, from
// the legs' start names.
QStringList LegListLines(const QList<RouteLeg> &legs, const std::array<QString, 101> &pointNames, bool namesFromLegs);

// The leg (from 1) of a line of the leg list (from 0).
inline int LegOfListLine(int line) { return line / 4 + 1; }

// Hours of sailing from point 1 to the start of `leg` at the legs' speeds; a leg without speed
// adds no time.
float HoursToLegStart(const QList<RouteLeg> &legs, int leg);

// Where the wind of a leg comes from.
struct LegWindSource {
    bool enteredWind = true;      // the entered wind; else the GRIB wind
    float enteredSpeed = 0;       // TrueWindSpeed, knots
    float enteredDirection = 0;   // TrueWindDirection, degrees true
    float defaultSpeed = 0;       // the stored true wind, taken where the GRIB file has no wind
    float defaultDirection = 0;
    int16_t dayOfYear = 0;        // the departure: the prediction time
    int16_t year = 0;
    float timeOfDay = 0;          // hours
    // The GRIB wind at a place and time (day of year, year, hours).
    std::function<WindAt(float lat, float lon, int16_t dayOfYear, int16_t year, float hours)> gribWind;
};

// The wind at the start of `leg` when the boat gets there: the entered wind, the GRIB wind found
// there, or (after "Wind file data coverage incorrect - setting default values") the stored
// default wind.
WindAt LegWind(const QList<RouteLeg> &legs, int leg, const LegWindSource &source);

// Every leg's speed from the polar table for its wind and bearing, the wind kept for each start
// point; the GRIB wind of a leg is looked up for the time the boat reaches it at the speeds just
// set. Stops at the first leg without a usable speed (after setting it to 0) with "Data Incorrect
// for automatically calculating speeds - check wind data"; the legs before keep their speeds.
// True when every leg got a speed.
bool SpeedsFromPolar(QList<RouteLeg> &legs, PointWinds &pointWinds, const LegWindSource &source,
                     const PolarSetUpRecordset &polar, float closestSailingAngle);

// Every leg back to the default boat speed.
void ResetLegSpeeds(QList<RouteLeg> &legs, float vesselSpeed);

// The wind of one leg into the leg and its start point; returns it.
WindAt SetLegWind(QList<RouteLeg> &legs, PointWinds &pointWinds, int leg, const LegWindSource &source);

// "Wind Direction for Route Leg 2 Set To 292°"
QString LegWindLabel(int leg, float direction);

// The boat-speed estimate for the wind and heading boxes. Nothing when a check fails ("Invalid
// Wind Speed", "Invalid Wind Direction", "Select a set up", "Enter Boat Heading", each shown).
// Otherwise the tack of the heading, and the speed unless the table read failed.
struct BoatSpeedEstimate {
    int16_t tack = 1;                 // 1 port tack, 2 starboard tack
    std::optional<QString> speedText; // knots, "0.0"
};
std::optional<BoatSpeedEstimate> EstimateBoatSpeed(const QString &windSpeedText, const QString &windDirectionText,
                                                   const QString &headingText, const QString &chosenSetUp,
                                                   const PolarSetUpRecordset &polar, float closestSailingAngle);

} // namespace velmora
