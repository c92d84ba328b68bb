#pragma once

// A rectangle of whole pixels: the columns x to x + width - 1 and the rows
// y to y + height - 1.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const {
        return px >= x && px - x < width && py >= y && py - y < height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both; an empty one holds nothing.
PixelRect United(const PixelRect& a, const PixelRect& b);

// The pixels in both.
PixelRect Intersected(const PixelRect& a, const PixelRect& b);
