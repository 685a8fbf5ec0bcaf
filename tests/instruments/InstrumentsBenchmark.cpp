// Input speed: the sample log, repeated 15 times, in 1024-byte bites through the port
// assemblers, the checksum test, the dispatch and the GPS sentence handling, against gpsdecode
// on the same sentences in the same run (one process over the whole file on standard input,
// output discarded). Two roads:
// - AIS port: every line through AssembleAISStream and the AIS subsystem's DispatchAISSentence,
//   which decodes the "!AIVDM" lines and, with GPS data set to come on that port, hands the
//   "$" lines to the GPS sentence handling; gpsdecode gets the whole log.
// - GPS port: the log without its "!AIVDM" lines through ProcessGPSStream (assembler, checksum,
//   recording queue test, handling, read-outs); gpsdecode gets the same lines.
// The counter "gpsdecode/ours" is gpsdecode's time over ours; the aim is 1 or more.

#include "ais/AisDispatch.h"
#include "ais/AisInstrumentHooks.h"
#include "ais/AisTargetTable.h"
#include "instruments/GpsSentences.h"
#include "instruments/PortAssembly.h"
#include "instruments/TrackArrays.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velmora {
namespace {

constexpr int kRepeats = 15;
constexpr qsizetype kBite = 1024;

struct Log {
    QString path;      // the repeated log as a file, for gpsdecode
    QStringList bites; // the same text in bites
    qsizetype sentences = 0;
};

Log MakeLog(QTemporaryDir &dir, const QString &name, bool withAis)
{
    Log log;
    QFile in(QStringLiteral(VELMORA_SAMPLE_DIR "/VelmoraFiles/Tracks/Portsmouth to Cowes.nmea"));
    if (!in.open(QIODevice::ReadOnly))
        return log;
    QByteArray once;
    for (const QByteArray &line : in.readAll().split('\n')) {
        if (line.trimmed().isEmpty() || (!withAis && line.startsWith("!AIVDM")))
            continue;
        once += line.trimmed() + "\r\n";
        ++log.sentences;
    }
    log.sentences *= kRepeats;
    const QByteArray all = once.repeated(kRepeats);
    log.path = dir.filePath(name);
    QFile out(log.path);
    if (out.open(QIODevice::WriteOnly))
        out.write(all);
    const QString text = QString::fromLatin1(all);
    for (qsizetype at = 0; at < text.size(); at += kBite)
        log.bites << text.mid(at, kBite);
    return log;
}

struct Logs {
    QTemporaryDir dir;
    Log whole = MakeLog(dir, QStringLiteral("whole.nmea"), true);
    Log gpsOnly = MakeLog(dir, QStringLiteral("gps.nmea"), false);
};

Logs &TheLogs()
{
    static Logs logs;
    return logs;
}

void StartFresh()
{
    State() = ProgramState{};
    ResetTrackPoints();
    EmptyPendingLogSentences();
    GpsStreamAssembly() = SentenceAssembly{};
    AisStreamAssembly() = SentenceAssembly{};
    ResetAISTargets();
    ResetAISFragments();
    AisInstrumentServices().HandleGPSSentence = [](const QString &s) { HandleGPSSentence(s); };
}

double AisRoad(const Log &log)
{
    StartFresh();
    Configuration().GPSViaAISPort = -1;
    QElapsedTimer timer;
    timer.start();
    for (const QString &bite : log.bites)
        AssembleAISStream(bite);
    return double(timer.nsecsElapsed()) / 1e6;
}

double GpsRoad(const Log &log)
{
    StartFresh();
    Configuration().GPSViaAISPort = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString &bite : log.bites)
        ProcessGPSStream(bite, 0);
    return double(timer.nsecsElapsed()) / 1e6;
}

double GpsDecode(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setStandardInputFile(path);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("gpsdecode"), {QStringLiteral("-u"), QStringLiteral("-j")});
    process.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e6;
}

void Compare(benchmark::State &state, const Log &log, double (*road)(const Log &))
{
    if (QStandardPaths::findExecutable(QStringLiteral("gpsdecode")).isEmpty()) {
        state.SkipWithError("gpsdecode is not installed");
        return;
    }
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        ours += road(log);
        theirs += GpsDecode(log.path);
    }
    const double n = double(state.iterations());
    state.counters["sentences"] = double(log.sentences);
    state.counters["ours_ms"] = ours / n;
    state.counters["gpsdecode_ms"] = theirs / n;
    state.counters["ours_sentences_per_s"] = double(log.sentences) / (ours / n / 1000);
    state.counters["gpsdecode_sentences_per_s"] = double(log.sentences) / (theirs / n / 1000);
    state.counters["gpsdecode/ours"] = theirs / ours;
}

void BM_AisPortRoadAgainstGpsdecode(benchmark::State &state) { Compare(state, TheLogs().whole, AisRoad); }
BENCHMARK(BM_AisPortRoadAgainstGpsdecode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GpsPortRoadAgainstGpsdecode(benchmark::State &state) { Compare(state, TheLogs().gpsOnly, GpsRoad); }
BENCHMARK(BM_GpsPortRoadAgainstGpsdecode)->Unit(benchmark::kMillisecond)->Iterations(5);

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
