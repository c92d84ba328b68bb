#pragma once

#include "support/WindowGeometry.h"

#include <cmath>

// The window's layout in logical pixels, and the pixels of the graph's
// points, from the tests' one statement of them (window_geometry.json).
// Without Qt, for the canvas's tests too.
namespace LayoutPixels {

struct Box {
    int left;
    int top;
    int width;
    int height;
};

// Whole pixels: the header's maker refuses a length that is not.
constexpr int Of(int twips) {
    return twips / WindowGeometry::kTwipsPerPixel;
}
constexpr Box Of(WindowGeometry::Twips box) {
    return {Of(box.left), Of(box.top), Of(box.width), Of(box.height)};
}

inline constexpr int kFormWidth = Of(WindowGeometry::kClientWidth);
inline constexpr int kFormHeight = Of(WindowGeometry::kClientHeight);

inline constexpr Box kImage1 = Of(WindowGeometry::kImage1);
inline constexpr Box kLabel1 = Of(WindowGeometry::kLabel1);
inline constexpr Box kCommand1 = Of(WindowGeometry::kCommand1);
inline constexpr Box kLabel2 = Of(WindowGeometry::kLabel2);
inline constexpr Box kPicture1 = Of(WindowGeometry::kPicture1);
inline constexpr Box kImage2 = Of(WindowGeometry::kImage2);
// The control the graph is drawn on.
inline constexpr Box kSurface = Of(WindowGeometry::kGraphControl);

// The column and the row, counted from the surface's top-left corner at
// `scale` device pixels a logical one, of the pixel that holds a point in
// the graph's own coordinates (y growing downwards).
inline int SurfaceColumn(double x, double scale = 1) {
    return static_cast<int>(std::floor((x - WindowGeometry::kGraphLeft) * kSurface.width * scale /
                                       WindowGeometry::kGraphUnitsAcross));
}
inline int SurfaceRow(double y, double scale = 1) {
    return static_cast<int>(std::floor((y - WindowGeometry::kGraphTop) * kSurface.height * scale /
                                       WindowGeometry::kGraphUnitsDown));
}

// The logical pixel, from the surface's corner, on which the drill's
// lattice point (x, y) is drawn: its y is mathematical, growing upwards.
inline int LatticeColumn(int x) {
    return SurfaceColumn(x);
}
inline int LatticeRow(int y) {
    return SurfaceRow(WindowGeometry::kSurfaceYPerMathematicalY * y);
}

} // namespace LayoutPixels
