// Figures for the polar editor, on a copy of the sample area's "Polars.mdb" in a temporary program
// folder, set-up "Main and Genoa", the 12-knot column chosen:
// - a right click on the diagram: the speed under the mouse written into the 90-degree row (one
//   UPDATE in its transaction, the set-up read again), the diagram's fifteen curves and the row
//   graph drawn again from the table, and both painted as the screen shows them;
// - the write alone, for its share of the right click;
// - a cursor move over the diagram: the transient cross and the read-out, painted.

#include "platform/PictureBox.h"
#include "polareditor/PolarTableWrites.h"
#include "polareditor/frmEditPlot.h"
#include "wind/PolarDatabase.h"

#include "BenchmarkMain.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace velmora {
namespace {

class PolarEditorScene {
public:
    PolarEditorScene()
    {
        const QString polars = m_program.path() + QStringLiteral("/Polars.mdb");
        QFile::copy(QStringLiteral(VELMORA_BUNDLE_DIR "/Polars.mdb"), polars);
        QFile(polars).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Polars() = PolarStore();
        if (!OpenPolarDatabase(Polars(), polars) || !OpenPolarSetUp(Polars(), QStringLiteral("Main and Genoa")))
            qFatal("the sample polars cannot be opened");
        window = std::make_unique<frmEditPlot>(Polars());
        window->show();
        window->findChild<QRadioButton *>(QStringLiteral("optWindPlot(6)"))->click();
        diagram = window->findChild<PictureBox *>(QStringLiteral("Picture1"));
        rowGraph = window->findChild<PictureBox *>(QStringLiteral("pctGraph2"));
    }
    ~PolarEditorScene()
    {
        window.reset();
        Polars() = PolarStore();
    }

    // What a repaint of a box puts on the screen.
    void Paint(PictureBox *box)
    {
        QImage image(box->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        box->render(painter, box->size());
    }

    std::unique_ptr<frmEditPlot> window;
    PictureBox *diagram = nullptr;
    PictureBox *rowGraph = nullptr;

private:
    QTemporaryDir m_program;
};

PolarEditorScene &Scene() { return test::BenchmarkScene<PolarEditorScene>(); }

// One iteration is one right click at 90 degrees, alternating 6.2 and 6.3 knots so every write
// changes the cell.
void BM_RightClickWrite(benchmark::State &bench)
{
    PolarEditorScene &scene = Scene();
    int i = 0;
    for (auto _ : bench) {
        const double speed = i++ % 2 == 0 ? 62 : 63;
        emit scene.diagram->mousePressed(speed, 0, Qt::RightButton);
        scene.Paint(scene.diagram);
        scene.Paint(scene.rowGraph);
    }
}
BENCHMARK(BM_RightClickWrite)->Unit(benchmark::kMillisecond);

// The write of a right click alone: its share.
void BM_CellWrite(benchmark::State &bench)
{
    PolarEditorScene &scene = Scene();
    (void)scene;
    int i = 0;
    for (auto _ : bench) {
        if (WritePolarCell(Polars(), 12, 12, i++ % 2 == 0 ? 6.2 : 6.3))
            bench.SkipWithError("the write was refused");
    }
}
BENCHMARK(BM_CellWrite)->Unit(benchmark::kMillisecond);

// One iteration is one move of the mouse over the diagram, along a ring of 6 knots.
void BM_CursorMove(benchmark::State &bench)
{
    PolarEditorScene &scene = Scene();
    int i = 0;
    for (auto _ : bench) {
        const double a = (i++ % 180) * M_PI / 180;
        emit scene.diagram->mouseMoved(60 * std::sin(a), -60 * std::cos(a), Qt::NoButton);
        scene.Paint(scene.diagram);
    }
}
BENCHMARK(BM_CursorMove)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velmora

int main(int argc, char **argv) { return velmora::test::RunWidgetBenchmarks<velmora::PolarEditorScene>(argc, argv); }
