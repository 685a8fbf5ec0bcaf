/*
 * Calculates a route leg by leg through the tidal streams from a typed departure time. Every check
 * that can refuse runs before anything is written, so a refusal leaves the records and the chart
 * untouched. Each leg's arrival, plus its stop minutes, becomes the next leg's start time and
 * date. A leg that falls short moves the next route point to the last course-over-ground point.
 * Summary lines need the totals, so they are filled after the loop into slots reserved at the
 * start. The chart's route list receives the same leg lines in its own order and wording.
 */
#include "passage/RouteCalculation.h"

#include "core/Calendar.h"
#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/PassageTexts.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"

#include <cmath>

namespace velmora {

namespace {

const QString kWarningLine =
    QStringLiteral("* WARNING * Unable to achieve destination waypoint, examine results before use * WARNING * ");

QString Pair(float lat, float lon) { return LatitudeToText(lat) + QStringLiteral(" , ") + LongitudeToText(lon); }

} // namespace

QString DerivedDataLine() { return QStringLiteral("RESULTS ARE FROM DERIVED DATA AND AS SUCH ARE ONLY APPROXIMATE"); }

bool CheckLegSpeeds(const QList<RouteLeg> &legs, bool askBelowOneKnot)
{
    const int n = RoutePointCount(legs);
    for (int i = 1; i < n; ++i) {
        const float speed = legs[i].LegSpeed;
        const QString between = QString::number(i) + QStringLiteral(" and ") + QString::number(i + 1);
        // NaN fails every comparison, so without this test a NaN speed would get through the 0.5
        // and 1 kn checks below.
        if (!std::isfinite(speed)) {
            Messages::Show(QStringLiteral("Boat speed not valid between waypoints ") + between
                           + QStringLiteral("\r\nCannot continue - please correct."));
            return false;
        }
        // Speeds of 0.5 kn and below stop the run. With the prompt on, 0.8 kn asks, 1.0 kn goes
        // on, and any answer but Yes stops.
        if (speed <= 0.5f) {
            Messages::Show(QStringLiteral("Boat speed below 0.5kn between waypoints ") + between
                           + QStringLiteral("\r\nCannot continue - please correct."));
            return false;
        }
        if (askBelowOneKnot && speed < 1.0f
            && Messages::Ask(QStringLiteral("Boat speed very low between waypoints ") + between
                                 + QStringLiteral("\r\nDo you wish to continue?\r\n(This may cause problems)"),
                             MessageButtons::YesNo)
                   != MessageAnswer::Yes)
            return false;
    }
    return true;
}

void StoreLegPoints(RouteLeg &leg, const QList<CogPoint> &points, int count)
{
    // The leg keeps what its arrays hold; the course over ground keeps every point.
    const int kept = std::clamp(count, 0, std::min(RouteLeg::kTrackPoints - 1, int(points.size()) - 1));
    for (int i = 0; i <= kept; ++i)
        leg.CogPoints[size_t(i)] = {points[i].Lat, points[i].Lon};
    leg.CogPointCount = int16_t(std::max(0, kept));
}

bool CalculateRoute(PassageRecords &r, const PassageStreams &streams, const RouteCalculationInputs &inputs,
                    const ProgressReport &progress)
{
    // The callback is optional. The clamp keeps early values in range: with 200 points, leg 1
    // reports 1*100/200 - 1 = -1, which becomes 0.
    const auto report = [&progress](int percent) {
        if (progress)
            progress(std::clamp(percent, 0, 100));
    };
    if (!CheckRouteToCalculate(r.Legs))
        return false;
    const std::optional<float> departure = ReadDepartureTime(inputs.DepartureText, inputs.Beep);
    if (!departure || !CheckLegSpeeds(r.Legs, true))
        return false;
    // An empty leeway box is told and sails without leeway; anything else must be an angle.
    const bool leewayTyped = !inputs.LeewayText.trimmed().isEmpty();
    std::optional<float> leeway;
    // The leeway is read only when it is in use and typed; a refused angle stops the run before
    // any state changes.
    if (inputs.UseLeeway && leewayTyped && !(leeway = ReadLeeway(inputs.LeewayText)))
        return false;

    ProgramState &state = r.State;
    state.SelectedTimeOfDay = *departure;
    ChartServices &chart = Chart();
    chart.SetMenuEnabled(QStringLiteral("mnuRouteResults"), true);
    if (inputs.UseLeeway) {
        r.Passage.LeewayFlag = 1;
        if (!leewayTyped) {
            Messages::Show(QStringLiteral("You have selected to use leeway but there is no value entered"),
                           QStringLiteral("Velmora"));
            // Leeway in use with an empty box sails at 0 degrees after the notice.
            r.Passage.LeewayValue = 0;
        } else {
            r.Passage.LeewayValue = *leeway;
        }
    }

    report(5);
    // Slots 3 to 6 stay empty until the loop has totalled the passage; the lines of each leg are
    // appended after the seven slots.
    r.Results = QStringList(7);
    ClearCogTrack(r.Track);
    ClearStreamSteps(r.Steps);
    const QString dateText = DateText(state.SelectedDayOfYear, state.SelectedYear);
    r.Results[0] = DerivedDataLine();
    r.Results[1] = QStringLiteral("   ");
    r.Results[2] = QStringLiteral("Route calculation for ") + dateText;
    chart.ClearRouteList();
    chart.SetRouteListText(r.Results[2]);
    // Timer1 stays off for the calculation; RunRouteCalculationWindow's follow-up step turns it
    // back on.
    chart.SetTimerEnabled(ChartTimer::Timer1, false);

    QList<RouteLeg> &legs = r.Legs;
    const int n = RoutePointCount(legs);
    const float variation = r.Config.Variation;
    float startTime = *departure;
    int16_t startDay = state.SelectedDayOfYear;
    int16_t startYear = state.SelectedYear;
    double total = 0;
    for (int k = 1; k < n; ++k) {
        RouteLeg &leg = legs[k];
        const float startLat = leg.StartLat;
        const float startLon = leg.StartLon;
        // The destination is read before the leg runs. If the leg falls short, the lines below
        // still show this original point, and only the next leg starts from the moved one.
        const float destLat = legs[k + 1].StartLat;
        const float destLon = legs[k + 1].StartLon;
        // With 4 points, legs 1 to 3 report 24, 49 and 74 percent.
        report(k * 100 / n - 1);
        state.RouteCalculatedFlag = 1;

        const PassageLeg result =
            streams.Leg(startLat, startLon, destLat, destLon, leg.LegSpeed, startTime, startDay, startYear);
        const LegStreamsResult &lr = result.Result;
        leg.LegTime = lr.LegTime;
        if (lr.ZeroLeg) {
            // The leg's only point is its start, in place of the track's last element.
            if (r.Track.isEmpty())
                r.Track.append(CogPoint{});
            // A zero-length leg puts its start in the track's last element, adding one if the
            // track is empty.
            r.Track.last() = CogPoint{startLat, startLon, startTime, startDay, startYear};
        }
        if (!result.Reached) {
            const CogPoint &lastGood = r.Track.last();
            leg.DestLat = lastGood.Lat;
            leg.DestLon = lastGood.Lon;
            // Moving the next leg's start makes the following legs begin where this one actually
            // ended.
            legs[k + 1].StartLat = lastGood.Lat;
            legs[k + 1].StartLon = lastGood.Lon;
            Messages::Show(QStringLiteral("Unable to achieve leg ") + QString::number(k) + QStringLiteral(" destination.\r\nCPA = ")
                               + FormatFixed(lr.ClosestApproach, 1, 2)
                               + QStringLiteral("nm\r\nRoute waypoint modified to last good COG point.\r\n(Caused by boat "
                                                "speed and tidal stream combinations,\r\nmodify waypoints, departure time "
                                                "or boat speed.)"),
                           QStringLiteral("Velmora"), MessageIcon::Warning);
            r.Results[1] = kWarningLine;
        }
        // Leeway is applied only when the box asked for it. LeewayValue may still hold a value
        // from an earlier run, but it has no effect without the flag.
        leg.CourseToSteer = MagneticCourse(lr.CourseToSteer, variation, leg.Tack, inputs.UseLeeway,
                                           r.Passage.LeewayValue);
        StoreLegPoints(leg, result.Points, lr.ClosestIndex);

        const AddedHours arrival = AddHoursToDate(startDay, startYear, startTime, lr.LegTime);
        const RangeAndBearing rb = RangeBearing(startLat, startLon, destLat, destLon);
        const bool last = k == n - 1;
        const QString from = QStringLiteral("From ") + u'\t' + Pair(startLat, startLon) + QStringLiteral("   ") + leg.StartName.trimmed();
        const QString toHead = QStringLiteral("To ") + u'\t' + Pair(destLat, destLon) + QStringLiteral("   ")
                               + legs[k + 1].StartName.trimmed();
        const QString stop = QString::number(leg.StopTime);
        const QString steerHead = QStringLiteral("Steer ") + FormatFixed(leg.CourseToSteer, 3, 0) + QStringLiteral("°M");
        const QString steerTail = QStringLiteral(" Time taken=") + DurationToText(lr.LegTime) + QStringLiteral(" at ")
                                  + PlainNumber(leg.LegSpeed) + QStringLiteral(" kt.");
        const QString times = QStringLiteral("Starting at ") + HoursToHHMM(startTime) + QStringLiteral(" arriving at ")
                              + HoursToHHMM(arrival.timeOfDay);
        const QString rangeLine = QStringLiteral("Range and bearing between waypoints : ") + FormatFixed(rb.distance, 1, 1)
                                  + QStringLiteral("nm @ ") + FormatFixed(rb.bearing, 3, 0) + QStringLiteral("°T ");
        const QString sog = QStringLiteral("Speed Over Ground = ") + FormatFixed(lr.SpeedMadeGood, 1, 1)
                            + QStringLiteral("kt. Water Track Distance ") + FormatFixed(lr.GroundDistance, 1, 1)
                            + QStringLiteral("nm.");
        // Each leg adds seven result lines: a blank, the steer line, From, To (the dive time on
        // every leg but the last), the times, range and bearing, and speed over ground.
        r.Results << QString() << steerHead + u'\t' + steerTail << from
                  << (last ? toHead : toHead + QStringLiteral("    Dive Time of ") + stop + QStringLiteral(" mins")) << times
                  << rangeLine << sog;
        // The chart's list takes the same content without the tab, in a different order, with
        // "Dive Time =", and ends with a two-space line.
        for (const QString &line : {from, last ? toHead : toHead + QStringLiteral("    Dive Time = ") + stop,
                                    steerHead + steerTail, times, rangeLine, sog, QStringLiteral("  ")})
            chart.AddRouteListItem(line);

        // The stop follows the arrival. An arrival at 14.5 h with a 45-minute stop starts the next
        // leg at 15.25 h (15:15), and the date rolls over past midnight.
        const AddedHours next = AddHoursToDate(arrival.dayOfYear, arrival.year, arrival.timeOfDay, Single(leg.StopTime / 60.0));
        startTime = next.timeOfDay;
        startDay = next.dayOfYear;
        startYear = next.year;
        // The last leg's stop is counted as well. Legs of 2 h and 1.5 h with 30-minute stops total
        // 4.5 h.
        total += double(lr.LegTime) + leg.StopTime / 60.0;
    }

    const float totalHours = Single(total);
    const QString passageText = DurationToText(totalHours);
    r.Window.RouteDistance = RouteDistance(legs);
    chart.UpdateStatusBar();
    streams.RefPorts(CaptionPortTime(state));
    // A zero total gives 0 kt instead of a division by zero. 12 nm over 4 h gives 3.0 kt.
    const float effective = totalHours > 0 ? Single(r.Window.RouteDistance / double(totalHours)) : 0.0f;

    r.Results[3] = QStringLiteral("Depart ") + HoursToHHMM(*departure) + QStringLiteral(", Passage time = ") + passageText;
    r.Results[4] = QStringLiteral("Route distance = ") + FormatFixed(r.Window.RouteDistance, 1, 1) + QStringLiteral("nm.");
    r.Results[5] = QStringLiteral("Effective Speed Over Ground = ") + FormatFixed(effective, 1, 1) + QStringLiteral("kt.");
    r.Results[6] = QStringLiteral(" ");
    // The leeway and variation note is written only when both apply. A variation of -3 reads "3W".
    if (variation != 0 && inputs.UseLeeway)
        r.Results[6] = QStringLiteral("(Leeway of ") + PlainNumber(r.Passage.LeewayValue)
                       + QStringLiteral("° and a variation of ") + PlainNumber(std::abs(variation))
                       + (variation < 0 ? u'W' : u'E') + QStringLiteral(" applied to all legs)");
    // These go in above the leg lines already in the chart's list, with a spacer after them.
    chart.InsertRouteListItem(0, r.Results[3]);
    chart.InsertRouteListItem(1, r.Results[4]);
    chart.InsertRouteListItem(2, r.Results[5]);
    chart.InsertRouteListItem(3, QStringLiteral(" "));
    // The history keeps five lines per run: the heading, the three summary lines and the leeway
    // note or its blank.
    for (int i = 2; i <= 6; ++i)
        r.History.append(r.Results[i]);

    r.Results << QStringLiteral(" ") << QStringLiteral("Reference Port predictions for the areas Tidal Diamonds ")
              << QStringLiteral(" ");
    r.Results << RefPortSection(streams.RefPorts(std::nullopt));

    state.RouteSummaryText = QStringLiteral("Route distance = ") + FormatFixed(r.Window.RouteDistance, 1, 1)
                             + QStringLiteral("nm.  Time Taken = ") + passageText + QStringLiteral(",  SOG  = ")
                             + FormatFixed(effective, 1, 1) + QStringLiteral("kt.");
    state.LastCalculationKind = 1;
    chart.UpdateCaption();
    report(100);
    return true;
}

} // namespace velmora
