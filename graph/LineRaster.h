#pragma once

#include "PixelRect.h"

#include <functional>

// A pixel, by column and row.
struct PixelPoint {
    int x;
    int y;
};

// The pixels of a straight line of `width` pixels from the centre of pixel
// `from` to the centre of pixel `to`, with flat ends: those whose centres
// lie in that rectangle. A centre on its long side counts on the side of
// greater row (for lines nearer horizontal) or greater column (nearer
// vertical), so a line a pixel off the horizontal is the same band as a
// horizontal one. Swapping the ends gives the same pixels.
//
// Calls `fill` with the line's pixels within `clip`, a column or a row at a
// time; the work is bounded by the clip's size however far off the line
// lies. Coordinates beyond ±kMaxLineCoordinate are taken as that.
inline constexpr int kMaxLineCoordinate = 1 << 24;

void RasteriseLine(PixelPoint from, PixelPoint to, int width, const PixelRect& clip,
                   const std::function<void(const PixelRect&)>& fill);
