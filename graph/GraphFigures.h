#pragma once

#include "DrawingSurface.h"
#include "Rgb.h"

// The figures the drill draws on the graph surface. Each leaves the pen with
// width 1 and fill colour black; the answer also leaves the fore colour black.
namespace GraphFigures {

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlack{0, 0, 0};

// Mark discs are this many horizontal units in radius.
inline constexpr float kMarkRadius = 0.3f;

// The empty 21 × 21 grid, with bold axes and medium lines at ±5.
void DrawGrid(DrawingSurface& surface);

// A red disc with a thin black ring on the surface point (x, y).
void DrawMark(DrawingSurface& surface, float x, float y);

// The line y = a·x + b in red across the grid, with a mark on its lattice
// point in every column; what lies beyond the surface is clipped.
void DrawAnswer(DrawingSurface& surface, int a, int b);

} // namespace GraphFigures
