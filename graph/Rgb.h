#pragma once

#include <bit>
#include <cstdint>

// A colour of the graph surface: red, green and blue, 0 to 255 each.
struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;

    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The surface's pixels are 32-bit words whose bytes in memory are red, green,
// blue and 255: what a browser canvas takes as image data, and what Qt reads
// as QImage::Format_RGBX8888, both in place.
static_assert(std::endian::native == std::endian::little,
              "the pixel packing assumes a little-endian machine");

constexpr std::uint32_t ToPixel(Rgb color) {
    return 0xFF000000U | (static_cast<std::uint32_t>(color.b) << 16U) |
           (static_cast<std::uint32_t>(color.g) << 8U) | color.r;
}

constexpr Rgb FromPixel(std::uint32_t pixel) {
    return {static_cast<std::uint8_t>(pixel & 0xFFU),
            static_cast<std::uint8_t>((pixel >> 8U) & 0xFFU),
            static_cast<std::uint8_t>((pixel >> 16U) & 0xFFU)};
}
