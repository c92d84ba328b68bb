#pragma once

#include "RandomSource.h"

#include <deque>
#include <initializer_list>
#include <stdexcept>

// A random source that yields the values a test scripts, in order.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<float> values) : values_(values) {}

    void Push(float u) { values_.push_back(u); }
    void SeedFromClock() override { ++seeds; }
    float Next() override {
        if (values_.empty()) {
            throw std::logic_error("ScriptedRandom ran out of values");
        }
        const float u = values_.front();
        values_.pop_front();
        return u;
    }

    int seeds = 0;

private:
    std::deque<float> values_;
};

// The u that makes floor(u * scale + offset) equal `value`, for scripting a question.
inline float UFor(int value, int scale, int offset) {
    return (static_cast<float>(value - offset) + 0.5f) / static_cast<float>(scale);
}
inline float USlope(int a) {
    return UFor(a, 16, -8);
}
inline float UIntercept(int b) {
    return UFor(b, 20, -10);
}
