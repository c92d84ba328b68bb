// libFuzzer target: turns bytes into a sequence of drill events and checks
// the drill's invariants after each one.
#include "Drill.h"
#include "RandomSource.h"
#include "support/CheckingView.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads the input front to back; past its end it yields zeros.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t Word() {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            word = (word << 8) | Byte();
        }
        return word;
    }
    float AnyFloat() {
        const std::uint32_t bits = Word();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The drill's chance, taken from the input: 24 bits make a u in [0, 1).
class InputRandom final : public RandomSource {
public:
    explicit InputRandom(ByteReader& input) : input_(input) {}
    void SeedFromClock() override {}
    float Next() override {
        const std::uint32_t bits = (std::uint32_t{input_.Byte()} << 16) |
                                   (std::uint32_t{input_.Byte()} << 8) | input_.Byte();
        return static_cast<float>(bits) / 16777216.0f;
    }

private:
    ByteReader& input_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader input(data, size);
    InputRandom random(input);
    CheckingView view;
    Drill drill(view, random);
    drill.Start();
    std::int64_t asks = 0;

    while (!input.AtEnd()) {
        switch (input.Byte() % 4) {
        case 0:
            drill.AskQuestion();
            ++asks;
            break;
        case 1: // any bit pattern: NaN, infinities, huge, tiny
            drill.SurfaceMouseDown(input.AnyFloat(), input.AnyFloat());
            break;
        case 2: { // near a lattice point of the grid, in tenths
            const auto x = static_cast<float>(static_cast<std::int8_t>(input.Byte())) / 10.0f;
            const auto y = static_cast<float>(static_cast<std::int8_t>(input.Byte())) / 10.0f;
            drill.SurfaceMouseDown(x, y);
            break;
        }
        default: { // on the current line, at one of its columns
            const int x = input.Byte() % 21 - 10;
            const int y = drill.Slope() * x + drill.Intercept();
            drill.SurfaceMouseDown(static_cast<float>(x), static_cast<float>(-y));
            break;
        }
        }
        const std::string broken = BrokenInvariant(drill, view, asks);
        if (!broken.empty()) {
            std::fprintf(stderr, "broken invariant: %s\n", broken.c_str());
            std::abort();
        }
    }
    return 0;
}
