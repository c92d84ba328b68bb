// The drill's events on the real window, from the input event to the
// finished image on the window's backing store (offscreen).
#include "ClockRandomSource.h"
#include "Form1.h"
#include "GraphSurface.h"
#include "support/LatticePixels.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// A shown window whose questions come from the program's own generator.
class Window {
public:
    Window() {
        random_.Seed(1);
        form_.show();
        (void)QTest::qWaitForWindowExposed(&form_);
    }

    const Drill& drill() const { return form_.CurrentDrill(); }

    // Delivers the events and paints what they changed.
    static void Settle() { QCoreApplication::processEvents(); }

    void Ask() {
        QTest::mouseClick(form_.Command1(), Qt::LeftButton);
        Settle();
    }

    // Presses the surface at the mathematical point (x, y).
    void Press(int x, int y) {
        QTest::mouseClick(form_.Picture1(), Qt::LeftButton, {}, LatticePixel(x, y));
        Settle();
    }

    // Presses the lattice point of the current line at column 0.
    void PressOnTheLine() { Press(0, drill().Intercept()); }

    void SolveIfOpen() {
        while (drill().QuestionOpen()) {
            PressOnTheLine();
        }
    }

private:
    ClockRandomSource random_;
    Form1 form_{random_};
};

void BM_Ask(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.SolveIfOpen();
        state.ResumeTiming();
        window.Ask();
    }
}
BENCHMARK(BM_Ask)->Unit(benchmark::kMicrosecond);

void BM_AcceptedPress(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        if (window.drill().HitCount() >= 2 || !window.drill().QuestionOpen()) {
            window.SolveIfOpen();
            window.Ask();
        }
        state.ResumeTiming();
        window.PressOnTheLine();
    }
}
BENCHMARK(BM_AcceptedPress)->Unit(benchmark::kMicrosecond);

// The third accepted press: the answer figure with its 21 marks.
void BM_SolvingPress(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.SolveIfOpen();
        window.Ask();
        window.PressOnTheLine();
        window.PressOnTheLine();
        state.ResumeTiming();
        window.PressOnTheLine();
    }
}
BENCHMARK(BM_SolvingPress)->Unit(benchmark::kMicrosecond);

void BM_PressOffTheLine(benchmark::State& state) {
    Window window;
    window.Ask();
    const int offX = 0;
    const int offY = window.drill().Intercept() == 5 ? 6 : 5; // not the line's point at x = 0
    for (auto _ : state) {
        window.Press(offX, offY);
    }
}
BENCHMARK(BM_PressOffTheLine)->Unit(benchmark::kMicrosecond);

} // namespace
