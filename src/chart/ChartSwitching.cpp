/*
 * Finds the catalogue charts that strictly contain a point, then picks one of them by rank for
 * each switch. The extent helpers turn a displayed image area into degrees and cut it to another
 * chart's calibrated edges, so that a switch can carry the stretch of sea on show across.
 */
#include "chart/ChartSwitching.h"

#include <algorithm>

namespace velmora {

QList<int> ChartCandidates(const QList<ChartRecord> &catalogue, float lat, float lon)
{
    QList<int> candidates;
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const ChartRecord &c = catalogue[i];
        if (c.LowerLat < lat && lat < c.UpperLat && c.LeftLon < lon && lon < c.rightLon)
            candidates.append(int(i));
    }
    return candidates;
}

namespace {

// The first candidate of the highest rank above 0 among those the filter keeps.
template <typename Keep>
int HighestRank(const QList<ChartRecord> &catalogue, const QList<int> &candidates, Keep keep)
{
    // Starting best at 0 leaves out ranks of 0 and below, and the strict > keeps the first of
    // equal ranks, so ranks 3, 5, 5 choose the first 5.
    int16_t best = 0;
    int chosen = -1;
    for (int index : candidates) {
        const int16_t rank = catalogue[index].rank;
        if (keep(rank) && rank > best) {
            best = rank;
            chosen = index;
        }
    }
    return chosen;
}

} // namespace

int ChooseZoomToChart(const QList<ChartRecord> &catalogue, float lat, float lon)
{
    return HighestRank(catalogue, ChartCandidates(catalogue, lat, lon), [](int16_t) { return true; });
}

int ChooseNextScaleChart(const QList<ChartRecord> &catalogue, float lat, float lon, int16_t currentRank)
{
    QList<int> candidates = ChartCandidates(catalogue, lat, lon);
    // A stable sort keeps equal ranks in catalogue order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](int a, int b) { return catalogue[a].rank < catalogue[b].rank; });
    // After the sort, the first rank above currentRank is the lowest such rank; ranks 2, 4, 7 with
    // a current rank of 3 give the 4.
    for (int index : candidates) {
        if (catalogue[index].rank > currentRank)
            return index;
    }
    return -1;
}

int ChoosePreviousChart(const QList<ChartRecord> &catalogue, float lat, float lon, int16_t currentRank)
{
    return HighestRank(catalogue, ChartCandidates(catalogue, lat, lon),
                       [currentRank](int16_t rank) { return 0 < rank && rank < currentRank; });
}

ViewBounds BoundsOfArea(const ChartRecord &chart, int32_t left, int32_t top, int32_t width, int32_t height)
{
    ViewBounds b;
    b.leftLon = XToLon(chart, left);
    b.rightLon = XToLon(chart, left + width);
    b.upperLat = YToLat(chart, top);
    b.lowerLat = YToLat(chart, top + height);
    return b;
}

ViewBounds ClampToChart(const ViewBounds &bounds, const ChartRecord &chart)
{
    ViewBounds b = bounds;
    // Each edge is cut on its own side only, so an extent already inside the chart comes back
    // unchanged.
    if (b.leftLon < chart.LeftLon)
        b.leftLon = chart.LeftLon;
    if (b.rightLon > chart.rightLon)
        b.rightLon = chart.rightLon;
    if (b.upperLat > chart.UpperLat)
        b.upperLat = chart.UpperLat;
    if (b.lowerLat < chart.LowerLat)
        b.lowerLat = chart.LowerLat;
    return b;
}

} // namespace velmora
