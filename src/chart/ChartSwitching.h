#pragma once
// Which chart a switch goes to. The three switches choose among the catalogue charts that
// contain the marked point, by rank (a higher rank is a more detailed chart); among equal ranks
// the first in catalogue order wins.

#include "chart/GeoTiffChartDeclares.h"

#include <QList>

namespace velmora {

// Catalogue indexes of the charts whose calibrated area contains the point strictly inside
// (a point on a calibration line does not count), in catalogue order.
QList<int> ChartCandidates(const QList<ChartRecord> &catalogue, float lat, float lon);

// The candidate of the highest rank above 0; -1 when there is none.
int ChooseZoomToChart(const QList<ChartRecord> &catalogue, float lat, float lon);
// The candidate of the lowest rank above `currentRank`; -1 when there is none.
int ChooseNextScaleChart(const QList<ChartRecord> &catalogue, float lat, float lon, int16_t currentRank);
// The candidate of the highest rank between 0 and `currentRank` (both excluded); -1 when none.
int ChoosePreviousChart(const QList<ChartRecord> &catalogue, float lat, float lon, int16_t currentRank);

// The geographic extent of a view, degrees.
struct ViewBounds {
    float leftLon = 0;
    float rightLon = 0;
    float upperLat = 0;
    float lowerLat = 0;
    friend bool operator==(const ViewBounds &, const ViewBounds &) = default;
};

// The extent of the image area (left, top, width, height in image pixels) on a chart.
ViewBounds BoundsOfArea(const ChartRecord &chart, int32_t left, int32_t top, int32_t width, int32_t height);
// The extent cut to the chart's calibrated area.
ViewBounds ClampToChart(const ViewBounds &bounds, const ChartRecord &chart);

} // namespace velmora
