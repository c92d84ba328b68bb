#pragma once

#include "support/LayoutPixels.h"

#include <QRect>
#include <QSize>

// The window's layout as Qt's sizes and rectangles, in logical pixels.
namespace LayoutRects {

inline QRect Of(LayoutPixels::Box box) {
    return {box.left, box.top, box.width, box.height};
}

inline QSize FormSize() {
    return {LayoutPixels::kFormWidth, LayoutPixels::kFormHeight};
}

} // namespace LayoutRects
