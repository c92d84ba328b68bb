#include "GraphFigures.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

QString LineOp(int x1, int y1, int x2, int y2) {
    return QStringLiteral("Line(%1,%2,%3,%4)").arg(x1).arg(y1).arg(x2).arg(y2);
}

QStringList MarkOps(int x, int y) {
    return {"SetFillColor(#ff0000)", "SetFillStyle(Solid)",
            QStringLiteral("Circle(%1,%2,0.3)").arg(x).arg(y), "SetFillColor(#000000)"};
}

TEST(GraphFigures, GridIsThinLinesThenAxesThenTheFives) {
    QStringList expected;
    for (int i = -10; i <= 10; ++i) {
        expected << LineOp(i, -10, i, 10) << LineOp(-10, i, 10, i);
    }
    expected << "SetDrawWidth(3)" << LineOp(-10, 0, 10, 0) << LineOp(0, -10, 0, 10)
             << "SetDrawWidth(1)";
    expected << "SetDrawWidth(2)" << LineOp(-10, 5, 10, 5) << LineOp(-10, -5, 10, -5)
             << LineOp(5, -10, 5, 10) << LineOp(-5, -10, -5, 10) << "SetDrawWidth(1)";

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
        QStringList expected{"SetDrawWidth(2)", "SetForeColor(#ff0000)",
                             LineOp(-10, -(a * -10 + b), 10, -(a * 10 + b)), "SetDrawWidth(1)",
                             "SetForeColor(#000000)"};
        for (int i = -10; i <= 10; ++i) {
            expected << MarkOps(i, -(a * i + b));
        }
        RecordingSurface surface;
        GraphFigures::DrawAnswer(surface, a, b);
        EXPECT_EQ(surface.log, expected) << "a=" << a << " b=" << b;
    }
}

} // namespace
