/*
 * Builds PassageStreams sets whose functions each fetch their StreamRecords from a source at call
 * time and run the matching stream routine on them. StreamsOn binds to records that the caller
 * holds, and ProgramPassageStreams binds to the program's records through ProgramStreamRecords.
 * CaptionPortTime packs the selected day, year and time of day, with the given time in use.
 */
#include "passage/PassageStreams.h"

#include "records/ChartWindowHooks.h"
#include "tides/RefPortCurves.h"

namespace velmora {

namespace {

// The same functions over records made afresh by `records()` at every call, so that the
// program's binding always works on the records as they stand.
template <typename Records>
PassageStreams Bind(Records records)
{
    PassageStreams s;
    s.Leg = [records](float startLat, float startLon, float destLat, float destLon, float speed, float hours,
                      int16_t day, int16_t year) {
        StreamRecords r = records();
        PassageLeg leg;
        leg.Result = CalcLegStreams(r, startLat, startLon, destLat, destLon, speed, hours, day, year);
        // A zero-length leg counts as reached; otherwise the leg's LegAchieved, read after
        // CalcLegStreams has run, must be -1.
        leg.Reached = leg.Result.ZeroLeg || r.CurrentLeg.LegAchieved == -1;
        leg.Points = r.Work.LegCogPoints;
        return leg;
    };
    s.CogSteps = [records](RouteLeg &leg, float hours, int16_t day, int16_t year, float duration,
                           float course) -> std::optional<QList<CogPoint>> {
        StreamRecords r = records();
        // The closest approach is passed in starting at 9999.
        float closest = 9999;
        DriftResult result;
        if (!StreamsAtPositionForCOG(r, leg, hours, day, year, duration, course, closest, result))
            return std::nullopt;
        return r.Work.LegCogPoints;
    };
    s.StreamAt = [records](float lat, float lon, float hours, int16_t day, int16_t year) {
        StreamRecords r = records();
        return CalculateTidalStreams(r, lat, lon, hours, day, year);
    };
    s.RefPorts = [records](std::optional<PortTime> bringTo) {
        StreamRecords r = records();
        if (bringTo) {
            InitialiseTides(r.ProgramFolder, r.RefPortList, bringTo->Day, bringTo->Year, r.State, r.Config, r.Tides);
            UpdateRefPortStates(bringTo->UseGivenTime, bringTo->Hours, PresentTime().time(), r.Tides, r.PortStates);
        }
        QList<PortTides> ports;
        // Element 0 of PortStates and turning point 0 are both skipped. The count is clamped to 0
        // through kMaxTurningPoints, so a negative count gives no tide points.
        for (qsizetype i = 1; i < r.PortStates.size(); ++i) {
            const RefPortStateRecord &state = r.PortStates[i];
            PortTides port{state.PortName, {}};
            const int count = std::clamp<int>(state.TurningPointCount, 0, RefPortStateRecord::kMaxTurningPoints);
            for (int k = 1; k <= count; ++k)
                port.TidePoints.append(state.TurningPoints[size_t(k)]);
            ports.append(port);
        }
        return ports;
    };
    return s;
}

} // namespace

PortTime CaptionPortTime(const ProgramState &state)
{
    return {state.SelectedDayOfYear, state.SelectedYear, true, state.SelectedTimeOfDay};
}

PassageStreams StreamsOn(StreamRecords &records)
{
    // The source lambda holds `records` by reference, so those records must outlive the returned
    // functions.
    return Bind([&records] { return records; });
}

PassageStreams ProgramPassageStreams()
{
    return Bind([] { return ProgramStreamRecords(); });
}

} // namespace velmora
