/*
 * Checks the leg set-up window's typed values and runs the tidal stream stepping for a steered
 * bearing. It then writes the track, the route's first leg, the program state and seven result
 * lines, and adds lines to the chart's route list. Every check comes first and returns false after
 * its own message. The result lines are cleared at the very start, so a refusal leaves them empty.
 * The old track and stream steps are held while the stepping runs, so a refused stepping puts them
 * back unchanged.
 */
#include "passage/CourseOverGround.h"

#include "core/Calendar.h"
#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/PassageTexts.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"

#include <cmath>

namespace velmora {

namespace {

// Accepts one to six ASCII digits only, so signs, spaces, decimal points and empty parts are
// refused. Six digits keep toInt well inside int range.
bool WholeNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 6)
        return false;
    for (QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128))
            return false;
    }
    return true;
}

// The largest number of steps a track can hold.
constexpr int kMaxSteps = RouteLeg::kTrackPoints - 1;

} // namespace

std::optional<float> ReadDuration(const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        Messages::Show(QStringLiteral("Duration not set"));
        return std::nullopt;
    }
    const qsizetype colon = typed.indexOf(u':');
    // indexOf finds the first colon. A missing colon (-1) or a leading one (0) is refused. "1:2:3"
    // is also refused, because "2:3" is not a whole number.
    if (colon <= 0 || !WholeNumber(QStringView(typed).left(colon)) || !WholeNumber(QStringView(typed).mid(colon + 1))) {
        Messages::Show(QStringLiteral("Duration entry ambiguous"));
        return std::nullopt;
    }
    // "1:90" gives 1 + 90/60 = 2.5 hours. "0:00" gives 0, which the next check refuses.
    const float hours = Single(typed.left(colon).toInt() + typed.mid(colon + 1).toInt() / 60.0);
    if (hours <= 0) {
        Messages::Show(QStringLiteral("Duration must be longer than 0:00"));
        return std::nullopt;
    }
    return hours;
}

bool CalculateCourseOverGround(PassageRecords &r, const PassageStreams &streams, const CourseOverGroundInputs &in)
{
    ClearRouteResultText(r.Results);
    if (RoutePointCount(r.Legs) < 1) {
        Messages::Show(QStringLiteral("Error in start and destination coordinates"));
        return false;
    }
    const std::optional<float> speed = ReadSpeed(in.Speed);
    if (!speed)
        return false;
    // ReadSpeed can pass a zero, so zero gets its own message here.
    if (*speed == 0) {
        Messages::Show(QStringLiteral("Enter boat speed"));
        return false;
    }
    const float startLat = ParseLatitudeText(in.StartLat);
    const float startLon = ParseLongitudeText(in.StartLon);
    const float destLat = ParseLatitudeText(in.DestLat);
    const float destLon = ParseLongitudeText(in.DestLon);
    const std::optional<float> duration = ReadDuration(in.Duration);
    if (!duration)
        return false;
    if (in.Bearing.trimmed().isEmpty()) {
        Messages::Show(QStringLiteral("Direction not set"));
        return false;
    }
    const std::optional<double> typedBearing = PlainDecimalValue(in.Bearing);
    const float bearing = Single(typedBearing.value_or(-1));
    // Only an unreadable text or a value above 360 is refused; 360 itself passes.
    if (!typedBearing || bearing > 360) {
        Messages::Show(QStringLiteral("Bearing must be 0 to 360 degrees"));
        return false;
    }
    // The leg's arrays hold 1001 points, and a step of no length would never end.
    const float step = Single(double(r.Config.CalcInterval) / 60);
    // With CalcInterval 10, step is 1/6 hour, so 2.5 hours rounds to 15 steps. The negated test
    // also refuses a NaN step.
    if (!(step > 0) || RoundHalfEven(double(*duration) / step) > kMaxSteps) {
        Messages::Show(QStringLiteral("The duration is too long or the calculation interval is not above 0: at most ")
                       + QString::number(kMaxSteps) + QStringLiteral(" steps of the calculation interval can be calculated."));
        return false;
    }

    ProgramState &state = r.State;
    const float startTime = state.SelectedTimeOfDay;
    const int16_t day = state.SelectedDayOfYear;
    const int16_t year = state.SelectedYear;
    // The stepping works on this copy of leg 1. r.Legs stays untouched until the stepping has
    // succeeded.
    RouteLeg leg = r.Legs[1];
    leg.StartLat = startLat;
    leg.StartLon = startLon;
    leg.DestLat = destLat;
    leg.DestLon = destLon;
    leg.LegSpeed = *speed;

    const QList<CogPoint> keptTrack = r.Track;
    const QList<StreamStep> keptSteps = r.Steps;
    // Both are cleared before the stepping and restored from the kept copies if it fails.
    ClearCogTrack(r.Track);
    ClearStreamSteps(r.Steps);
    const std::optional<QList<CogPoint>> steps = streams.CogSteps(leg, startTime, day, year, *duration, bearing);
    if (!steps) {
        r.Track = keptTrack;
        r.Steps = keptSteps;
        return false;
    }
    // Element 0 is the start at the start time, so that the animation begins there.
    r.Track[0] = CogPoint{startLat, startLon, startTime, day, year};
    // The stepping's own element 0 is not copied; its elements 1 onward follow the start.
    for (qsizetype k = 1; k < steps->size(); ++k)
        r.Track.append(steps->at(k));
    // n is the number of moves, the last index of the track.
    const int n = int(r.Track.size()) - 1;

    state.CalculationStartPoint = {destLat, destLon};
    state.LastCalculationKind = 2;
    state.RouteCalculatedFlag = 1;
    RouteLeg &first = r.Legs[1];
    first.StartLat = startLat;
    first.StartLon = startLon;
    first.DestLat = destLat;
    first.DestLon = destLon;
    first.LegSpeed = *speed;

    const AddedHours end = AddHoursToDate(day, year, startTime, *duration);
    const RangeAndBearing rb = RangeBearing(startLat, startLon, destLat, destLon);
    // Every move of the track, the first one included.
    double ground = 0;
    // For n = 15 this sums 15 distances. The speed over ground is that sum over the duration: 12.5
    // nm in 2.5 h gives 5.0 kt.
    for (int i = 1; i <= n; ++i)
        ground += RangeBearing(r.Track[i - 1].Lat, r.Track[i - 1].Lon, r.Track[i].Lat, r.Track[i].Lon).distance;
    const float groundDistance = Single(ground);
    const float overGround = Single(ground / double(*duration));

    const QString startName = r.Legs[1].StartName.trimmed();
    // The destination name is the start name of leg 2 when there is one; otherwise it is empty.
    const QString destName = r.Legs.size() > 2 ? r.Legs[2].StartName.trimmed() : QString();
    const QString fromText = LatitudeToText(startLat) + QStringLiteral(" , ") + LongitudeToText(startLon) + QStringLiteral("   ") + startName;
    const QString toText = LatitudeToText(destLat) + QStringLiteral(" , ") + LongitudeToText(destLon) + QStringLiteral("   ") + destName;
    r.Results = QStringList(7);
    // The date is written as unpadded day/month/year numbers.
    r.Results[0] = QStringLiteral("Course Over Ground Calculation for ") + QString::number(state.SelectedDay) + u'/'
                   + QString::number(state.SelectedMonth) + u'/' + QString::number(year);
    r.Results[1] = QString();
    r.Results[2] = QStringLiteral("From ") + u'\t' + fromText;
    r.Results[3] = QStringLiteral("To ") + u'\t' + toText;
    r.Results[4] = QStringLiteral("Starting at ") + HoursToHHMM(startTime) + QStringLiteral(" Completion Time ")
                   + HoursToHHMM(end.timeOfDay);
    r.Results[5] = QStringLiteral("Range and bearing between waypoints : ") + FormatFixed(rb.distance, 1, 1)
                   + QStringLiteral("nm @ ") + FormatFixed(rb.bearing, 3, 0) + QStringLiteral("°T ");
    r.Results[6] = QStringLiteral("Speed Over Ground = ") + FormatFixed(overGround, 1, 1)
                   + QStringLiteral("kt. Water Track Distance ") + FormatFixed(groundDistance, 1, 1) + QStringLiteral("nm.");

    ChartServices &chart = Chart();
    // The bearing held is the course to steer; on the compass it reads with the variation.
    const float magnetic = MagneticCourse(bearing, r.Config.Variation, 0, false, 0);
    for (const QString &line :
         {QStringLiteral("From ") + fromText, QStringLiteral("To ") + toText,
          QStringLiteral("Steer ") + FormatFixed(magnetic, 3, 0) + QStringLiteral("°M Time taken=") + DurationToText(*duration)
              + QStringLiteral(" at ") + PlainNumber(*speed) + QStringLiteral(" kt."),
          r.Results[4], r.Results[5], r.Results[6], QStringLiteral("  ")})
        chart.AddRouteListItem(line);
    chart.SetMenuEnabled(QStringLiteral("mnuRouteResults"), true);
    chart.AnimateMenusEnable();
    // The stepping left the ports at its last step, perhaps on a later day.
    streams.RefPorts(CaptionPortTime(state));
    return true;
}

} // namespace velmora
