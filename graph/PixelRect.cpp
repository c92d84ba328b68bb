/*
 * Works on edges rather than sizes, with right and bottom one past the last pixel.
 */
#include "PixelRect.h"

#include <algorithm>

PixelRect United(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle's position must not stretch the box.
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

PixelRect Intersected(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely touch share nothing: columns 0 to 8 and 9 to 17 give left = right =
    // 9.
    if (left >= right || top >= bottom) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}
