#include "passage/DiverRoute.h"

#include "core/Calendar.h"
#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/PassageTexts.h"
#include "platform/Numeric.h"

namespace velmora {

namespace {

// "lat , lon", the form positions take in the leg lines.
QString Pair(float lat, float lon) { return LatitudeToText(lat) + QStringLiteral(" , ") + LongitudeToText(lon); }

} // namespace

StillWaterLeg CalcLegNoTides(RouteLeg &currentLeg, float startLat, float startLon, float destLat, float destLon,
                             float speed)
{
    const RangeAndBearing rb = RangeBearing(startLat, startLon, destLat, destLon);
    currentLeg.StartLat = startLat;
    currentLeg.StartLon = startLon;
    currentLeg.DestLat = destLat;
    currentLeg.DestLon = destLon;
    currentLeg.LegSpeed = speed;
    // Time is distance over speed, so the speed must be above 0; CalculateDiverRoute runs
    // CheckLegSpeeds before any call. Example: 6 nm at 4 kt gives 1.5 hours.
    return {rb.bearing, rb.distance, Single(double(rb.distance) / speed)};
}

DiverWalk StreamsAtPositionForDiver(const PassageStreams &streams, const RouteLeg &leg, float hours, int16_t day,
                                    int16_t year, float intervalMinutes, QList<StreamStep> &steps)
{
    DiverWalk walk;
    // Minutes become hours, then the distance covered per interval: at 4 kt, a 10-minute interval
    // is 0.1667 h and 0.667 nm.
    const float interval = Single(double(intervalMinutes) / 60);
    const float stepLength = Single(double(leg.LegSpeed) * interval);
    const RangeAndBearing rb = RangeBearing(leg.StartLat, leg.StartLon, leg.DestLat, leg.DestLon);
    // A zero, negative or NaN step fails this test and returns an empty walk; without the test,
    // the loop below would never shorten the distance left.
    if (!(stepLength > 0))
        return walk;
    // Every point is kept, however long the leg: the track must reach its destination.
    const VectorParts move = ResolveVector(rb.bearing, stepLength);
    GeoPoint p{leg.StartLat, leg.StartLon};
    double toGo = rb.distance;
    // A point is recorded before each step. A 2.5 nm leg in 0.667 nm steps records the points at
    // 0, 0.667, 1.333 and 2.0 nm, then stops with 0.5 nm overshot; the caller adds the destination
    // itself.
    while (toGo > 0) {
        walk.Points.append(CogPoint{p.lat, p.lon, hours, day, year});
        const PositionStream stream = streams.StreamAt(p.lat, p.lon, hours, day, year);
        walk.Streams.append(StreamStep{stream.Rate, stream.Direction, hours, stream.Id});
        // The same east and north offset is applied at every step, so the points lie on one
        // dead-reckoned line along the starting bearing.
        p = OffsetPosition(p.lat, p.lon, move.east, move.north);
        toGo -= stepLength;
        AdvanceStepTime(hours, day, year, interval);
    }
    // Element 0, the leg's start, is left out of the shared steps.
    steps.append(walk.Streams.mid(1));
    return walk;
}

bool CalculateDiverRoute(PassageRecords &r, const PassageStreams &streams, const DiverRouteInputs &inputs,
                         const ProgressReport &progress)
{
    // Progress values are held to 0 to 100.
    const auto report = [&progress](int percent) {
        if (progress)
            progress(std::clamp(percent, 0, 100));
    };
    if (!CheckRouteToCalculate(r.Legs))
        return false;
    const std::optional<float> departure = ReadDepartureTime(inputs.DepartureText, inputs.Beep);
    // Both refusals return before anything in the records is changed.
    if (!departure || !CheckLegSpeeds(r.Legs, false))
        return false;
    ProgramState &state = r.State;
    state.SelectedTimeOfDay = *departure;

    report(5);
    r.Results = QStringList(7);
    ClearCogTrack(r.Track);
    ClearStreamSteps(r.Steps);
    const QString dateText = DateText(state.SelectedDayOfYear, state.SelectedYear);
    r.Results[0] = QStringLiteral("RESULTS ARE ONLY APPROXIMATE AND DO NOT TAKE INTO ACCOUNT THE EFFECTS");
    r.Results[1] = QStringLiteral("OF TIDAL STREAMS, SEA STATE OR WEATHER ON THE PASSAGE.");
    r.Results[2] = QStringLiteral("  ");
    ChartServices &chart = Chart();
    chart.ClearRouteList();
    chart.SetRouteListText(QStringLiteral("Route calculation for ") + dateText);

    const QList<RouteLeg> &legs = r.Legs;
    const int n = RoutePointCount(legs);
    float startTime = *departure;
    int16_t startDay = state.SelectedDayOfYear;
    int16_t startYear = state.SelectedYear;
    for (int k = 1; k < n; ++k) {
        const RouteLeg &leg = legs[k];
        const RouteLeg &next = legs[k + 1];
        // With n = 3 the two legs report 32 and 65. On a route of more than 100 points the first
        // leg computes -1, which report clamps to 0.
        report(k * 100 / n - 1);
        const StillWaterLeg still =
            CalcLegNoTides(r.CurrentLeg, leg.StartLat, leg.StartLon, next.StartLat, next.StartLon, leg.LegSpeed);
        // The walk heads for the next route point's start rather than the leg's own stored
        // destination.
        RouteLeg walked = leg;
        walked.DestLat = next.StartLat;
        walked.DestLon = next.StartLon;
        const DiverWalk walk =
            StreamsAtPositionForDiver(streams, walked, startTime, startDay, startYear, r.Config.CalcInterval, r.Steps);
        // The placeholder gives the first leg a last point to replace.
        if (r.Track.isEmpty())
            r.Track.append(CogPoint{});
        // The leg's first point (its start, for a leg of no length) takes the place of the last.
        r.Track.last() = walk.Points.isEmpty() ? CogPoint{leg.StartLat, leg.StartLon, startTime, startDay, startYear}
                                               : walk.Points.first();
        for (qsizetype i = 1; i < walk.Points.size(); ++i)
            r.Track.append(walk.Points[i]);

        const AddedHours arrival = AddHoursToDate(startDay, startYear, startTime, still.LegTime);
        // The still-water arrival at the next route point. On the next leg this point is replaced
        // by that leg's first point, whose time is the departure after the dive.
        r.Track.append(CogPoint{next.StartLat, next.StartLon, arrival.timeOfDay, arrival.dayOfYear, arrival.year});
        const AddedHours departAgain =
            AddHoursToDate(arrival.dayOfYear, arrival.year, arrival.timeOfDay, Single(leg.StopTime / 60.0));

        const QString from = Pair(leg.StartLat, leg.StartLon) + QStringLiteral("   ") + leg.StartName.trimmed();
        const QString to = Pair(next.StartLat, next.StartLon) + QStringLiteral("   ") + next.StartName.trimmed();
        const QStringList tail{
            QStringLiteral("Range and bearing : ") + FormatFixed(still.Distance, 1, 1) + QStringLiteral("nm @ ")
                + FormatFixed(still.Bearing, 3, 0) + QStringLiteral("°T "),
            QStringLiteral("Time taken=") + DurationToText(still.LegTime) + QStringLiteral(" at ") + PlainNumber(leg.LegSpeed)
                + QStringLiteral(" kt."),
            QStringLiteral("Starting at ") + HoursToHHMM(startTime) + QStringLiteral(" arriving at ")
                + HoursToHHMM(arrival.timeOfDay),
            QStringLiteral("Dive duration ") + QString::number(leg.StopTime) + QStringLiteral(" minutes"),
            // Rounded as the leg's other times are, so that it never shows before the arrival.
            QStringLiteral("Departing at ") + RoundedClockText(departAgain, arrival.dayOfYear, arrival.year),
        };
        r.Results << QString() << QStringLiteral("From ") + u'\t' + from << QStringLiteral("To ") + u'\t' + to << tail;
        chart.AddRouteListItem(QStringLiteral("From ") + from);
        chart.AddRouteListItem(QStringLiteral("To ") + to);
        for (const QString &line : tail)
            chart.AddRouteListItem(line);
        chart.AddRouteListItem(QStringLiteral("  "));

        // The next leg starts after the dive, so the times chain through every stop.
        startTime = departAgain.timeOfDay;
        startDay = departAgain.dayOfYear;
        startYear = departAgain.year;
    }

    r.Window.RouteDistance = RouteDistance(legs);
    chart.UpdateStatusBar();
    streams.RefPorts(CaptionPortTime(state));
    r.Results[3] = QStringLiteral("Route calculation for ") + dateText;
    r.Results[4] = QStringLiteral("Departing ") + HoursToHHMM(*departure);
    r.Results[5] = QStringLiteral("Route distance = ") + FormatFixed(r.Window.RouteDistance, 1, 1) + QStringLiteral("nm.");
    // The departure, the distance and a blank line go at the top of the chart's list, above the
    // leg items added in the loop.
    chart.InsertRouteListItem(0, r.Results[4]);
    chart.InsertRouteListItem(1, r.Results[5]);
    chart.InsertRouteListItem(2, QStringLiteral(" "));
    r.Results[6] = r.Config.Variation == 0 ? QStringLiteral(" ") : QString();
    for (int i = 2; i <= 6; ++i)
        r.History.append(r.Results[i]);
    r.Results << QStringLiteral(" ");

    state.RouteSummaryText = QStringLiteral("Route distance = ") + FormatFixed(r.Window.RouteDistance, 1, 1);
    // Marks the diver plan as the last calculation; the departure optimisation sets 0.
    state.LastCalculationKind = 1;
    chart.SetRouteListVisible(true);
    report(100);
    return true;
}

} // namespace velmora
