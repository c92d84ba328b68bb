#include "GraphFigures.h"

namespace GraphFigures {

namespace {

constexpr int kLow = -10;
constexpr int kHigh = 10;

// The surface y of the line's point at column x: surface y grows downwards.
float SurfaceY(int a, int b, int x) {
    return static_cast<float>(-(a * x + b));
}

} // namespace

void DrawGrid(DrawingSurface& surface) {
    // Thin lines in the width and fore colour every figure leaves behind.
    for (int i = kLow; i <= kHigh; ++i) {
        const auto at = static_cast<float>(i);
        surface.Line(at, kLow, at, kHigh);
        surface.Line(kLow, at, kHigh, at);
    }

    surface.SetDrawWidth(3); // the axes
    surface.Line(kLow, 0, kHigh, 0);
    surface.Line(0, kLow, 0, kHigh);
    surface.SetDrawWidth(1);

    surface.SetDrawWidth(2); // five units from the axes
    surface.Line(kLow, 5, kHigh, 5);
    surface.Line(kLow, -5, kHigh, -5);
    surface.Line(5, kLow, 5, kHigh);
    surface.Line(-5, kLow, -5, kHigh);
    surface.SetDrawWidth(1);
}

void DrawMark(DrawingSurface& surface, float x, float y) {
    surface.SetFillColor(kRed);
    surface.SetFillStyle(FillStyle::Solid);
    surface.Circle(x, y, kMarkRadius);
    surface.SetFillColor(kBlack);
}

void DrawAnswer(DrawingSurface& surface, int a, int b) {
    surface.SetDrawWidth(2);
    surface.SetForeColor(kRed);
    surface.Line(kLow, SurfaceY(a, b, kLow), kHigh, SurfaceY(a, b, kHigh));
    surface.SetDrawWidth(1);
    surface.SetForeColor(kBlack);

    for (int i = kLow; i <= kHigh; ++i) {
        DrawMark(surface, static_cast<float>(i), SurfaceY(a, b, i));
    }
}

} // namespace GraphFigures
