// The waypoint manager's sort as the user waits for it: a 10,000-waypoint file opened, sorted by
// name and written back. Compare with
//   gpsbabel -i gpx -f in.gpx -x sort,shortname -o gpx -F out.gpx
// on the file the benchmark leaves for it (its path is printed as the label).

#include "routefiles/GpxWriter.h"
#include "waypointwindows/WaypointManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace velmora {
namespace {

// Names such as "Buoy Kx7q", in mixed case, with repeats; positions over the Channel.
QByteArray WaypointFile(int count)
{
    std::mt19937 random(25);
    const char *words[] = {"Buoy", "bank", "Point", "ledge", "Light", "wreck", "Race", "Mark"};
    QList<GpxWaypoint> waypoints;
    for (int i = 0; i < count; ++i) {
        QString name = QLatin1String(words[random() % 8]) + u' ';
        for (int k = 0; k < 4; ++k)
            name += QChar(u'A' + char16_t(random() % 26) + (random() % 2 ? 32 : 0));
        waypoints.append(GpxWaypoint{float(48 + (random() % 3000) / 1000.0), float(-5 + (random() % 6000) / 1000.0),
                                     name, QStringLiteral("Description %1").arg(i), QStringLiteral("BYB")});
    }
    return WaypointGpxDocument(waypoints);
}

void OpenSortAndRewrite(benchmark::State &state)
{
    static QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("in.gpx"));
    const QString path = dir.filePath(QStringLiteral("working.gpx"));
    const QByteArray document = WaypointFile(int(state.range(0)));
    QFile out(original);
    if (!out.open(QIODevice::WriteOnly) || out.write(document) != document.size()) {
        state.SkipWithError("cannot write the waypoint file");
        return;
    }
    out.close();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::copy(original, path);
        state.ResumeTiming();
        WaypointManagerState manager;
        LoadWaypointGpx(manager, path);
        if (!SaveWaypointFile(manager, SortedWaypoints(manager.Waypoints, WaypointSortKey::Name, true)))
            state.SkipWithError("the sorted file was not written");
        benchmark::DoNotOptimize(manager.Waypoints.data());
    }
    state.SetLabel(original.toStdString());
}
BENCHMARK(OpenSortAndRewrite)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora

BENCHMARK_MAIN();
