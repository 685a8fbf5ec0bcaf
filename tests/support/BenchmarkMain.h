#pragma once
// The start and end of a benchmark program whose scene holds widgets. The scene is made on first
// use and destroyed while the QApplication still exists: widgets destroyed by the exit handlers,
// after the application, crash the program after it has printed its figures, and a script could
// not trust its exit code.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace velmora::test {

template <class Scene>
std::unique_ptr<Scene> &BenchmarkSceneHolder()
{
    static std::unique_ptr<Scene> scene;
    return scene;
}

// The program's one scene, made on first use.
template <class Scene>
Scene &BenchmarkScene()
{
    std::unique_ptr<Scene> &scene = BenchmarkSceneHolder<Scene>();
    if (!scene)
        scene = std::make_unique<Scene>();
    return *scene;
}

// main() of a widget benchmark: runs the benchmarks the arguments choose on the offscreen
// platform (unless another is set), then destroys the scene before the application.
template <class Scene>
int RunWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchmarkSceneHolder<Scene>().reset();
    return 0;
}

} // namespace velmora::test
