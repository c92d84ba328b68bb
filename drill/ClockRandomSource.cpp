#include "ClockRandomSource.h"

#include <chrono>

void ClockRandomSource::SeedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    engine_.seed(seq);
}

float ClockRandomSource::Next() {
    // The top 24 bits scaled by 2^-24: every value is an exact float below 1.
    // std::generate_canonical<float> may round up to exactly 1.0, which would
    // pose slope 8 or intercept 10.
    constexpr float kStep = 1.0f / 16777216.0f;
    return static_cast<float>(engine_() >> 8) * kStep;
}
