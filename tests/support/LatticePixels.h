#pragma once

#include <QPoint>

#include <cmath>

// The logical pixel of the graph surface on which the mathematical lattice
// point (x, y) is drawn: the surface is 273 × 225 pixels across 20.1 units
// from -10, with y growing downwards.
inline QPoint LatticePixel(int x, int y) {
    return {static_cast<int>(std::floor((x + 10) * 273 / 20.1)),
            static_cast<int>(std::floor((-y + 10) * 225 / 20.1))};
}
