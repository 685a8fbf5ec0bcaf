#pragma once
// The chart window's own variables that other subsystems read and write: route laying, the
// parked prediction time and a few hand-overs to other windows. Everything else the window
// shares lives in ProgramState (flags, marked point, dividers, prediction time), in the route
// model (RouteLegs, SingleLeg as the working leg, CogTrack) and in WindState (the wind at each
// laid point). Like ProgramState it is one plain record for the whole run, all zero at start.

#include <QString>
#include <array>
#include <cstdint>

namespace velmora {

// A parked copy of the prediction time, put back when an animation or a tide step ends.
struct SavedPredictionTime {
    int16_t DayOfYear = 0;
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    float TimeOfDay = 0;     // decimal hours
    int16_t UserSetTime = 0; // the user-set flag in force when the time was parked
    int16_t TimeSaved = 0;   // set once a step has parked the time; further steps keep the copy

    friend bool operator==(const SavedPredictionTime &, const SavedPredictionTime &) = default;
};

// What a left click on the chart does.
enum ChartMouseMode : int16_t {
    MouseModeStarting = 1,     // only during start-up
    MouseModeWaypointEntry = 2,
    MouseModeRouteCreation = 3,
    MouseModeRoutePointMarked = 7,
};

struct ChartWindowState {
    // Points laid on the chart: point k in entry k, entry 0 unused, so at most 100 points.
    static constexpr int kMaxLaidPoints = 100;

    int16_t MouseMode = 0;
    int16_t RoutePointCount = 0;
    std::array<float, kMaxLaidPoints + 1> RoutePointLat{};
    std::array<float, kMaxLaidPoints + 1> RoutePointLon{};
    std::array<QString, kMaxLaidPoints + 1> RoutePointName; // only ever emptied
    int16_t RouteSize = 0;   // points of the route in RouteLegs, as the route windows use it
    float RouteDistance = 0; // nautical miles

    SavedPredictionTime SavedTime;
    QString SelectedTimeText; // the time text last confirmed in the date entry, as typed

    int16_t SelectedAisTarget = 0; // the AIS target whose details window the chart opens
    int16_t TideWindowYear = 0;    // the year the tide window's month functions use

    // The last good wind of the GRIB wind file for a route point, the fallback for points the
    // file does not cover, and whether the coverage warning has been shown for this route.
    float LastWindSpeed = 0;
    float LastWindDirection = 0;
    int16_t GribGapWarned = 0;

    // The harmonic stream grid is loaded, recomputed and drawn only while this is -1; the load
    // step sets it to 0 and nothing in the program sets it on.
    int16_t HarmonicGridOn = 0;
};

// The one record of the run.
ChartWindowState &ChartWindow();

} // namespace velmora
