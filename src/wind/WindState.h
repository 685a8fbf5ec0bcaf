#pragma once
// The entered true wind and the wind at each route point, shared by the wind windows, the
// polar lookups and the route calculation.

#include <array>

namespace velmora {

struct WindState {
    float TrueWindSpeed = 0;     // knots
    float TrueWindDirection = 0; // degrees true
    // LegWinds[component][point]: component 1 is the wind speed in knots, component 2 the
    // direction in degrees, for route points 1 to 100; component 0 and point 0 are unused.
    std::array<std::array<float, 101>, 3> LegWinds{};
};

// The one program-wide wind state.
WindState &Wind();

} // namespace velmora
