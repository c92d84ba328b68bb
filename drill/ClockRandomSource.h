#pragma once

#include "RandomSource.h"

#include <cstdint>
#include <random>

// The program's own random source: a Mersenne Twister seeded from the clock.
class ClockRandomSource final : public RandomSource {
public:
    void SeedFromClock() override;
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    float Next() override;

private:
    std::mt19937 engine_;
};
