// Figures for the GRIB import: our decoding of every message of a file against ecCodes'
// grib_get_data over the same file in the same run, for the sample forecast (34 messages of 45
// points) and for a file of some 30 MB made here by grib_filter: 120 U and V messages of 480 x 240
// points at 16 bits. The counter eccodes_over_ours is grib_get_data's wall time over ours
// (decoding only; grib_get_data also prints every point, which is its way of reading them).

#include "wind/GribReader.h"

#include "platform/Messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace velmora {
namespace {

// One folder for the whole run, made on the first call and kept until the program ends, so the
// rules and the GRIB files that LargeFile writes stay in place across every benchmark iteration.
QTemporaryDir &Scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// Runs a program to its end and reports whether it exited normally with code 0. Without `output`,
// the child's standard output goes to the null device, so the points grib_get_data prints cost
// writing but take no memory. With `output`, the text is read back after the process has finished.
bool Run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess p;
    p.setStandardOutputFile(output ? QString() : QProcess::nullDevice());
    p.start(program, arguments);
    // 600000 ms is ten minutes. A timeout, a crash or a nonzero exit code all count as failure.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

// Asks codes_info -s for the ecCodes samples folder and trims the trailing line end. It gives an
// empty string when the tool is missing or fails. The template path in LargeFile then names no
// file, grib_filter fails, and the large benchmark is skipped.
QString EcCodesSamples()
{
    QByteArray out;
    return Run(QStringLiteral("codes_info"), {QStringLiteral("-s")}, &out) ? QString::fromUtf8(out.trimmed()) : QString();
}

// The large forecast: one message of 480 x 240 varied values, then written again as U and V of
// 60 forecast steps.
const QString &LargeFile()
{
    // Built once, the first time LargeFile is called. Every failure leaves the path empty, and
    // DecodeAgainstEcCodes skips on an empty path instead of timing a file that was never made.
    static const QString path = [] {
        const QString dir = Scratch().path();
        QStringList values;
        // 480 × 240 = 115200 values, each a slow sine plus a fast cosine written to three
        // decimals. Neighbouring points therefore differ and the 16-bit packing has real work to
        // do.
        for (int k = 0; k < 480 * 240; ++k)
            values << QString::number(12 * std::sin(k * 0.0137) + 3 * std::cos(k * 0.71), 'f', 3);
        QFile rules(dir + QStringLiteral("/one.rules"));
        if (!rules.open(QIODevice::WriteOnly))
            return QString();
        // The corners and the 0.25° steps match the point counts: 70 down to 10.25 is 239 steps,
        // so 240 rows, and −80 to 39.75 is 479 steps, so 480 columns.
        rules.write(QStringLiteral("set centre = 255; set Ni = 480; set Nj = 240;\n"
                                   "set latitudeOfFirstGridPointInDegrees = 70; set latitudeOfLastGridPointInDegrees = 10.25;\n"
                                   "set longitudeOfFirstGridPointInDegrees = -80; set longitudeOfLastGridPointInDegrees = 39.75;\n"
                                   "set iDirectionIncrementInDegrees = 0.25; set jDirectionIncrementInDegrees = 0.25;\n"
                                   "set bitsPerValue = 16;\nset values = {%1};\nwrite;\n")
                        .arg(values.join(u','))
                        .toUtf8());
        rules.close();
        QFile steps(dir + QStringLiteral("/steps.rules"));
        if (!steps.open(QIODevice::WriteOnly))
            return QString();
        // h runs 0, 3, …, 177, which is 60 steps, and each step writes two messages, one per
        // parameter. That gives the 120 messages of the large file.
        for (int h = 0; h < 180; h += 3)
            steps.write(QStringLiteral("set P1 = %1; set indicatorOfParameter = 33; write;\n"
                                       "set indicatorOfParameter = 34; write;\n")
                            .arg(h)
                            .toUtf8());
        steps.close();
        const QString one = dir + QStringLiteral("/one.grb");
        const QString large = dir + QStringLiteral("/large.grb");
        // The first grib_filter makes one message from the sample template. The second rewrites
        // that message once for each `write` in steps.rules.
        if (!Run(QStringLiteral("grib_filter"), {QStringLiteral("-o"), one, rules.fileName(),
                                                 EcCodesSamples() + QStringLiteral("/regular_ll_sfc_grib1.tmpl")}) ||
            !Run(QStringLiteral("grib_filter"), {QStringLiteral("-o"), large, steps.fileName(), one}))
            return QString();
        return large;
    }();
    return path;
}

const QString &SampleFile()
{
    // The sample forecast comes from the folder that the VELMORA_BUNDLE_DIR build definition
    // names.
    static const QString path = QStringLiteral(VELMORA_BUNDLE_DIR "/Grib Data/Sample Chart Wind.grb");
    return path;
}

// Stands in for the user while decoding. It counts every message the decoder shows, answers Ok,
// and declines every input request, so no run waits for an answer.
class CountingSink final : public MessageSink {
public:
    MessageAnswer showMessage(const MessageRequest &) override
    {
        ++shown;
        return MessageAnswer::Ok;
    }
    std::optional<QString> askInput(const InputRequest &) override { return std::nullopt; }
    int shown = 0;
};

void DecodeAgainstEcCodes(benchmark::State &bench, const QString &path)
{
    // Skips when the large file could not be made or grib_get_data is not on the PATH. Neither
    // comparison can be timed without both.
    if (path.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("grib_get_data")).isEmpty()) {
        bench.SkipWithError("ecCodes tools (libeccodes-tools) are needed");
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        bench.SkipWithError("no file");
        return;
    }
    // The file is read once, before the timed loop, so only ReadGribBytes is inside it.
    const QByteArray content = file.readAll();
    CountingSink sink;
    // While `scope` lives, what the decoder shows reaches `sink`, which is checked after the loop.
    ScopedMessageSink scope(&sink);
    size_t records = 0;
    // Our side is timed by hand across the whole loop, so both sides are wall times taken the same
    // way.
    QElapsedTimer ours;
    ours.start();
    int64_t iterations = 0;
    for (auto _ : bench) {
        const GribReadResult read = ReadGribBytes(content);
        records = read.records.size();
        // Keeps the decoded records from being optimised away.
        benchmark::DoNotOptimize(read.records.data());
        ++iterations;
    }
    // Seconds per decode. The max with 1 prevents a division by zero if the loop ran no iteration.
    // For example, five iterations taking 2.5 s in all give 0.5 s each.
    const double oursSeconds = double(ours.nsecsElapsed()) / 1e9 / double(std::max<int64_t>(iterations, 1));
    // grib_get_data's best of three.
    double theirs = 1e300;
    // Best of three runs. Starting from 1e300 lets the first run set the figure. Each run includes
    // process start-up and printing every point.
    for (int k = 0; k < 3; ++k) {
        QElapsedTimer t;
        t.start();
        if (!Run(QStringLiteral("grib_get_data"), {path})) {
            bench.SkipWithError("grib_get_data failed");
            return;
        }
        theirs = std::min(theirs, double(t.nsecsElapsed()) / 1e9);
    }
    // A message from the decoder means the figures are not those of a clean decode, so the run is
    // marked with an error.
    if (sink.shown != 0)
        bench.SkipWithError("the decoder reported a message");
    bench.counters["messages"] = double(records);
    bench.counters["megabytes"] = double(content.size()) / 1e6;
    bench.counters["grib_get_data_s"] = theirs;
    // For example, grib_get_data at 0.9 s against ours at 0.3 s gives 3.
    bench.counters["eccodes_over_ours"] = theirs / oursSeconds;
}

void BM_DecodeSampleForecast(benchmark::State &bench) { DecodeAgainstEcCodes(bench, SampleFile()); }
BENCHMARK(BM_DecodeSampleForecast)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DecodeLargeForecast(benchmark::State &bench) { DecodeAgainstEcCodes(bench, LargeFile()); }
// The large file is timed for exactly five iterations. Each one decodes some 30 MB.
BENCHMARK(BM_DecodeLargeForecast)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
} // namespace velmora

int main(int argc, char **argv)
{
    // The application object is made before the benchmarks, so it exists during every run that
    // uses QProcess and QStandardPaths.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
