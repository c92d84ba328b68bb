/*
 * Pins down how a press becomes a lattice point: one table of presses with the point each must
 * give, and one of presses that must give no point at all.
 */
#include "Lattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A half goes to the larger coordinate, not away from zero: -2.5 gives -2, where std::round would
// give -3. So -10.5 still lands on -10.
TEST(SnapToLattice, GoesToTheNearestPointAndHalvesGoUp) {
    const struct {
        float x, y;
        LatticePoint point;
    } cases[] = {
        {2.5f, 2.5f, {3, 3}},
        {-2.5f, -2.5f, {-2, -2}},
        {0.49f, -0.49f, {0, 0}},
        {0.51f, -0.51f, {1, -1}},
        {-10.0f, -10.0f, {-10, -10}},
        {10.1f, 10.1f, {10, 10}},
        {10.09f, 10.09f, {10, 10}},
        {-10.5f, 10.49f, {-10, 10}},
        {-9.9f, 3.4f, {-10, 3}},
        {2.49f, -0.49f, {2, 0}},
        {-3.0f, 2.5f, {-3, 3}},
        // each axis on its own: a half goes to the larger coordinate
        {2.5f, 0.0f, {3, 0}},
        {-2.5f, 0.0f, {-2, 0}},
        {0.0f, 2.5f, {0, 3}},
        {0.0f, -2.5f, {0, -2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SnapToLattice(c.x, c.y), c.point) << c.x << ", " << c.y;
    }
}

TEST(SnapToLattice, NothingOffTheGridOrNotFinite) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // 10.5 would go up to 11, off the grid. NaN fails every ordered comparison, and 3e38 is finite
    // but too large for an int.
    const float presses[][2] = {{10.5f, 0.0f},  {0.0f, 10.5f},         {-10.51f, 0.0f},
                                {0.0f, -11.0f}, {std::nanf(""), 0.0f}, {0.0f, inf},
                                {-inf, 0.0f},   {3e38f, -3e38f}};
    for (const auto& p : presses) {
        EXPECT_FALSE(SnapToLattice(p[0], p[1]).has_value()) << p[0] << ", " << p[1];
    }
}

} // namespace
