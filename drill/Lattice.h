#pragma once

#include <optional>

// A lattice point of the grid in surface coordinates (y grows downwards).
struct LatticePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const LatticePoint&, const LatticePoint&) = default;
};

// The grid runs from -10 to 10 on both axes.
inline constexpr int kGridLimit = 10;

// The lattice point nearest to a press at surface point (x, y); a press exactly
// half-way goes to the larger coordinate. Nothing for a press that is not
// finite or whose nearest lattice point lies off the grid.
std::optional<LatticePoint> SnapToLattice(float x, float y);
