#pragma once

#include "support/LayoutPixels.h"

#include <QPoint>

// The logical pixel of the graph surface on which the mathematical lattice
// point (x, y) is drawn.
inline QPoint LatticePixel(int x, int y) {
    return {LayoutPixels::LatticeColumn(x), LayoutPixels::LatticeRow(y)};
}
