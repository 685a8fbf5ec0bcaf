#pragma once
// The chart's overlays: route, cursor, waypoints, ports, own boat, wrecks, boundaries, wind and
// the construction vectors, installed into the chart engine's repaint pass in its order.

namespace velmora {

class ChartEngine;

// Fills engine.Painters() with the overlay painters.
void InstallOverlayPainters(ChartEngine &engine);

} // namespace velmora
