#pragma once

// The drill's only source of chance, an interface so that tests can script it.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Called once when the drill starts.
    virtual void SeedFromClock() = 0;
    // A uniformly distributed value u with 0 <= u < 1.
    virtual float Next() = 0;
};
