#pragma once

#include <QColor>
#include <QImage>

#include <set>

// Small questions asked of a drawn image, in device pixels.
namespace ImageProbe {

// Colours as 0xRRGGBB, without alpha.
inline constexpr QRgb kBlack = 0x000000;
inline constexpr QRgb kRed = 0xFF0000;
inline constexpr QRgb kPaleYellow = 0xFFFF80;

inline QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The columns of row y that have the given colour.
inline std::set<int> ColumnsOf(const QImage& image, int y, QRgb color) {
    std::set<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == (color | 0xFF000000)) {
            columns.insert(x);
        }
    }
    return columns;
}

// The rows of column x that have the given colour.
inline std::set<int> RowsOf(const QImage& image, int x, QRgb color) {
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == (color | 0xFF000000)) {
            rows.insert(y);
        }
    }
    return rows;
}

// The distinct colours of the image.
inline std::set<QRgb> Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
        }
    }
    return colours;
}

} // namespace ImageProbe
