/*
 * Checks the chart-choosing, clamping and marker-sizing functions on catalogues built in memory,
 * with no view, file or settings involved. Each test passes a list of ChartRecord values, a point
 * and sometimes a current rank, and compares the returned catalogue index, bounds or radius with a
 * table of expected results. Most cases use the point 50.5N 1.5W, which lies inside every record
 * the Chart helper builds with its default bounds.
 */
#include "chart/ChartMarkers.h"
#include "chart/ChartSwitching.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Sets only the number, the rank and the four calibration bounds; the defaults cover 50N-51N and
// 2W-1W, so only records given other bounds can miss the test point.
ChartRecord Chart(const char *number, int16_t rank, float lower = 50, float upper = 51, float left = -2, float right = -1)
{
    ChartRecord c;
    c.chartNumber = QString::fromLatin1(number);
    c.rank = rank;
    c.LowerLat = lower;
    c.UpperLat = upper;
    c.LeftLon = left;
    c.rightLon = right;
    return c;
}

// The rank rules at a marked point, with the cases the switches are known by.
TEST(ChartSwitching, RankRules)
{
    struct Case {
        const char *what;
        QList<ChartRecord> catalogue;
        int16_t currentRank;
        // Each index counts from 0 in that case's catalogue.
        int zoomTo, next, previous; // chosen catalogue index, -1 none
    };
    // In "ranks 12, 5, 12 from rank 20", no rank lies above 20, so next is -1. Zoom-to and
    // previous both pick index 0, the first of the two rank-12 charts. Likewise, in the first case
    // the first rank-20 chart (index 1) wins.
    const QList<Case> cases{
        {"ranks 5, 20, 20 from rank 5",
         {Chart("a", 5), Chart("b", 20), Chart("c", 20)}, 5, 1, 1, -1},
        {"ranks 12, 5, 12 from rank 20", {Chart("a", 12), Chart("b", 5), Chart("c", 12)}, 20, 0, -1, 0},
        {"rank 0 and below are never the most detailed or the previous chart",
         {Chart("a", 0), Chart("b", -3)}, 5, -1, -1, -1},
        {"a rank-0 chart is the next one only from a negative rank", {Chart("a", 0), Chart("b", 7)}, -2, 1, 0, -1},
        {"next takes the lowest rank above, not the first", {Chart("a", 40), Chart("b", 30), Chart("c", 35)}, 20, 0, 1, -1},
        {"a chart elsewhere is no candidate",
         {Chart("far", 90, 10, 11, 5, 6), Chart("b", 30)}, 20, 1, 1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseZoomToChart(c.catalogue, 50.5f, -1.5f), c.zoomTo);
        EXPECT_EQ(ChooseNextScaleChart(c.catalogue, 50.5f, -1.5f, c.currentRank), c.next);
        EXPECT_EQ(ChoosePreviousChart(c.catalogue, 50.5f, -1.5f, c.currentRank), c.previous);
    }
}

// Chart bounds are exclusive: a point on any of the four calibrated edges yields no candidate.
TEST(ChartSwitching, PointOnACalibrationLineIsOutside)
{
    const QList<ChartRecord> catalogue{Chart("a", 10)};
    EXPECT_EQ(ChartCandidates(catalogue, 50.5f, -1.5f), QList<int>{0});
    for (auto [lat, lon] : {std::pair{51.0f, -1.5f}, {50.0f, -1.5f}, {50.5f, -2.0f}, {50.5f, -1.0f}})
        EXPECT_TRUE(ChartCandidates(catalogue, lat, lon).isEmpty()) << lat << ' ' << lon;
    // An unmarked point (0, 0) lies in no chart of these waters.
    EXPECT_EQ(ChooseZoomToChart(catalogue, 0, 0), -1);
}

TEST(ChartSwitching, ViewBoundsAreCutToTheNewChart)
{
    // Each edge beyond the chart is cut to the chart's edge: -3 becomes -2, 0.5 becomes -1, 52
    // becomes 51 and 49 becomes 50. Bounds already inside come back unchanged.
    const ViewBounds wide{-3.0f, 0.5f, 52.0f, 49.0f};
    EXPECT_EQ(ClampToChart(wide, Chart("a", 1)), (ViewBounds{-2.0f, -1.0f, 51.0f, 50.0f}));
    const ViewBounds inside{-1.8f, -1.2f, 50.9f, 50.1f};
    EXPECT_EQ(ClampToChart(inside, Chart("a", 1)), inside);
}

TEST(ChartMarkers, RingRadiusKeepsOneSizeOnTheChart)
{
    struct Case {
        int viewerWidth, k, displayed, image, radius;
    };
    // Showing a quarter of the image's width (750 of 3000) makes the radius four times larger, 6
    // becoming 24. Wider viewers raise it too.
    for (const Case &c : {Case{1000, 6, 3000, 3000, 6}, Case{1000, 3, 3000, 3000, 3}, Case{1000, 6, 750, 3000, 24},
                          Case{1000, 3, 750, 3000, 12}, Case{1250, 6, 3000, 3000, 8}, Case{1250, 3, 3000, 3000, 4},
                          Case{1500, 6, 3000, 3000, 9}, Case{1500, 3, 3000, 3000, 4}})
        EXPECT_EQ(MarkerRadius(c.viewerWidth, c.k, c.displayed, c.image), c.radius)
            << c.viewerWidth << ' ' << c.k << ' ' << c.displayed;
    // No image, nothing to size marks on.
    EXPECT_ANY_THROW(MarkerRadius(1000, 3, 0, 3000));
    // A zero displayed width or a zero image width must throw rather than divide.
    EXPECT_ANY_THROW(MarkerRadius(1000, 3, 3000, 0));
}

TEST(ChartMarkers, MarginAroundTheChart)
{
    const ChartRecord c = Chart("a", 1);
    EXPECT_TRUE(WithinMarkerMargins(c, 50.5f, -2.49f));
    // The west margin ends just short of half a degree beyond the edge. The north one, tested
    // next, ends just short of a quarter degree beyond 51N.
    EXPECT_FALSE(WithinMarkerMargins(c, 50.5f, -2.5f)); // exactly half a degree west
    EXPECT_TRUE(WithinMarkerMargins(c, 51.24f, -1.5f));
    EXPECT_FALSE(WithinMarkerMargins(c, 51.25f, -1.5f));
    EXPECT_FALSE(WithinMarkerMargins(c, 0, 0));
}

} // namespace
} // namespace velmora
