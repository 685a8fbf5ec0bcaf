// Figures for the passage calculations the user waits on (release build, run by hand): the route
// calculation of a 20-leg passage through the sample area's diamonds at the five-minute
// interval, and the departure search over the "Full 24 hours" slot (24 candidates) on the same
// route. Budgets: 50 ms and 300 ms on one thread.

#include "PassageFixtures.h"
#include "passage/DepartureOptimisation.h"
#include "passage/RouteCalculation.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cmath>

namespace velmora {
namespace {

// The sample area's reference ports and diamonds, a day near springs, and a 21-point route that
// zigzags east along the Solent and back, legs of 1 to 3 nm.
void SampleRoute(test::PassageWorld &world)
{
    test::StreamWorld &streams = world.streams;
    QFile::remove(streams.dir.filePath(QStringLiteral("Refports.hc")));
    QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/Refports.hc"), streams.dir.filePath(QStringLiteral("Refports.hc")));
    QFile file(QStringLiteral(VELMORA_SAMPLE_DIR "/TS/Sample Chart.l25"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QList<Diamond> diamonds;
    for (qsizetype k = 0; k + Diamond::RecordSize <= bytes.size(); k += Diamond::RecordSize)
        diamonds.append(Diamond::FromBytes(QByteArrayView(bytes).sliced(k, Diamond::RecordSize)));
    streams.SetDiamonds(diamonds);
    world.state().SelectedDayOfYear = 180;
    QList<test::RoutePoint> points;
    for (int i = 0; i <= 20; ++i) {
        const int along = i <= 10 ? i : 20 - i;
        const float lat = 50.755f + (i % 2 == 0 ? 0.0f : 0.02f) - (i > 10 ? 0.01f : 0.0f);
        points.append({lat, -1.45f + 0.035f * along});
    }
    world.SetRoute(points, 6);
}

void BM_RouteCalculationOfTwentyLegs(benchmark::State &bench)
{
    test::PassageWorld world;
    SampleRoute(world);
    const QList<RouteLeg> route = world.legs;
    for (auto _ : bench) {
        world.legs = route;
        world.history = {QString()};
        benchmark::DoNotOptimize(CalculateRoute(world.records, world.real, {QStringLiteral("10:00"), false, {}, {}}));
    }
}
BENCHMARK(BM_RouteCalculationOfTwentyLegs)->Unit(benchmark::kMillisecond);

void BM_DepartureSearchOverAFullDay(benchmark::State &bench)
{
    test::PassageWorld world;
    SampleRoute(world);
    for (auto _ : bench) {
        world.history = {QString()};
        benchmark::DoNotOptimize(RunDepartureOptimisation(world.records, world.real, 4));
    }
}
BENCHMARK(BM_DepartureSearchOverAFullDay)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora

BENCHMARK_MAIN();
