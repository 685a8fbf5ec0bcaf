// Figures for the tide window, part of bench_tides: day steps through a week, each predicting the day
// and drawing its list, curve, gauge, time line and sun lines, rendered offscreen at the load
// size; and the month command. Scene: Portsmouth's constants, 31 March 2026, the window as the
// chart opens it.

#include "mainwindow/ChartWindowModel.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "tidewindow/frmVelmoraTides.h"
#include "tidewindow/TideWindowState.h"

#include "TideFixtures.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace velmora {
namespace {

class TideWindowScene {
public:
    TideWindowScene()
    {
        test::WriteHarmonicFile(AreaFilePath(m_home.path(), QStringLiteral("Area.hc")), {test::PortsmouthRecord()});
        ConfigurationRecord config = DefaultConfiguration(m_home.path(), m_home.path());
        config.TidePortsFileName.setText(u"Area.hc");
        config.HomePortRecord = 1;
        config.TideCurveOption = 3;
        Configuration() = config;
        State() = ProgramState{};
        State().SelectedYear = 2026;
        State().SelectedDayOfYear = 90;
        ChartWindow() = ChartWindowState{};
        TideWindow() = TideWindowState{};
        Startup().DataFolder = m_home.path();
        Startup().DetectedDateFormat = QStringLiteral("DD/MM/YYYY");
        SetClockSource([] { return QDateTime(QDate(2026, 3, 31), QTime(10, 25)); });
        window = std::make_unique<frmVelmoraTides>(m_home.path());
        window->Form_Load();
    }
    ~TideWindowScene() { SetClockSource(nullptr); }

    std::unique_ptr<frmVelmoraTides> window;

private:
    QTemporaryDir m_home;
};

// One iteration is one day step, drawn; a week forward, then a week back, so the dates stay near
// the scene's.
void BM_TideWindowDayStep(benchmark::State &bench)
{
    TideWindowScene scene;
    QPushButton *next = scene.window->findChild<QPushButton *>(QStringLiteral("Nextday"));
    QPushButton *previous = scene.window->findChild<QPushButton *>(QStringLiteral("Previousday"));
    int step = 0;
    for (auto _ : bench) {
        (step++ / 7 % 2 == 0 ? next : previous)->click();
        benchmark::DoNotOptimize(scene.window->Picture1->Render());
    }
}
BENCHMARK(BM_TideWindowDayStep)->Unit(benchmark::kMillisecond);

void BM_TideWindowMonthTable(benchmark::State &bench)
{
    TideWindowScene scene;
    QAction *month = scene.window->findChild<QAction *>(QStringLiteral("mnumonth"));
    for (auto _ : bench)
        month->trigger();
}
BENCHMARK(BM_TideWindowMonthTable)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velmora

// bench_tides's main: the window benchmarks need a (headless) application.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
