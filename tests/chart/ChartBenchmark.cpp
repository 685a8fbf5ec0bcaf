// One full repaint of the chart view: a 1280 x 1024 view over an 8000 x 6000 chart, with the
// marks the chart engine draws itself (sample and waypoint rings with labels, highlight and AIS
// rings, the recorded track with comments, the dividers' reference) and the stored view.
// The overlays of other subsystems join through their painters when they exist.

#include "BenchmarkChart.h"
#include "BenchmarkMain.h"
#include "chart/ChartEngine.h"
#include "chart/ChartMarkers.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/MathsFunctions.h"
#include "chart/PaintCaches.h"
#include "platform/Numeric.h"
#include "platform/SettingsStore.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <memory>

namespace velmora {
namespace {

constexpr int kChartWidth = test::kBenchmarkChartWidth;
constexpr int kChartHeight = test::kBenchmarkChartHeight;
using test::BenchmarkChart;

QImage ChartImage()
{
    // Soundings-like texture and grid lines, so nothing about the picture is uniform.
    QImage image(kChartWidth, kChartHeight, QImage::Format_RGB32);
    for (int y = 0; y < kChartHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kChartWidth; ++x) {
            const bool grid = x % 400 == 0 || y % 400 == 0;
            line[x] = grid ? qRgb(90, 90, 90) : qRgb(200 + (x * 7 + y * 3) % 40, 220 + (x ^ y) % 30, 240);
        }
    }
    return image;
}

struct Scene {
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<ChartView> view;
    std::unique_ptr<ChartEngine> engine;
    QList<GeoPoint> track;
    QImage target{1280, 1024, QImage::Format_RGB32};

    Scene()
    {
        store = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        SettingsStore::SetCurrent(store.get());
        CurrentChart() = BenchmarkChart();
        PixelsPerDegreeLon() = PixelsPerDegreeLonOf(CurrentChart());

        view = std::make_unique<ChartView>();
        view->resize(1280, 1024);
        view->SetImage(ChartImage());
        view->show();
        engine = std::make_unique<ChartEngine>(view.get(), nullptr);
        engine->ViewAreaRestored = -1;

        ConfigurationRecord &c = Configuration();
        c.MouseAttached = -1;
        c.ShowWaypoints = 1.0f;
        c.WaypointAsIcon = 0;
        c.WaypointLineWidth = 2;
        c.WaypointColour = 0x0000FF;
        c.WaypointTextColour = 0;
        c.WaypointTextSize = 14;
        c.TrackColour = 0xFF0000;
        c.AnimationFontSize = 14;
        c.LabelTextColour = 0;
        ProgramState &s = State();
        s.RepaintEnabled = -1;
        s.HighlightOn = -1;
        s.HighlightLat = 50.25f;
        s.HighlightLon = -1.5f;
        s.AISMarkOn = -1;
        s.AISMarkLat = 50.26f;
        s.AISMarkLon = -1.48f;
        s.TrackPlotOn = -1;
        s.DividersOn = -1;
        s.DividerRefLat = 50.24f;
        s.DividerRefLon = -1.52f;

        // Samples, waypoints and a track spread over the middle of the chart.
        StreamSamplePoints() = {{0, 0}};
        for (int i = 0; i < 40; ++i)
            StreamSamplePoints().append({50.1f + 0.008f * i, -1.7f + 0.01f * i});
        GpxSet &set = ChartGpxSet();
        set.waypoints.clear();
        for (int i = 0; i < 100; ++i)
            set.waypoints.append({50.05f + 0.004f * i, -1.9f + 0.008f * (i % 50), QStringLiteral("WPT%1").arg(i),
                                  i % 3 ? QStringLiteral("Buoy %1").arg(i) : QString(), QString()});
        set.waypoints.append(GpxWaypoint{});
        track = {{}};
        for (int i = 1; i <= 2000; ++i)
            track.append({50.0f + 0.0002f * i, -2.0f + 0.0004f * i});
        ChartPainters &p = engine->Painters();
        p.GpsTrackUpperBound = [this] { return int(track.size()) - 1; };
        p.GpsTrackPoint = [this](int i) { return track[i]; };
        p.TrackCommentsUpperBound = [] { return 10; };
        p.TrackComment = [](int i) {
            return TrackCommentMark{50.2f + 0.01f * i, -1.6f + 0.01f * i,
                                    {QStringLiteral("Comment %1").arg(i), QStringLiteral("wind SW 4"), QString(),
                                     QString(), QString()}};
        };
    }

    ~Scene()
    {
        engine.reset();
        view.reset();
        SettingsStore::SetCurrent(nullptr);
    }

    void show(double zoom) { test::ShowBenchmarkArea(*view, zoom); }

    void repaint() { view->viewport()->render(&target); }
};

Scene &TheScene()
{
    return test::BenchmarkScene<Scene>();
}

// range(0): zoom in percent.
void BM_FullRepaint(benchmark::State &state)
{
    Scene &scene = TheScene();
    scene.show(state.range(0) / 100.0);
    scene.repaint(); // the scaled chart is made once per zoom
    for (auto _ : state) {
        scene.repaint();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}
BENCHMARK(BM_FullRepaint)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The chart image alone, without the pass.
void BM_ChartOnly(benchmark::State &state)
{
    Scene &scene = TheScene();
    scene.show(state.range(0) / 100.0);
    const QRect all(QPoint(0, 0), scene.target.size());
    {
        QPainter painter(&scene.target);
        scene.view->PaintChart(painter, all);
    }
    for (auto _ : state) {
        QPainter painter(&scene.target);
        scene.view->PaintChart(painter, all);
    }
}
BENCHMARK(BM_ChartOnly)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The first repaint after a zoom change, which scales the chart for the new zoom: the part in
// view tile by tile (range(0) 1) or the whole chart the straightforward way (0). Real time, as
// the scaling runs on several threads.
void BM_RepaintAfterZoomChange(benchmark::State &state)
{
    Scene &scene = TheScene();
    SetPaintCachesOn(state.range(0) != 0);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        scene.show(flip ? 0.5 : 0.49);
        scene.repaint();
    }
    SetPaintCachesOn(true);
}
BENCHMARK(BM_RepaintAfterZoomChange)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Panning at 50 %: one frame per iteration, each 100 pixels on from the last, row after row
// (100 pixels apart, turning at the ends) over the whole chart, starting just after a zoom
// change, from the first screen drawn, so that every other tile comes into view unscaled as it
// would. The slowest frame is what a skipper sees stutter. range(0): 1 paint caches on, 0 off.
void BM_Pan(benchmark::State &state)
{
    Scene &scene = TheScene();
    SetPaintCachesOn(state.range(0) != 0);
    scene.show(0.49);
    scene.repaint();
    scene.view->SetZoom(0.5);
    QList<QPoint> steps;
    const int maxX = scene.view->MaxScrollX(), maxY = scene.view->MaxScrollY();
    for (int row = 0, y = 0; y <= maxY + 99; ++row, y += 100) {
        for (int i = 0, x = 0; x <= maxX + 99; ++i, x += 100)
            steps.append(QPoint(row % 2 ? maxX - std::min(x, maxX) : std::min(x, maxX), std::min(y, maxY)));
    }
    scene.view->SetScrollPosition(steps[0].x(), steps[0].y());
    scene.repaint();
    qsizetype next = 1;
    double slowest = 0;
    for (auto _ : state) {
        const QPoint at = steps[next];
        next = (next + 1) % steps.size();
        const auto started = std::chrono::steady_clock::now();
        scene.view->SetScrollPosition(at.x(), at.y());
        scene.repaint();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames_per_sweep"] = double(steps.size());
    SetPaintCachesOn(true);
}
BENCHMARK(BM_Pan)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

} // namespace
} // namespace velmora

int main(int argc, char **argv)
{
    return velmora::test::RunWidgetBenchmarks<velmora::Scene>(argc, argv);
}
