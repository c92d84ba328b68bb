#pragma once

#include "PixelRect.h"

#include <ostream>

// GoogleTest's way to show a rectangle in a failure: {x, y, width, height}.
inline void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}
