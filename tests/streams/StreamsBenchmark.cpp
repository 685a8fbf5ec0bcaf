// Figures for the stream computations the user waits on: the streams of a sea area's 700
// diamonds for a time (the reference-port states of its 10 ports and the display pass), as
// every chart repaint and clock step needs them, and one leg of the passage calculation (5 nm
// at 6 kn through the sample area's diamonds, eight passes at a five-minute step).

#include "../tides/TideFixtures.h"
#include "StreamFixtures.h"
#include "streams/LegStreams.h"
#include "streams/TidalStreams.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <random>

namespace velmora {
namespace {

void BM_StreamsOfASeaAreaForATime(benchmark::State &bench)
{
    test::StreamWorld world;
    QList<HarmonicConstantsRecord> extra;
    for (int p = 2; p <= 10; ++p) {
        HarmonicConstantsRecord r = test::PortsmouthRecord();
        r.M2g += float(10 * p);
        extra.append(r);
    }
    world.WriteRefPorts(extra);
    std::mt19937 random(17);
    std::uniform_real_distribution<float> lat(49.5f, 51.0f), lon(-3.0f, 0.0f), rate(0.2f, 3.0f);
    QList<Diamond> diamonds;
    for (int i = 0; i < 700; ++i) {
        test::DiamondRows rows;
        for (int k = 0; k < 13; ++k)
            rows[size_t(k)] = {float((30 * k + i) % 360), rate(random), rate(random) / 2};
        diamonds.append(test::MakeDiamond(9999, float(i + 1), float(i % 10 + 1), 4, 2, lat(random), lon(random), rows));
    }
    world.SetDiamonds(diamonds);
    world.BuildTides(180, 2026, 12);
    QList<DiamondStreamRecord> streams;
    float hours = 0;
    for (auto _ : bench) {
        UpdateRefPortStates(true, hours, QTime(), world.tides, world.states);
        benchmark::DoNotOptimize(CalculateDiamondStreams(world.diamonds, world.refPortList, world.states, streams));
        hours = hours >= 23.5f ? 0 : hours + 0.5f;
    }
}
BENCHMARK(BM_StreamsOfASeaAreaForATime)->Unit(benchmark::kMicrosecond);

void BM_CalcLegStreamsInTheSampleArea(benchmark::State &bench)
{
    test::StreamWorld world;
    QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/Refports.hc"), world.dir.filePath(QStringLiteral("Refports.hc")));
    QFile file(QStringLiteral(VELMORA_SAMPLE_DIR "/TS/Sample Chart.l25"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QList<Diamond> diamonds;
    for (qsizetype k = 0; k + Diamond::RecordSize <= bytes.size(); k += Diamond::RecordSize)
        diamonds.append(Diamond::FromBytes(QByteArrayView(bytes).sliced(k, Diamond::RecordSize)));
    world.SetDiamonds(diamonds);
    world.BuildTides(180, 2026, 10);
    // From off Cowes 5 nm east along the Solent.
    const float startLat = 50.77f, startLon = -1.30f;
    const float destLat = 50.77f, destLon = -1.30f + float(5.0 / 60 / std::cos(50.77 * kPi / 180));
    for (auto _ : bench) {
        world.cogTrack = {CogPoint{}};
        world.streamSteps = {StreamStep{}};
        benchmark::DoNotOptimize(CalcLegStreams(world.records, startLat, startLon, destLat, destLon, 6, 10, 180, 2026));
    }
}
BENCHMARK(BM_CalcLegStreamsInTheSampleArea)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmora

BENCHMARK_MAIN();
