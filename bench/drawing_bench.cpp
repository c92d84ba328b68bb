// The drawing alone, on the surface's image, at pixel ratios 1 and 2.
#include "GraphFigures.h"
#include "SurfaceCanvas.h"

#include <benchmark/benchmark.h>

namespace {

qreal Ratio(const benchmark::State& state) {
    return static_cast<qreal>(state.range(0));
}

// The floor: filling the surface's image once.
void BM_FillImage(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    for (auto _ : state) {
        canvas.Clear();
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_FillImage)->Arg(1)->Arg(2);

void BM_ClearAndGrid(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    for (auto _ : state) {
        canvas.Clear();
        GraphFigures::DrawGrid(canvas);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_ClearAndGrid)->Arg(1)->Arg(2);

void BM_Mark(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    for (auto _ : state) {
        GraphFigures::DrawMark(canvas, 3, -2);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_Mark)->Arg(1)->Arg(2);

void BM_Answer(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    for (auto _ : state) {
        GraphFigures::DrawAnswer(canvas, -3, 2);
        benchmark::DoNotOptimize(canvas.Image().constBits());
    }
}
BENCHMARK(BM_Answer)->Arg(1)->Arg(2);

} // namespace
