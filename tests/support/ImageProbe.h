#pragma once

#include "Rgb.h"

#include <cstdint>
#include <set>

// Small questions asked of a drawn image, in device pixels. An image is a
// QImage or a SurfaceCanvas: the probe needs no Qt for the canvas.
namespace ImageProbe {

// Colours as 0xRRGGBB, without alpha.
using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kRed = 0xFF0000;
inline constexpr Colour kPaleYellow = 0xFFFF80;

template <typename Image> int WidthOf(const Image& image) {
    if constexpr (requires { image.width(); }) {
        return image.width();
    } else {
        return image.Width();
    }
}

template <typename Image> int HeightOf(const Image& image) {
    if constexpr (requires { image.height(); }) {
        return image.height();
    } else {
        return image.Height();
    }
}

// The pixel (x, y) as 0xAARRGGBB.
template <typename Image> std::uint32_t Argb(const Image& image, int x, int y) {
    if constexpr (requires { image.pixel(x, y); }) {
        return image.pixel(x, y);
    } else {
        const std::uint32_t pixel = image.Pixel(x, y);
        const Rgb rgb = image.Color(x, y);
        return (pixel & 0xFF000000U) | (static_cast<std::uint32_t>(rgb.r) << 16U) |
               (static_cast<std::uint32_t>(rgb.g) << 8U) | rgb.b;
    }
}

template <typename Image> Colour At(const Image& image, int x, int y) {
    return Argb(image, x, y) & 0xFFFFFFU;
}

// The columns of row y that have the given colour, opaque.
template <typename Image> std::set<int> ColumnsOf(const Image& image, int y, Colour color) {
    std::set<int> columns;
    for (int x = 0; x < WidthOf(image); ++x) {
        if (Argb(image, x, y) == (color | 0xFF000000U)) {
            columns.insert(x);
        }
    }
    return columns;
}

// The rows of column x that have the given colour, opaque.
template <typename Image> std::set<int> RowsOf(const Image& image, int x, Colour color) {
    std::set<int> rows;
    for (int y = 0; y < HeightOf(image); ++y) {
        if (Argb(image, x, y) == (color | 0xFF000000U)) {
            rows.insert(y);
        }
    }
    return rows;
}

// The distinct colours of the image.
template <typename Image> std::set<Colour> Colours(const Image& image) {
    std::set<Colour> colours;
    for (int y = 0; y < HeightOf(image); ++y) {
        for (int x = 0; x < WidthOf(image); ++x) {
            colours.insert(At(image, x, y));
        }
    }
    return colours;
}

} // namespace ImageProbe
