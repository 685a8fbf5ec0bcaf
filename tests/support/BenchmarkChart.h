#pragma once
// The chart the repaint benchmarks draw over: 8000 x 6000 pixels, 51 N to 49.5 N, 3 W to 0.

#include "chart/GeoTiffChartDeclares.h"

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

} // namespace velmora::test
