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

// How a surface packs a colour into a 32-bit pixel: the order its shell shows
// without converting, chosen once when the surface is made. Both orders hold
// the same colour in every pixel; only the bytes' places differ.
enum class PixelOrder : std::uint8_t {
    // Bytes in memory red, green, blue, 255: a browser canvas's image data.
    Rgba,
    // The word 0xFFRRGGBB: Qt's QImage::Format_RGB32, which Qt's raster
    // windows take as it is.
    Xrgb,
};

static_assert(std::endian::native == std::endian::little,
              "the pixel packing assumes a little-endian machine");

constexpr std::uint32_t ToPixel(Rgb color, PixelOrder order) {
    const auto r = static_cast<std::uint32_t>(color.r);
    const auto g = static_cast<std::uint32_t>(color.g);
    const auto b = static_cast<std::uint32_t>(color.b);
    if (order == PixelOrder::Xrgb) {
        return 0xFF000000U | (r << 16U) | (g << 8U) | b;
    }
    return 0xFF000000U | (b << 16U) | (g << 8U) | r;
}

constexpr Rgb FromPixel(std::uint32_t pixel, PixelOrder order) {
    const auto low = static_cast<std::uint8_t>(pixel & 0xFFU);
    const auto middle = static_cast<std::uint8_t>((pixel >> 8U) & 0xFFU);
    const auto high = static_cast<std::uint8_t>((pixel >> 16U) & 0xFFU);
    if (order == PixelOrder::Xrgb) {
        return {high, middle, low};
    }
    return {low, middle, high};
}
