#pragma once
// Changes to the route made from the route-calculation window and its leg windows: one leg's
// positions, names, speed and stop; one speed for every leg; the GPS fix as the route's start.
// Each reads its boxes first and changes nothing when one is refused (after its message).

#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QString>
#include <optional>

namespace velmora {

// The boxes of a leg as typed.
struct LegBoxes {
    QString StartLat, StartLon, StartName;
    QString DestLat, DestLon, DestName;
    QString Speed;
    QString StopMinutes;
};

// The leg read from its boxes: positions in the program's form ("Error - Latitude entry",
// "Error - Longitude entry"; the equator and the prime meridian are positions like any other),
// the speed as the number its text begins with, the stop in whole minutes.
struct LegEdit {
    float StartLat = 0, StartLon = 0, DestLat = 0, DestLon = 0;
    QString StartName, DestName;
    float Speed = 0;
    int16_t StopMinutes = 0;
};
// `readStop` false leaves the stop to the caller (the diver plan reads its own).
std::optional<LegEdit> ReadLegBoxes(const LegBoxes &boxes, bool readStop = true);

// Writes leg `leg` (1 to U - 1) and gives the next point the leg's destination as its start.
void ApplyLegEdit(QList<RouteLeg> &legs, int leg, const LegEdit &edit);

// "Apply speed change to all Legs": the speed its text begins with for every leg (the last
// point keeps its own); "Must enter a valid speed" for none or 0. False when refused.
bool ApplySpeedToAllLegs(QList<RouteLeg> &legs, const QString &speedText);

// "Use GPS for Start": the fix becomes the first point's position, and with `useSpeedOverGround`
// its speed over ground every point's speed. "No GPS fix" while there is none (false).
bool UseGpsForStart(QList<RouteLeg> &legs, const ProgramState &state, bool useSpeedOverGround);

// Whether the GPS has a fix to use.
bool HaveGpsFix(const ProgramState &state);

} // namespace velmora
