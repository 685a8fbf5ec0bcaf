/*
 * Computes the course to steer for the working leg in CurrentLeg and writes the results text, the
 * leg's course and the chart caption. Positions and speed are checked first, and then leeway. The
 * range and bearing are then computed, and a tidal stream run replaces the still-water time and
 * ground distance when streams are on. The calculation stops with NotCalculated, after
 * re-referencing the ports, unless LastCalculationKind is 1.
 */
#include "passage/SingleLegCalculation.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/PassageTexts.h"
#include "passage/RouteCalculation.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"

namespace velmora {

namespace {

// A position box read as a position, or nothing when it does not hold one.
std::optional<GeoPoint> ReadPosition(const QString &lat, const QString &lon)
{
    bool latOk = false;
    bool lonOk = false;
    // Both boxes are always parsed, and the position counts only if both parse.
    const GeoPoint p{ParseLatitudeText(lat, &latOk), ParseLongitudeText(lon, &lonOk)};
    if (!latOk || !lonOk)
        return std::nullopt;
    return p;
}

} // namespace

SingleLegOutcome CalculateSingleLeg(PassageRecords &r, const PassageStreams &streams, const SingleLegInputs &in)
{
    RouteLeg &leg = r.CurrentLeg;
    // The boxes decide, so that a start on the equator or at 50N 50W is a start like any other.
    const std::optional<GeoPoint> start = ReadPosition(in.StartLat, in.StartLon);
    if (!start) {
        Messages::Show(QStringLiteral("No start position."));
        return SingleLegOutcome::Refused;
    }
    const std::optional<GeoPoint> dest = ReadPosition(in.DestLat, in.DestLon);
    if (!dest) {
        Messages::Show(QStringLiteral("No destination."));
        return SingleLegOutcome::Refused;
    }
    const std::optional<float> speed = ReadSpeed(in.Speed);
    if (!speed)
        return SingleLegOutcome::Refused;
    // The speed is stored before the checks, so a refused speed stays in the working leg and 0 is
    // turned into 5.
    leg.LegSpeed = *speed;
    if (leg.LegSpeed == 0) {
        leg.LegSpeed = 5;
        Messages::Show(QStringLiteral("Enter boat speed"));
        return SingleLegOutcome::Refused;
    }
    // For example, 0.5 is refused outright, while 0.7 leads to the question below.
    if (leg.LegSpeed <= 0.5f) {
        Messages::Show(QStringLiteral("Boat below 0.5kn, Cannot continue - please correct."));
        return SingleLegOutcome::Refused;
    }
    if (leg.LegSpeed < 1.0f
        && Messages::Ask(QStringLiteral("Boat speed very low\r\nDo you wish to continue?\r\n(To continue may cause problems)"),
                         MessageButtons::YesNo)
               != MessageAnswer::Yes)
        return SingleLegOutcome::Refused;

    PassageState &passage = r.Passage;
    r.Wind.TackSide = 0;
    if (passage.LeewayFlag == 1) {
        // Starboard gives 2 and port gives 1. If both are set, starboard wins.
        r.Wind.TackSide = in.StarboardTack ? 2 : in.PortTack ? 1 : 0;
        if (r.Wind.TackSide == 0) {
            Messages::Show(QStringLiteral("Select windside for Leeway"));
            return SingleLegOutcome::Refused;
        }
        // An empty leeway box only warns, and the calculation goes on with 0.
        if (in.Leeway.trimmed().isEmpty()) {
            passage.LeewayValue = 0;
            Messages::Show(QStringLiteral("You have selected to use Leeway but have not entered a value"));
        } else {
            const std::optional<float> leeway = ReadLeeway(in.Leeway);
            if (!leeway)
                return SingleLegOutcome::Refused;
            passage.LeewayValue = *leeway;
        }
    } else {
        passage.LeewayValue = 0;
    }

    leg.StartLat = start->lat;
    leg.StartLon = start->lon;
    leg.DestLat = dest->lat;
    leg.DestLon = dest->lon;
    const RangeAndBearing rb = RangeBearing(leg.StartLat, leg.StartLon, leg.DestLat, leg.DestLon);
    // Range is rounded to tenths by half-even rounding of ten times the value, so 122.5 becomes
    // 122 and 123.5 becomes 124. Bearing is rounded to whole degrees.
    const float distance = Single(RoundHalfEven(double(rb.distance) * 10) / 10);
    const float bearing = Single(RoundHalfEven(double(rb.bearing)));

    ProgramState &state = r.State;
    // The ports are referenced to the caption time before the kind check, so this also happens on
    // the NotCalculated path.
    streams.RefPorts(CaptionPortTime(state));
    if (state.LastCalculationKind != 1) {
        state.ConstructionVectorsShown = 0;
        return SingleLegOutcome::NotCalculated;
    }
    // The track and vector flags use -1 for on and 0 for off.
    state.ShowCogTrack = in.ShowTrack ? -1 : 0;
    state.ConstructionVectorsShown = in.ShowVectors ? -1 : 0;
    // The prediction time is saved so the window's time can be restored later.
    r.Window.SavedTime.TimeOfDay = state.SelectedTimeOfDay;
    r.Window.SavedTime.DayOfYear = state.SelectedDayOfYear;
    r.Window.SavedTime.Year = state.SelectedYear;

    float trueCourse = bearing;
    float legTime = 0;
    float ground = 0;
    ClearCogTrack(r.Track);
    ClearStreamSteps(r.Steps);
    // UseTidalStreams set to -1 means the streams are on.
    if (r.Config.UseTidalStreams == -1) {
        const PassageLeg result = streams.Leg(leg.StartLat, leg.StartLon, leg.DestLat, leg.DestLon, leg.LegSpeed,
                                              state.SelectedTimeOfDay, state.SelectedDayOfYear, state.SelectedYear);
        trueCourse = result.Result.CourseToSteer;
        legTime = result.Result.LegTime;
        ground = result.Result.GroundDistance;
        // The stream points are stored on the first route point only when the route has one.
        if (RoutePointCount(r.Legs) >= 1)
            StoreLegPoints(r.Legs[1], result.Points, result.Result.ClosestIndex);
    } else {
        // In still water the course is the bearing, and the ground is the water covered.
        legTime = Single(double(rb.distance) / leg.LegSpeed);
        // In still water, 12 nm at 6 kt gives a leg time of 2 hours.
        ground = rb.distance;
    }
    leg.CourseToSteer = trueCourse;

    const QString course = FormatFixed(trueCourse, 3, 0);
    r.Results = {
        DerivedDataLine(),
        QStringLiteral("   "),
        QStringLiteral("COURSE TO STEER = ") + course + QStringLiteral("°T\t\t")
            + DateText(state.SelectedDayOfYear, state.SelectedYear) + QStringLiteral(" @ ")
            + HoursToHHMM(state.SelectedTimeOfDay),
        QStringLiteral("   "),
        QStringLiteral("From\t") + LatitudeToText(leg.StartLat) + QStringLiteral(",  ") + LongitudeToText(leg.StartLon)
            + QStringLiteral("\tRange  = ") + FormatFixed(distance, 1, 1) + QStringLiteral("nm\tSpeed = ")
            + PlainNumber(leg.LegSpeed) + QStringLiteral("kt"),
        QStringLiteral("To\t") + LatitudeToText(leg.DestLat) + QStringLiteral(",  ") + LongitudeToText(leg.DestLon)
            + QStringLiteral("\tBearing  = ") + FormatFixed(bearing, 1, 1) + QStringLiteral("°T"),
        QStringLiteral("   "),
        QStringLiteral("Time taken\t\t") + HoursToTime2(legTime),
        QStringLiteral("Course Over Ground\t") + FormatFixed(ground, 1, 1) + QStringLiteral("nm"),
        QStringLiteral("Course to steer \t\t") + course + QStringLiteral("°T"),
    };

    // The caption shows the magnetic course, while the results lines show the true course.
    const float magnetic =
        MagneticCourse(trueCourse, r.Config.Variation, r.Wind.TackSide, passage.LeewayFlag == 1, passage.LeewayValue);
    state.DividersOn = 0;
    Chart().SetMenuChecked(QStringLiteral("mnuDividersOn"), false);
    state.RouteSummaryText = QStringLiteral(" CTS = ") + FormatFixed(magnetic, 3, 0) + QStringLiteral("°M");
    return SingleLegOutcome::Calculated;
}

} // namespace velmora
