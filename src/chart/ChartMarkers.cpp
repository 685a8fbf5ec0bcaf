/*
 * Keeps the stream sample positions in one static list, and gives the ring radius and the margin
 * test that the ring painters apply to each mark.
 */
#include "chart/ChartMarkers.h"

#include "platform/Numeric.h"

namespace velmora {

QList<GeoPoint> &StreamSamplePoints()
{
    static QList<GeoPoint> points;
    return points;
}

int32_t MarkerRadius(int32_t viewerWidthPx, int k, int32_t displayedWidth, int32_t imageWidth)
{
    if (displayedWidth == 0 || imageWidth == 0)
        throw OverflowError("no chart image to size the marks on");
    const int32_t r0 = ToInt32(double(viewerWidthPx) * k / 1000.0);
    // For example, a viewer width of 1000 with k 6 gives r0 6; showing 500 of 2000 image pixels
    // gives 6 / 0.25 = 24.
    return ToInt32(r0 / (double(displayedWidth) / double(imageWidth)));
}

bool WithinMarkerMargins(const ChartRecord &chart, float lat, float lon)
{
    return Single(chart.LeftLon - 0.5) < lon && lon < Single(chart.rightLon + 0.5) &&
           Single(chart.LowerLat - 0.25) < lat && lat < Single(chart.UpperLat + 0.25);
}

} // namespace velmora
