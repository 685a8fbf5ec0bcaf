// Decoding speed: the sample log's AIS sentences, repeated so that start-up is a small part,
// through DispatchAISSentence, and gpsdecode on the same file in the same run (no shell). The
// counter "gpsdecode/ours" is gpsdecode's time over ours; the aim is 1 or more.

#include "ais/AisDispatch.h"
#include "ais/AisTargetTable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velmora {
namespace {

constexpr int kRepeats = 20;

QStringList LogAisLines()
{
    QFile file(QStringLiteral(VELMORA_SAMPLE_DIR "/VelmoraFiles/Tracks/Portsmouth to Cowes.nmea"));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("!AIVDM"))
            lines << QString::fromLatin1(line.trimmed());
    }
    return lines;
}

struct Log {
    QTemporaryDir dir;
    QString path;
    QStringList sentences; // every line as the file holds it, line end included
};

Log &TheLog()
{
    static Log log = [] {
        Log l;
        l.path = l.dir.filePath(QStringLiteral("ais.nmea"));
        const QStringList lines = LogAisLines();
        QFile out(l.path);
        if (out.open(QIODevice::WriteOnly)) {
            for (int r = 0; r < kRepeats; ++r) {
                for (const QString &line : lines) {
                    l.sentences << line + QStringLiteral("\r\n");
                    out.write(line.toLatin1() + "\r\n");
                }
            }
        }
        return l;
    }();
    return log;
}

double DispatchAll(const QStringList &sentences, const AisClock &now)
{
    QElapsedTimer timer;
    timer.start();
    ResetAISTargets();
    ResetAISFragments();
    for (const QString &s : sentences)
        DispatchAISSentence(s, now);
    return timer.nsecsElapsed() / 1e6;
}

double GpsDecodeFile(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setStandardInputFile(path);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("gpsdecode"), {QStringLiteral("-u"), QStringLiteral("-j")});
    process.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

// Ours alone, per sentence.
void BM_DispatchAISSentence(benchmark::State &state)
{
    const Log &log = TheLog();
    // The clock held, as in a replay test: the decoding is measured, not the reading of the clock.
    const AisClock now = ClockAt(QDateTime(QDate(2025, 6, 14), QTime(9, 30)));
    for (auto _ : state)
        DispatchAll(log.sentences, now);
    state.SetItemsProcessed(state.iterations() * log.sentences.size());
    state.counters["sentences"] = double(log.sentences.size());
}
BENCHMARK(BM_DispatchAISSentence)->Unit(benchmark::kMillisecond);

// Ours against gpsdecode on the same sentences.
void BM_AgainstGpsdecode(benchmark::State &state)
{
    const Log &log = TheLog();
    if (QStandardPaths::findExecutable(QStringLiteral("gpsdecode")).isEmpty()) {
        state.SkipWithError("gpsdecode is not installed");
        return;
    }
    // The clock held, as in a replay test: the decoding is measured, not the reading of the clock.
    const AisClock now = ClockAt(QDateTime(QDate(2025, 6, 14), QTime(9, 30)));
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        ours += DispatchAll(log.sentences, now);
        theirs += GpsDecodeFile(log.path);
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["gpsdecode_ms"] = theirs / n;
    state.counters["gpsdecode/ours"] = theirs / ours;
}
BENCHMARK(BM_AgainstGpsdecode)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace velmora

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
