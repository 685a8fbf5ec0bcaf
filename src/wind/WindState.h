#pragma once
// The entered true wind and the wind at each route point, shared by the wind windows, the
// polar lookups and the route calculation, with the hand-over between the wind conditions window
// and the one-leg windows that open it; and the GRIB folder of this run that the settings could
// not keep.

#include <QString>
#include <array>
#include <cstdint>

namespace velmora {

// Who opened the wind conditions window, which hands its estimate back to that window.
enum WindCallerCode : int16_t {
    WindCallerNone = 0,
    WindCallerSingleLeg = 1,       // the single-leg set-up window, the course-over-ground and drift windows
    WindCallerCourseOverGround = 2, // kept for openers that name the course-over-ground window
    WindCallerRouteCalculation = 3,
};

struct WindState {
    float TrueWindSpeed = 0;     // knots
    float TrueWindDirection = 0; // degrees true
    // LegWinds[component][point]: component 1 is the wind speed in knots, component 2 the
    // direction in degrees, for route points 1 to 100; component 0 and point 0 are unused.
    std::array<std::array<float, 101>, 3> LegWinds{};

    // Set by the opener before it opens the wind conditions window; the wind menu leaves it.
    int16_t WindCaller = WindCallerNone;
    // The tack of the last estimate: 1 port, 2 starboard (0 before any estimate).
    int16_t TackSide = 0;
    // The boat speed (knots, as text) the wind conditions window handed back when it closed for
    // WindCaller 1 or 2; the opener reads it with TackSide and TrueWindDirection. Empty when the
    // window handed nothing back.
    QString HandedBackSpeedText;

    // The folder of the GRIB file chosen last when the settings could not keep it (a folder too
    // long for its field, a settings file that could not be written): the GRIB file dialog starts
    // there for the rest of the run. Empty once a folder has been stored.
    QString GribFolderThisRun;
};

// The one program-wide wind state.
WindState &Wind();

} // namespace velmora
