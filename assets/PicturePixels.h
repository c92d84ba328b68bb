#pragma once

#include <cstdint>

namespace Pictures {

// A picture's pixels as built into the program: width × height words, row
// by row, 0xAARRGGBB (alpha 0xFF unless the picture has transparency).
struct Pixels {
    int width;
    int height;
    bool alpha;
    const std::uint32_t* words;
};

extern const Pixels kBanner;
extern const Pixels kFooter;
extern const Pixels kIcon;

} // namespace Pictures
