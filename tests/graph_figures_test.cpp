/*
 * Checks the figures by the calls they make, not by pixels: each test draws on a RecordingSurface
 * and compares its whole log with an expected list. A missing, extra or reordered call therefore
 * fails, including those that put the width and colours back.
 */
#include "GraphFigures.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

std::string LineOp(int x1, int y1, int x2, int y2) {
    return "Line(" + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) +
           "," + std::to_string(y2) + ")";
}

// Takes y as the surface sees it, growing downward, so callers negate the equation's y. The last
// entry restores the black fill.
Log MarkOps(int x, int y) {
    return {"SetFillColor(#ff0000)", "SetFillStyle(Solid)",
            "Circle(" + std::to_string(x) + "," + std::to_string(y) + ",0.3)",
            "SetFillColor(#000000)"};
}

TEST(GraphFigures, GridIsThinLinesThenAxesThenTheFives) {
    Log expected;
    // Each step logs a vertical line, then a horizontal one: 42 thin lines, which the wider ones
    // must follow.
    for (int i = -10; i <= 10; ++i) {
        expected.push_back(LineOp(i, -10, i, 10));
        expected.push_back(LineOp(-10, i, 10, i));
    }
    expected.insert(expected.end(), {"SetDrawWidth(3)", LineOp(-10, 0, 10, 0),
                                     LineOp(0, -10, 0, 10), "SetDrawWidth(1)"});
    expected.insert(expected.end(),
                    {"SetDrawWidth(2)", LineOp(-10, 5, 10, 5), LineOp(-10, -5, 10, -5),
                     LineOp(5, -10, 5, 10), LineOp(-5, -10, -5, 10), "SetDrawWidth(1)"});

    RecordingSurface surface;
    GraphFigures::DrawGrid(surface);
    EXPECT_EQ(surface.log, expected);
}

TEST(GraphFigures, MarkIsARedSolidCircleThenBlackFill) {
    RecordingSurface surface;
    GraphFigures::DrawMark(surface, 4, -7);
    EXPECT_EQ(surface.log, MarkOps(4, -7));
}

TEST(GraphFigures, AnswerIsTheRedLineThenAMarkInEveryColumn) {
    const struct {
        int a;
        int b;
    } cases[] = {{1, 0}, {7, 9}, {-8, -3}};
    for (const auto [a, b] : cases) {
        // The ends are not clipped to the grid: for a = 7, b = 9 the line runs from (-10, 61) to
        // (10, -79).
        Log expected{"SetDrawWidth(2)", "SetForeColor(#ff0000)",
                     LineOp(-10, -(a * -10 + b), 10, -(a * 10 + b)), "SetDrawWidth(1)",
                     "SetForeColor(#000000)"};
        // All 21 columns get a mark, even where y lies outside the grid.
        for (int i = -10; i <= 10; ++i) {
            const Log mark = MarkOps(i, -(a * i + b));
            expected.insert(expected.end(), mark.begin(), mark.end());
        }
        RecordingSurface surface;
        GraphFigures::DrawAnswer(surface, a, b);
        EXPECT_EQ(surface.log, expected) << "a=" << a << " b=" << b;
    }
}

} // namespace
