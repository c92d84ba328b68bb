// Runs the benchmarks inside a QApplication on the offscreen platform. The
// pixel ratio is Qt's own: QT_SCALE_FACTOR=2 measures a high-density screen.
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::AddCustomContext("device_pixel_ratio", std::to_string(qApp->devicePixelRatio()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
