// Figures for the tide computations: one port-day of the tide window and the reference-port
// curves of a whole sea area.

#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "tides/RefPortCurves.h"
#include "tides/TideHtPrediction.h"

#include "TideFixtures.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velmora {
namespace {

void BM_PredictDayHeightsAndTurningPoints(benchmark::State &bench)
{
    const HarmonicConstantsRecord port = test::PortsmouthRecord();
    TidePredictionTables tables;
    int16_t day = 1;
    for (auto _ : bench) {
        PredictDayHeights(port, 2024, 6, day, false, tables);
        int16_t points = 0;
        float range = 0;
        benchmark::DoNotOptimize(FindTurningPoints(points, tables, range));
        day = int16_t(day % 365 + 1);
    }
}
BENCHMARK(BM_PredictDayHeightsAndTurningPoints)->Unit(benchmark::kMicrosecond);

// Every reference port of a sea area; the argument is the number of ports.
void BM_InitialiseTides(benchmark::State &bench)
{
    const int ports = int(bench.range(0));
    QTemporaryDir dir;
    QList<HarmonicConstantsRecord> records;
    QList<int16_t> refPortList{0};
    for (int p = 1; p <= ports; ++p) {
        HarmonicConstantsRecord r = test::PortsmouthRecord();
        r.M2g += float(p);
        r.F4 = 0.1f;
        r.F6 = 0.02f;
        records.append(r);
        refPortList.append(int16_t(p));
    }
    test::WriteHarmonicFile(RefPortsFilePath(dir.path()), records);
    ProgramState state;
    ConfigurationRecord config;
    RefPortTables tables;
    for (auto _ : bench) {
        InitialiseTides(dir.path(), refPortList, 180, 2024, state, config, tables);
        benchmark::DoNotOptimize(tables.RefPortCurve.data());
    }
}
BENCHMARK(BM_InitialiseTides)->Arg(10)->Arg(41)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora


