/*
 * Checks a leg's typed boxes and writes edits into the route list. The list is used from index 1,
 * and each point's start also serves as the previous leg's destination. ReadLegBoxes turns the
 * boxes into a LegEdit or nothing, and ApplyLegEdit then writes it into the leg and the point
 * after it. ApplySpeedToAllLegs and UseGpsForStart change the list directly and return false when
 * they refuse.
 */
#include "passage/RoutePlanEditing.h"

#include "core/PositionText.h"
#include "passage/PassageTexts.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"

#include <cmath>

namespace velmora {

namespace {

void PositionError(const QString &text) { Messages::Show(text, Messages::DefaultTitle(), MessageIcon::Warning); }

} // namespace

// The boxes are read in this order and the first refusal stops the read, so only one position
// message ever shows. The speed and stop readers return nothing without a message from this
// function.
std::optional<LegEdit> ReadLegBoxes(const LegBoxes &boxes, bool readStop)
{
    LegEdit edit;
    bool ok = false;
    edit.StartLat = ParseLatitudeText(boxes.StartLat, &ok);
    if (!ok) {
        PositionError(QStringLiteral("Error - Latitude entry"));
        return std::nullopt;
    }
    edit.StartLon = ParseLongitudeText(boxes.StartLon, &ok);
    if (!ok) {
        PositionError(QStringLiteral("Error - Longitude entry"));
        return std::nullopt;
    }
    edit.DestLat = ParseLatitudeText(boxes.DestLat, &ok);
    if (!ok) {
        PositionError(QStringLiteral("Error - Latitude entry"));
        return std::nullopt;
    }
    edit.DestLon = ParseLongitudeText(boxes.DestLon, &ok);
    if (!ok) {
        PositionError(QStringLiteral("Error - Longitude entry"));
        return std::nullopt;
    }
    const std::optional<float> speed = ReadSpeed(boxes.Speed);
    if (!speed)
        return std::nullopt;
    edit.Speed = *speed;
    if (readStop) {
        const std::optional<int16_t> stop = ReadStopMinutes(boxes.StopMinutes);
        if (!stop)
            return std::nullopt;
        edit.StopMinutes = *stop;
    }
    edit.StartName = boxes.StartName;
    edit.DestName = boxes.DestName;
    return edit;
}

// Accepts legs 1 to size − 2 so that leg + 1 exists. With four entries, legs 1 and 2 are written
// and leg 3 is ignored.
void ApplyLegEdit(QList<RouteLeg> &legs, int leg, const LegEdit &edit)
{
    if (leg < 1 || leg + 1 >= legs.size())
        return;
    RouteLeg &l = legs[leg];
    l.StartName = edit.StartName;
    l.DestName = edit.DestName;
    l.StartLat = edit.StartLat;
    l.StartLon = edit.StartLon;
    l.DestLat = edit.DestLat;
    l.DestLon = edit.DestLon;
    l.LegSpeed = edit.Speed;
    // The next point's start takes the destination so that the two legs stay joined.
    RouteLeg &next = legs[leg + 1];
    next.StartLat = edit.DestLat;
    next.StartLon = edit.DestLon;
    next.StartName = edit.DestName;
    l.StopTime = edit.StopMinutes;
}

bool ApplySpeedToAllLegs(QList<RouteLeg> &legs, const QString &speedText)
{
    const float speed = Single(LeadingNumber(speedText));
    // Zero or a non-finite value is refused before any leg changes.
    if (speed == 0 || !std::isfinite(speed)) {
        Messages::Show(QStringLiteral("Must enter a valid speed"));
        return false;
    }
    // The loop stops before RoutePointCount, so that point keeps its own speed.
    for (int i = 1; i < RoutePointCount(legs); ++i)
        legs[i].LegSpeed = speed;
    return true;
}

// A fix needs both a nonzero latitude and GPSNewFix equal to -1.
bool HaveGpsFix(const ProgramState &state) { return state.GPSLat != 0 && state.GPSNewFix == -1; }

bool UseGpsForStart(QList<RouteLeg> &legs, const ProgramState &state, bool useSpeedOverGround)
{
    // Without a fix the start would go to 0°, 0°.
    if (!HaveGpsFix(state)) {
        Messages::Show(QStringLiteral("No GPS fix"));
        return false;
    }
    const int n = RoutePointCount(legs);
    if (n >= 1) {
        legs[1].StartLat = state.GPSLat;
        legs[1].StartLon = state.GPSLon;
        if (useSpeedOverGround) {
            // Unlike ApplySpeedToAllLegs, this loop includes point n.
            for (int i = 1; i <= n; ++i)
                legs[i].LegSpeed = state.GPSSpeed;
        }
    }
    return true;
}

} // namespace velmora
