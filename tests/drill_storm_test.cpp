#include "ClockRandomSource.h"
#include "Drill.h"
#include "support/CheckingView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Drives the drill with random events of every kind, from the program's own
// generator, and checks its invariants after each.
class DrillStorm {
public:
    explicit DrillStorm(std::uint32_t seed) {
        drill.Start();
        drillSource.Seed(seed);
        eventSource.Seed(seed + 1);
    }

    // Runs one random event; returns the broken invariant, if any.
    std::string Step() {
        const float kind = eventSource.Next();
        if (kind < 0.05f) {
            drill.AskQuestion();
            ++asks;
        } else if (kind < 0.45f) {
            PressOnTheLine();
        } else if (kind < 0.75f) {
            drill.SurfaceMouseDown(Uniform(-12, 12), Uniform(-12, 12));
        } else if (kind < 0.95f) {
            drill.SurfaceMouseDown(std::round(Uniform(-11, 11)), std::round(Uniform(-11, 11)));
        } else {
            drill.SurfaceMouseDown(Strange(), Strange());
        }
        return BrokenInvariant(drill, view, asks);
    }

    CheckingView view;
    ClockRandomSource drillSource;
    Drill drill{view, drillSource};
    std::int64_t asks = 0;
    int solved = 0;

private:
    float Uniform(float low, float high) { return low + (high - low) * eventSource.Next(); }

    // A press near a lattice point of the current line, possibly off the grid.
    void PressOnTheLine() {
        const int x = static_cast<int>(std::floor(Uniform(-10, 11)));
        const int y = drill.Slope() * x + drill.Intercept();
        const bool wasOpen = drill.QuestionOpen();
        drill.SurfaceMouseDown(static_cast<float>(x) + Uniform(-0.49f, 0.49f),
                               static_cast<float>(-y) + Uniform(-0.49f, 0.49f));
        solved += (wasOpen && !drill.QuestionOpen()) ? 1 : 0;
    }

    // Coordinates no mouse gives: not finite, huge, tiny, exactly half-way.
    float Strange() {
        constexpr float kValues[] = {std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::denorm_min(),
                                     -0.0f,
                                     10.5f,
                                     -10.5f,
                                     9.5f,
                                     2147483648.0f,
                                     -2147483904.0f};
        const auto i = static_cast<std::size_t>(eventSource.Next() * std::size(kValues));
        return kValues[i];
    }

    ClockRandomSource eventSource;
};

TEST(DrillStorm, AMillionRandomEventsKeepEveryInvariant) {
    DrillStorm storm(7);
    constexpr int kEvents = 1'000'000;
    for (int i = 0; i < kEvents; ++i) {
        const std::string broken = storm.Step();
        ASSERT_EQ(broken, "") << "after event " << i;
    }
    // The storm reached every state: many questions asked and solved.
    EXPECT_GT(storm.asks, 40'000);
    EXPECT_GT(storm.solved, 10'000);
}

} // namespace
