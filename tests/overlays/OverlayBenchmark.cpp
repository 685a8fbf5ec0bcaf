// One full repaint of the chart view with the overlays installed, over the scene of
// OverlayScene.h; each figure at once with the paint caches on and off, so the two paths are
// measured in the same run under the same load.

#include "BenchmarkMain.h"
#include "OverlayScene.h"
#include "ais/AisLayer.h"
#include "ais/AisTargetTable.h"
#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/PaintCaches.h"
#include "chart/SymbolCache.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "streams/StreamPainters.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace velmora {
namespace {

using Scene = test::OverlayScene;

Scene &TheScene()
{
    return test::BenchmarkScene<Scene>();
}

// The stream layer alone with its display pass, at 100 %.
void BM_StreamLayer(benchmark::State &state)
{
    Scene &scene = TheScene();
    scene.show(1.0);
    scene.repaint(); // the pass sets the visible area
    for (auto _ : state) {
        QPainter dc(&scene.target);
        ChartPaintContext context{dc, *scene.view, *scene.engine, 1280, 1024, scene.view->DisplayedArea(), 3};
        DrawStreams(context);
    }
}
BENCHMARK(BM_StreamLayer)->Unit(benchmark::kMillisecond);

// range(0): zoom in percent; range(1): 1 with the paint caches, 0 the straightforward way. The
// caches are filled by the first repaint, as the first frame at a zoom fills them.
void BM_FullRepaintWithOverlays(benchmark::State &state)
{
    Scene &scene = TheScene();
    SetPaintCachesOn(state.range(1) != 0);
    scene.show(state.range(0) / 100.0);
    scene.repaint();
    for (auto _ : state) {
        scene.repaint();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    SetPaintCachesOn(true);
}
BENCHMARK(BM_FullRepaintWithOverlays)->ArgsProduct({{50, 100}, {1, 0}})->Unit(benchmark::kMillisecond);

// The first repaint of the scene at 100 % with every stamp drawn afresh: what a zoom change or
// a newly loaded set of wrecks costs before the stamps are made.
void BM_RepaintWithFreshStamps(benchmark::State &state)
{
    Scene &scene = TheScene();
    scene.show(1.0);
    for (auto _ : state) {
        ClearStamps();
        scene.repaint();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}
BENCHMARK(BM_RepaintWithFreshStamps)->Unit(benchmark::kMillisecond);

// The first repaint at each new zoom, as the mouse wheel steps through them (half a percent
// apart, none seen before in the run, repetitions included): the symbols are stamped anew for their new size, the labels keep
// theirs. range(0): 1 with the paint caches, 0 the straightforward way. Real time.
void BM_RepaintAfterZoomChange(benchmark::State &state)
{
    Scene &scene = TheScene();
    SetPaintCachesOn(state.range(0) != 0);
    scene.show(1.0);
    scene.repaint();
    static int step = 0;
    for (auto _ : state) {
        scene.show(0.995 - 0.005 * (step++ % 160));
        scene.repaint();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    SetPaintCachesOn(true);
}
BENCHMARK(BM_RepaintAfterZoomChange)->Arg(1)->Arg(0)->Iterations(25)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same at 100 % with one layer switched off, for where the time goes. range(0): 0 wrecks
// and obstructions, 1 waypoints, 2 wind (grid and route), 3 route, 4 AIS targets, 5 tidal streams.
void BM_RepaintWithoutLayer(benchmark::State &state)
{
    Scene &scene = TheScene();
    scene.show(1.0);
    ConfigurationRecord &c = Configuration();
    const ConfigurationRecord saved = c;
    QList<RouteLeg> route;
    switch (state.range(0)) {
    case 0:
        c.ShowWrecks = 0;
        c.ShowObstructions = 0;
        break;
    case 1:
        c.ShowWaypoints = 0;
        break;
    case 2:
        c.ShowWindGrid = 0;
        c.ShowWindOnRoute = 0;
        break;
    case 4:
        State().AISInputOn = 0;
        break;
    case 5:
        c.ShowTidalStreams = 0;
        break;
    default:
        route = RouteLegs();
        ClearRoute(RouteLegs());
        break;
    }
    scene.repaint();
    for (auto _ : state) {
        scene.repaint();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    c = saved;
    State().AISInputOn = -1;
    if (!route.isEmpty())
        RouteLegs() = route;
}
BENCHMARK(BM_RepaintWithoutLayer)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The AIS layer alone, drawn as the pass draws it over the same view: what it adds to a repaint.
// range(0): 0 everything, then without 1 the tracks, 2 the label lines, 3 the vessel symbols, 4 the aids.
void BM_AisLayerAlone(benchmark::State &state)
{
    Scene &scene = TheScene();
    scene.show(1.0);
    scene.repaint();
    AISTargetTable saved = AISTargets();
    for (qsizetype i = 1; i < AISTargets().size(); ++i) {
        AISTargetRecord &t = AISTargets()[i];
        switch (state.range(0)) {
        case 1:
            t.ShowHistory = t.ShowPredicted = 0;
            break;
        case 2:
            t.ShowDetails = 0;
            break;
        case 3:
            if (t.MsgType != 21)
                t.MsgType = 99; // a type that has no symbol
            break;
        case 4:
            if (t.MsgType == 21)
                t.MsgType = 99;
            break;
        default:
            break;
        }
    }
    QPainter dc(&scene.target);
    ChartPaintContext context{dc, *scene.view, *scene.engine, 1280, 1024, scene.view->DisplayedArea(), 0};
    for (auto _ : state) {
        DrawAISTargets(context);
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    AISTargets() = saved;
}
BENCHMARK(BM_AisLayerAlone)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora

int main(int argc, char **argv)
{
    return velmora::test::RunWidgetBenchmarks<velmora::Scene>(argc, argv);
}
