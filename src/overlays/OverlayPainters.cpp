#include "overlays/OverlayPainters.h"

#include "chart/ChartEngine.h"
#include "overlays/Overlays.h"
#include "records/ProgramState.h"

#include <QPainter>

namespace velmora {

namespace {

// A painter that fails leaves the rest of its layer undrawn but never ends the repaint: the
// later layers (the own boat, the dividers) matter more than one broken layer.
template <typename... Args>
auto Layer(void (*painter)(ChartPaintContext &, Args...))
{
    return [painter](ChartPaintContext &context, Args... args) {
        try {
            painter(context, args...);
        } catch (const std::exception &) {
        }
    };
}

} // namespace

void InstallOverlayPainters(ChartEngine &engine)
{
    ChartPainters &p = engine.Painters();
    p.DrawRoute = Layer(&DrawRoute);
    p.DrawRouteConnections = Layer(&DrawRouteConnections);
    p.DrawCursor = Layer(&DrawCursor);
    p.DrawWaypointShapes = Layer(&DrawWaypointShapes);
    p.DrawPorts = Layer(&DrawPorts);
    p.DrawCOG = Layer(&DrawCOG);
    p.DrawInBoat = [](ChartPaintContext &context, float lat, float lon, float course) {
        // The pass always hands over the fix's course, which a full turn brings back below 360.
        float heading = course;
        try {
            DrawInBoat(context, lat, lon, heading);
        } catch (const std::exception &) {
        }
        if (heading != course && State().GPSCourse == course)
            State().GPSCourse = heading;
    };
    p.DrawRangeRings = Layer(&DrawRangeCircles);
    p.DrawUserSites = Layer(&DrawUserSites);
    p.DrawWrecks = Layer(&DrawWrecks);
    p.DrawObstructions = Layer(&DrawObstructions);
    p.DrawChartBoundaries = Layer(&DrawChartBoundaries);
    p.DrawManualWindGrid = Layer(&DrawManualWindGrid);
    p.DrawGribWindGrid = Layer(&DrawGribWindGrid);
    p.DrawConstructionVectors = Layer(&DrawConstructionVectors);
    p.DrawCircle = Layer(&DrawCircle);
    p.DrawDividers = Layer(&DrawDividers);
    // DrawInHazards stays out of the pass: no command of the program hands an area to the chart
    // yet, and where it would stand in the order is still to be decided.
}

} // namespace velmora
