/*
 * Runs the departure-time optimisation and builds the data for its results graph.
 * RunDepartureOptimisation sails the route's legs through the tidal streams once for each
 * whole-hour departure of the chosen slot. For each candidate it appends the total passage time to
 * the program state's departure times and the reached flag to the passage record, and writes one
 * result line. The route and reference-port sections follow the candidate lines.
 * MakeOptimisationGraph, PointerReadout and PickedDepartureHour read those same lists, which hold
 * N passage times and then one trailing 0, so the run must come before any of them.
 */
#include "passage/DepartureOptimisation.h"

#include "core/Calendar.h"
#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/PassageTexts.h"
#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The separator line of the results: 41 equals signs.
const QString kRule = QString(41, u'=');

} // namespace

const std::array<DepartureSlot, 5> &DepartureSlots()
{
    // The third slot begins at noon, so its caption says so.
    static const std::array<DepartureSlot, 5> kSlots{{
        {QStringLiteral("Midnight to 07:00hrs"), 0, 7},
        {QStringLiteral("06:00hrs to 13:00hrs"), 6, 13},
        {QStringLiteral("12:00hrs to 19:00 hrs"), 12, 19},
        {QStringLiteral("18:00hrs to 23:00 hrs"), 18, 23},
        {QStringLiteral("Full 24 hours"), 0, 23},
    }};
    return kSlots;
}

// The slots' bounds are tested in order. An hour of 9.5 fails the first test (it is above 7) and
// passes the second (it is not above 14), which gives slot 1. Any hour above 19 gives slot 3, so
// the full-day slot is never preselected.
int PreselectedSlot(float timeOfDay)
{
    if (timeOfDay <= 7)
        return 0;
    if (timeOfDay <= 14)
        return 1;
    if (timeOfDay <= 19)
        return 2;
    return 3;
}

bool RunDepartureOptimisation(PassageRecords &r, const PassageStreams &streams, int slot,
                              const ProgressReport &progress)
{
    if (!CheckRouteToCalculate(r.Legs))
        return false;
    ProgramState &state = r.State;
    // The departure times start as a single 0. Each candidate overwrites that last element and
    // appends a new 0, so after N candidates the list holds N passages and one trailing 0, the
    // shape the graph expects.
    state.DepartureTimes = {0.0f};
    state.LastCalculationKind = 0;
    r.Passage.CandidateReached.clear();
    if (!CheckLegSpeeds(r.Legs, true))
        return false;
    ChartServices &chart = Chart();
    chart.SetMenuEnabled(QStringLiteral("mnuRouteResults"), true);
    // A slot number outside 0 to 4 is clamped to the nearest slot rather than refused.
    const DepartureSlot &s = DepartureSlots()[size_t(std::clamp(slot, 0, 4))];
    state.DepartureStep = s.First;
    if (progress)
        progress(5);

    const QString dateText = DateText(state.SelectedDayOfYear, state.SelectedYear);
    r.Results = {DerivedDataLine(), QStringLiteral("   "), QStringLiteral("Optimum Departure for ") + dateText,
                 QStringLiteral(" "),
                 QStringLiteral("Depart\tArrive\tTime Taken\tEffective Speed\tGround Distance\tWater Distance")};
    ClearCogTrack(r.Track);
    ClearStreamSteps(r.Steps);
    r.History.append(r.Results[2]);

    const QList<RouteLeg> &legs = r.Legs;
    const int n = RoutePointCount(legs);
    // There is one candidate per whole hour from First to Last, both included: slot 0 runs 8
    // departures (00 to 07) and the full day runs 24.
    for (float d = s.First; d <= s.Last; d += 1.0f) {
        if (progress)
            progress(int(std::lround((d - s.First) * 100 / (s.Last - s.First))));
        float t = d;
        int16_t day = state.SelectedDayOfYear;
        int16_t year = state.SelectedYear;
        double passage = 0;
        double ground = 0;
        double water = 0;
        bool reached = true;
        AddedHours arrival;
        // Route points are numbered from 1, so leg i runs from point i to the start of point i +
        // 1. A route of n points has n - 1 legs, and a route of one point runs none.
        for (int i = 1; i < n; ++i) {
            const RouteLeg &leg = legs[i];
            const PassageLeg result =
                streams.Leg(leg.StartLat, leg.StartLon, legs[i + 1].StartLat, legs[i + 1].StartLon, leg.LegSpeed, t, day, year);
            const float legTime = result.Result.LegTime;
            ground += result.Result.GroundDistance;
            // The run keeps no course over ground.
            ClearCogTrack(r.Track);
            reached = reached && result.Reached;
            // Water distance is the leg time at the leg's own speed, while ground distance comes
            // from the stream calculation.
            water += double(legTime) * leg.LegSpeed;
            arrival = AddHoursToDate(day, year, t, legTime);
            // The stop at the leg's destination comes before the next leg, as in the route
            // calculation.
            const AddedHours next = AddHoursToDate(arrival.dayOfYear, arrival.year, arrival.timeOfDay, Single(leg.StopTime / 60.0));
            t = next.timeOfDay;
            day = next.dayOfYear;
            year = next.year;
            // The passage time counts every leg's stop, the last leg's included.
            passage += double(legTime) + leg.StopTime / 60.0;
        }
        const float passageHours = Single(passage);
        state.DepartureTimes.last() = passageHours;
        state.DepartureTimes.append(0.0f);
        r.Passage.CandidateReached.append(reached);
        r.Window.RouteDistance = RouteDistance(legs);
        // Effective speed is the route distance over the whole passage: 24 nm in 6 hours shows 4.0
        // kt. A passage of 0 shows 0 instead of dividing by zero.
        const float effective = passageHours > 0 ? Single(r.Window.RouteDistance / double(passageHours)) : 0.0f;
        // The arrival column stays empty when the route has no leg, because arrival then keeps its
        // default.
        QString line = HoursToHHMM(d) + u'\t' + (n > 1 ? HoursToHHMM(arrival.timeOfDay) : QString()) + u'\t'
                       + DurationToText(passageHours) + u'\t' + FormatFixed(effective, 1, 2) + QStringLiteral("kt.\t\t")
                       + FormatFixed(Single(ground), 1, 2) + QStringLiteral("nm.\t\t") + FormatFixed(Single(water), 1, 1)
                       + QStringLiteral("nm.");
        // An unreached candidate stays listed with this mark; MakeOptimisationGraph keeps it out
        // of the shortest.
        if (!reached)
            line += QStringLiteral("\t* not reached");
        r.Results << QStringLiteral(" ") << line;
        r.History.append(line);
    }

    streams.RefPorts(CaptionPortTime(state));
    r.History.append(QStringLiteral(" "));
    r.Results << QStringLiteral(" ") << kRule << QStringLiteral(" ")
              << QStringLiteral("Route Details - Distance = ") + FormatFixed(r.Window.RouteDistance, 1, 1) + QStringLiteral("nm.")
              << QStringLiteral(" ");
    r.Results << LegListLines(legs, false);
    r.Results << QStringLiteral(" ") << kRule << QString() << QStringLiteral("Reference Port predictions for the areas Tidal Diamonds ")
              << QStringLiteral(" ");
    r.Results << RefPortSection(streams.RefPorts(std::nullopt));
    return true;
}

// Trace: times {5.2, 4.8, 6.1, 0} with reached {true, false, true} give N = 3, Longest 6.1 at
// index 2, Shortest 5.2 at index 0 (4.8 is skipped as not reached) and Top 7.625.
OptimisationGraph MakeOptimisationGraph(const QList<float> &times, float firstHour, const QList<bool> &reached)
{
    OptimisationGraph g;
    g.Candidates = int(std::max<qsizetype>(0, times.size() - 1));
    const int n = g.Candidates;
    g.Longest = -9999;
    // The longest search also sees the trailing 0, so when every passage is 0 the longest is 0 at
    // index 0.
    for (int k = 0; k <= n && k < times.size(); ++k) {
        if (times[k] > g.Longest) {
            g.Longest = times[k];
            g.LongestIndex = k;
        }
    }
    g.Shortest = 9999;
    for (int k = 0; k < n; ++k) {
        // A candidate with no reached flag in the list counts as reached.
        const bool made = k >= reached.size() || reached[k];
        if (made && times[k] < g.Shortest) {
            g.Shortest = times[k];
            g.ShortestIndex = k;
        }
    }
    // When no candidate reached its destination, the shortest shows 0 and its index stays -1.
    if (g.ShortestIndex < 0)
        g.Shortest = 0;
    // A run without any passage (a route without legs) still gets an axis to draw on.
    g.Top = g.Longest > 0 ? Single(1.25 * g.Longest) : 1.0f;

    // Keeps a label's start within the left three quarters of the width and off exactly 0. With N
    // = 3, an index of 2 stays 2 (it is below 2.25), and 0 becomes 0.01.
    const auto clampLabel = [n](float index) {
        const float w = float(std::abs(n));
        if (index > 0.75f * w)
            index = 0.75f * w;
        if (index == 0)
            index = 0.01f;
        return index;
    };
    g.LongestLabelX = clampLabel(float(g.LongestIndex));
    g.ShortestLabelX = clampLabel(float(std::max(0, g.ShortestIndex)));

    const auto label = [firstHour](int k) {
        return HourLabel{float(k), FormatWhole(std::lround(firstHour) + k, 2) + QStringLiteral(":00")};
    };
    // Nine or more candidates get a label every third hour up to N - 1, so the full day labels 0,
    // 3, ..., 21. Fewer candidates get one label per hour from 0 to N. With firstHour 6, k = 3
    // reads "09:00".
    if (n >= 9) {
        for (int k = 0; k <= n - 1; k += 3)
            g.Labels << label(k);
    } else {
        for (int k = 0; k <= n; ++k)
            g.Labels << label(k);
    }
    return g;
}

int PickedDepartureHour(float firstHour, int candidates, double x)
{
    // Floor picks the bar under the pointer, and clamping to N - 1 gives the right edge at x = N
    // to the last candidate. With firstHour 6 and N = 8, x = 8.0 gives k = 7 and hour 13; the hour
    // is then held to 0 to 23.
    const int k = std::clamp(int(std::floor(x)), 0, std::max(candidates - 1, 0));
    return std::clamp(int(std::lround(firstHour)) + k, 0, 23);
}

QString PointerReadout(const QList<float> &times, float firstHour, double x)
{
    const int k = int(std::floor(x));
    // A pointer left of the first bar, or beyond the list, reads a passage of 0; the hour in the
    // text is not clamped.
    const float passage = k >= 0 && k < times.size() ? times[k] : 0.0f;
    return QStringLiteral("Time taken ") + DurationToText(passage) + QStringLiteral(" departing at ")
           + FormatWhole(k + std::lround(firstHour), 2) + QStringLiteral(":00");
}

} // namespace velmora
