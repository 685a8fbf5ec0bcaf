#pragma once
// The chart the repaint benchmarks draw over: 8000 x 6000 pixels, 51 N to 49.5 N, 3 W to 0.

#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/MathsFunctions.h"

#include <QPoint>

namespace velmora::test {

inline constexpr int kBenchmarkChartWidth = 8000;
inline constexpr int kBenchmarkChartHeight = 6000;

inline ChartRecord BenchmarkChart()
{
    ChartRecord c;
    c.chartNumber = QStringLiteral("8000");
    c.rank = 20;
    c.UpperLat = 51.0f;
    c.LowerLat = 49.5f;
    c.LowerPixels = kBenchmarkChartHeight;
    c.LeftLon = -3.0f;
    c.rightLon = 0.0f;
    c.RightPixels = kBenchmarkChartWidth;
    DeriveChartValues(c);
    return c;
}

// Frames a 1280 x 1024 view at `zoom` on 50.25 N 1.5 W, in the middle of the benchmark chart.
inline void ShowBenchmarkArea(ChartView &view, double zoom)
{
    view.SetZoom(zoom);
    const QPoint middle(LonToX(-1.5f), LatToY(50.25f));
    view.ShowArea(middle.x() - int(640 / zoom), middle.y() - int(512 / zoom), int(1280 / zoom), int(1024 / zoom));
}

} // namespace velmora::test
