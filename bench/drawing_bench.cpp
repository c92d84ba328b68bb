// The drawing alone, on the surface's pixels, at pixel ratios 1 and 2.
#include "GraphFigures.h"
#include "SurfaceCanvas.h"

#include <benchmark/benchmark.h>

namespace {

double Ratio(const benchmark::State& state) {
    return static_cast<double>(state.range(0));
}

// The floor: filling the surface's pixels once.
void BM_FillImage(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    for (auto _ : state) {
        canvas.Clear();
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_FillImage)->Arg(1)->Arg(2);

void BM_ClearAndGrid(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    for (auto _ : state) {
        canvas.Clear();
        GraphFigures::DrawGrid(canvas);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_ClearAndGrid)->Arg(1)->Arg(2);

void BM_Mark(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    for (auto _ : state) {
        GraphFigures::DrawMark(canvas, 3, -2);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_Mark)->Arg(1)->Arg(2);

void BM_Answer(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    for (auto _ : state) {
        GraphFigures::DrawAnswer(canvas, -3, 2);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_Answer)->Arg(1)->Arg(2);

// The answer's red line alone: a slanted line two pixels wide across the surface.
void BM_SlantedLine(benchmark::State& state) {
    SurfaceCanvas canvas(Ratio(state));
    canvas.SetDrawWidth(2);
    for (auto _ : state) {
        canvas.Line(-10, 8, 10, -9);
        benchmark::DoNotOptimize(canvas.Pixels());
    }
}
BENCHMARK(BM_SlantedLine)->Arg(1)->Arg(2);

} // namespace
