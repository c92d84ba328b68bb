#pragma once

#include "Rgb.h"

#include <cstdint>

enum class FillStyle : std::uint8_t { Solid, Transparent };

// The drawing operations of the graph surface, in surface coordinates:
// x from -10 at the left edge to 10.1 at the right, y from -10 at the top to
// 10.1 at the bottom. Lines and outlines take the fore colour, the pen's
// width is in pixels.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void Clear() = 0;
    virtual void Line(float x1, float y1, float x2, float y2) = 0;
    // r is in horizontal units; the circle is round on screen.
    virtual void Circle(float cx, float cy, float r) = 0;
    virtual void SetDrawWidth(int pixels) = 0;
    virtual void SetForeColor(Rgb color) = 0;
    virtual void SetFillColor(Rgb color) = 0;
    virtual void SetFillStyle(FillStyle style) = 0;
};
