#pragma once
// What the ring markers of the chart view rest on: the positions sampled by the diamond
// information window, the ring size that stays one size on the chart at any zoom, and the
// margin around a chart inside which a marker is worth converting.

#include "chart/GeoTiffChartDeclares.h"
#include "core/Navigation.h"

#include <QList>
#include <cstdint>

namespace velmora {

// Positions whose stream the diamond information window wrote to its CSV file, from index 0.
// The main window's load makes it one entry (0, 0); each CSV write appends the marked point.
QList<GeoPoint> &StreamSamplePoints();

// R0 = viewerWidthPx * k / 1000 rounded, then R0 / (displayedWidth / imageWidth) rounded, both
// halves to even: k/1000 of the image width, in screen pixels at the current zoom.
// OverflowError when the displayed or the image width is 0 (no image).
int32_t MarkerRadius(int32_t viewerWidthPx, int k, int32_t displayedWidth, int32_t imageWidth);

// Strictly within half a degree of longitude and a quarter of a degree of latitude around the
// chart's calibrated edges.
bool WithinMarkerMargins(const ChartRecord &chart, float lat, float lon);

} // namespace velmora
