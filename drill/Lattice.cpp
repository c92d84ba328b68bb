/*
 * Rounds a press to whole coordinates and refuses any that fall off the grid.
 */
#include "Lattice.h"

#include <cmath>

std::optional<LatticePoint> SnapToLattice(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return std::nullopt;
    }
    const double gx = std::floor(static_cast<double>(x) + 0.5);
    const double gy = std::floor(static_cast<double>(y) + 0.5);
    // Tested before the casts, which are undefined for doubles beyond int; -10.5 rounds to -10 and
    // passes, 10.5 to 11 and fails.
    if (std::fabs(gx) > kGridLimit || std::fabs(gy) > kGridLimit) {
        return std::nullopt;
    }
    return LatticePoint{static_cast<int>(gx), static_cast<int>(gy)};
}
