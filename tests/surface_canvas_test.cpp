#include "GraphFigures.h"
#include "SurfaceCanvas.h"
#include "support/ImageProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace ImageProbe;

// The device pixel column and row of a surface coordinate: the surface is
// 273 × 225 logical pixels across 20.1 units, starting at -10.
int Col(double x, double dpr = 1) {
    return static_cast<int>(std::floor((x + 10) * 273 * dpr / 20.1));
}
int Row(double y, double dpr = 1) {
    return static_cast<int>(std::floor((y + 10) * 225 * dpr / 20.1));
}

// The pixels a band of `width` pixels centred on pixel c covers.
std::set<int> Band(int c, int width) {
    std::set<int> pixels;
    for (int p = c - (width - 1) / 2; p <= c + width / 2; ++p) {
        pixels.insert(p);
    }
    return pixels;
}

TEST(SurfaceCanvas, StartsAndClearsToTheBackgroundOnly) {
    SurfaceCanvas canvas;
    EXPECT_EQ(canvas.Image().size(), QSize(273, 225));
    EXPECT_EQ(Colours(canvas.Image()), std::set<QRgb>{kPaleYellow});
    GraphFigures::DrawGrid(canvas);
    GraphFigures::DrawAnswer(canvas, 3, -2);
    canvas.Clear();
    EXPECT_EQ(Colours(canvas.Image()), std::set<QRgb>{kPaleYellow});
}

TEST(SurfaceCanvas, StartsWithAThinBlackPen) {
    SurfaceCanvas canvas;
    EXPECT_EQ(canvas.DrawWidth(), 1);
    EXPECT_EQ(canvas.ForeColor(), QColor(Qt::black));
    EXPECT_EQ(canvas.FillColor(), QColor(Qt::black));
}

TEST(SurfaceCanvas, EdgeLinesLieOnTheLeftAndTopEdgesAndJustInsideTheOthers) {
    EXPECT_EQ(Col(-10), 0);
    EXPECT_EQ(Row(-10), 0);
    EXPECT_EQ(Col(10), 271); // 272 is the last column: 0.1 unit is left over
    EXPECT_EQ(Row(10), 223); // 224 is the last row
    EXPECT_EQ(Col(0), 135);
    EXPECT_EQ(Row(0), 111);
}

struct GridCase {
    double dpr;
    QSize size;
};

class GridTest : public testing::TestWithParam<GridCase> {};

// Along a row and a column that cross no horizontal or vertical line, the
// black pixels are exactly the bands of the 21 lines each way.
TEST_P(GridTest, DrawsEveryLineCrispAtItsPixels) {
    const double dpr = GetParam().dpr;
    SurfaceCanvas canvas(dpr);
    ASSERT_EQ(canvas.Image().size(), GetParam().size);
    canvas.Clear();
    GraphFigures::DrawGrid(canvas);
    const QImage& image = canvas.Image();
    const auto thin = static_cast<int>(std::lround(1 * dpr));
    const auto medium = static_cast<int>(std::lround(2 * dpr));
    const auto bold = static_cast<int>(std::lround(3 * dpr));

    std::set<int> columns;
    std::set<int> rows;
    for (int i = -10; i <= 10; ++i) {
        const int width = i == 0 ? bold : (i == 5 || i == -5) ? medium : thin;
        columns.merge(Band(Col(i, dpr), width));
        rows.merge(Band(Row(i, dpr), width));
    }
    const int freeRow = Row(0.5, dpr);    // between y = 0 and y = 1
    const int freeColumn = Col(0.5, dpr); // between x = 0 and x = 1
    EXPECT_EQ(ColumnsOf(image, freeRow, kBlack), columns);
    EXPECT_EQ(RowsOf(image, freeColumn, kBlack), rows);

    // Lines run from -10 to 10 both ways, and nothing is grey or blurred.
    const std::set<int> lastLine = RowsOf(image, Col(10, dpr), kBlack);
    for (int r = Row(-10, dpr); r <= Row(10, dpr); ++r) {
        EXPECT_TRUE(lastLine.contains(r)) << r;
    }
    EXPECT_EQ(Colours(image), (std::set<QRgb>{kBlack, kPaleYellow}));
    EXPECT_EQ(canvas.DrawWidth(), 1);
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, GridTest,
                         testing::Values(GridCase{1.0, {273, 225}}, GridCase{1.5, {410, 338}},
                                         GridCase{2.0, {546, 450}}));

TEST(SurfaceCanvas, GridWidthsAtRatioOne) {
    SurfaceCanvas canvas;
    GraphFigures::DrawGrid(canvas);
    const int freeRow = Row(0.5);
    const std::set<int> black = ColumnsOf(canvas.Image(), freeRow, kBlack);
    EXPECT_TRUE(black.contains(0));
    EXPECT_TRUE(black.contains(271));
    EXPECT_FALSE(black.contains(272));
    EXPECT_EQ(Band(135, 3), (std::set<int>{134, 135, 136})); // the axis
    for (int c : {134, 135, 136}) {
        EXPECT_TRUE(black.contains(c)) << c;
    }
    EXPECT_FALSE(black.contains(133));
    EXPECT_FALSE(black.contains(137));
}

TEST(SurfaceCanvas, LinesAfterTheGridAreThinAgain) {
    SurfaceCanvas canvas;
    GraphFigures::DrawGrid(canvas);
    canvas.Clear();
    canvas.Line(-10, 0.5f, 10, 0.5f);
    EXPECT_EQ(RowsOf(canvas.Image(), 50, kBlack), std::set<int>{Row(0.5)});
}

// A mark on the origin: a red disc with a one-pixel black ring, round on
// screen, 4 pixels in radius.
TEST(SurfaceCanvas, MarkIsARedDiscWithABlackRing) {
    SurfaceCanvas canvas;
    GraphFigures::DrawMark(canvas, 0, 0);
    const QImage& image = canvas.Image();
    const int cx = Col(0);
    const int cy = Row(0);
    EXPECT_EQ(At(image, cx, cy), kRed);
    for (int d : {-4, 4}) {
        EXPECT_EQ(At(image, cx + d, cy), kBlack) << d;
        EXPECT_EQ(At(image, cx, cy + d), kBlack) << d;
        EXPECT_EQ(At(image, cx + d * 5 / 4, cy), kPaleYellow) << d;
        EXPECT_EQ(At(image, cx, cy + d * 5 / 4), kPaleYellow) << d;
    }
    for (int d = -3; d <= 3; ++d) {
        EXPECT_EQ(At(image, cx + d, cy), kRed) << d;
        EXPECT_EQ(At(image, cx, cy + d), kRed) << d;
    }
    // Round on screen: as many pixels wide as high, symmetric both ways.
    EXPECT_EQ(ColumnsOf(image, cy, kRed).size(), RowsOf(image, cx, kRed).size());
    EXPECT_EQ(image.copy(cx - 4, cy - 4, 9, 9),
              image.copy(cx - 4, cy - 4, 9, 9).mirrored(true, true));
    EXPECT_EQ(canvas.FillColor(), QColor(Qt::black));
    EXPECT_EQ(canvas.FillStyleSetting(), FillStyle::Solid);
}

TEST(SurfaceCanvas, CircleWithTransparentFillIsARingOnly) {
    SurfaceCanvas canvas;
    canvas.SetFillColor(Qt::red);
    canvas.SetFillStyle(FillStyle::Transparent);
    canvas.Circle(0, 0, 0.3f);
    EXPECT_EQ(At(canvas.Image(), Col(0), Row(0)), kPaleYellow);
    EXPECT_EQ(At(canvas.Image(), Col(0) + 4, Row(0)), kBlack);
}

TEST(SurfaceCanvas, FiguresOutsideTheSurfaceAreClipped) {
    SurfaceCanvas canvas;
    canvas.SetFillColor(Qt::red);
    canvas.SetFillStyle(FillStyle::Solid);
    canvas.Circle(30, -30, 0.3f);
    canvas.Line(-100, -100, -50, -60);
    canvas.Line(-10, -79, 10, -61); // y = 7x + 9 beyond the top
    EXPECT_EQ(Colours(canvas.Image()), std::set<QRgb>{kPaleYellow});

    // Of a disc at x = -10.2 only its right part shows.
    canvas.Circle(-10.2f, 0, 0.3f);
    EXPECT_EQ(At(canvas.Image(), 0, Row(0)), kRed);
    EXPECT_EQ(At(canvas.Image(), 1, Row(0)), kBlack);
}

TEST(SurfaceCanvas, FarOffAndNonFiniteFiguresAreHarmless) {
    SurfaceCanvas canvas;
    canvas.SetFillStyle(FillStyle::Solid);
    canvas.Line(-1e30f, 5e29f, 1e30f, -5e29f);
    canvas.Line(std::nanf(""), 0, 0, std::nanf(""));
    canvas.Circle(1e30f, 1e30f, 1e30f);
    canvas.Circle(std::nanf(""), 0, 0.3f);
    canvas.Circle(0, 0, 1e30f); // covers the whole surface
    EXPECT_EQ(Colours(canvas.Image()), std::set<QRgb>{kBlack});
}

struct AnswerCase {
    int a;
    int b;
};

class AnswerTest : public testing::TestWithParam<AnswerCase> {};

// The answer's red line passes through every column of its span, and a mark
// sits on the line's point in every column whose point is on the surface.
TEST_P(AnswerTest, DrawsTheLineAndItsMarks) {
    const auto [a, b] = GetParam();
    SurfaceCanvas canvas;
    GraphFigures::DrawAnswer(canvas, a, b);
    const QImage& image = canvas.Image();

    int visibleMarks = 0;
    for (int i = -10; i <= 10; ++i) {
        const int y = -(a * i + b);
        if (Row(y) >= 0 && Row(y) < 225) {
            ++visibleMarks;
            EXPECT_EQ(At(image, Col(i), Row(y)), kRed) << "mark at x=" << i;
            if (Col(i) + 4 < 273) {
                EXPECT_EQ(At(image, Col(i) + 4, Row(y)), kBlack) << "ring at x=" << i;
            }
        }
    }
    // Between the marks, the line is red within a pixel or two of its ideal row.
    for (double x = -9.5; x <= 9.5; x += 1) {
        const int ideal = Row(-(a * x + b));
        if (ideal < 2 || ideal > 222) {
            continue;
        }
        const std::set<int> red = RowsOf(image, Col(x), kRed);
        bool near = false;
        for (int r : red) {
            near = near || std::abs(r - ideal) <= 2 * std::abs(a);
        }
        EXPECT_TRUE(near) << "line at x=" << x;
    }
    EXPECT_EQ(Colours(image), (std::set<QRgb>{kBlack, kRed, kPaleYellow}));
    EXPECT_EQ(canvas.DrawWidth(), 1);
    EXPECT_EQ(canvas.ForeColor(), QColor(Qt::black));
    EXPECT_EQ(canvas.FillColor(), QColor(Qt::black));

    // Drawing it again changes nothing.
    const QImage once = image.copy();
    GraphFigures::DrawAnswer(canvas, a, b);
    EXPECT_EQ(canvas.Image(), once);

    if (a == 1 && b == 0) {
        EXPECT_EQ(visibleMarks, 21);
    }
    if (a == 7 && b == 9) {
        EXPECT_EQ(visibleMarks, 3); // i = -2, -1, 0
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, AnswerTest,
                         testing::Values(AnswerCase{1, 0}, AnswerCase{7, 9}, AnswerCase{-2, 3},
                                         AnswerCase{-8, -3}, AnswerCase{-1, -10}));

TEST(SurfaceCanvas, AnswerEndMarksAreCutByTheEdges) {
    SurfaceCanvas canvas;
    GraphFigures::DrawAnswer(canvas, 1, 0);
    const QImage& image = canvas.Image();
    // (-10, -10) is drawn at the bottom-left: its disc is cut by the left edge.
    EXPECT_EQ(At(image, 0, Row(10)), kRed);
    EXPECT_EQ(At(image, 3, Row(10)), kRed);
    EXPECT_EQ(At(image, 4, Row(10)), kBlack);
    // (10, 10) is drawn at the top-right: its disc is cut by the top edge.
    EXPECT_EQ(At(image, Col(10), 0), kRed);
    EXPECT_EQ(At(image, Col(10), 4), kBlack);
}

TEST(SurfaceCanvas, AnswerMarksLookLikePressMarks) {
    SurfaceCanvas answer;
    GraphFigures::DrawAnswer(answer, 1, 0);
    SurfaceCanvas press;
    GraphFigures::DrawMark(press, 3, -3);
    const QRect around(Col(3) - 4, Row(-3) - 4, 9, 9);
    // The answer's line runs under its mark; only the disc's pixels compare.
    const QImage a = answer.Image().copy(around);
    const QImage p = press.Image().copy(around);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (At(p, x, y) != kPaleYellow) {
                EXPECT_EQ(At(a, x, y), At(p, x, y)) << x << "," << y;
            }
        }
    }
}

// The canvas tells which device pixels changed, so that only they are repainted.
TEST(SurfaceCanvas, TellsWhatChanged) {
    SurfaceCanvas canvas;
    EXPECT_TRUE(canvas.TakeDirty().isEmpty());
    canvas.Clear();
    EXPECT_EQ(canvas.TakeDirty(), QRect(0, 0, 273, 225));
    EXPECT_TRUE(canvas.TakeDirty().isEmpty());

    GraphFigures::DrawMark(canvas, 0, 0);
    EXPECT_EQ(canvas.TakeDirty(), QRect(Col(0) - 4, Row(0) - 4, 9, 9));

    canvas.Line(-10, 0.5f, 10, 0.5f);
    EXPECT_EQ(canvas.TakeDirty(), QRect(0, Row(0.5), Col(10) + 1, 1));

    canvas.Circle(30, 30, 0.3f); // off the surface: nothing changes
    canvas.Line(-100, -100, -50, -60);
    EXPECT_TRUE(canvas.TakeDirty().isEmpty());

    // Every changed pixel lies in the reported area.
    const QImage before = canvas.Image().copy();
    GraphFigures::DrawAnswer(canvas, -2, 3);
    const QRect dirty = canvas.TakeDirty();
    for (int y = 0; y < 225; ++y) {
        for (int x = 0; x < 273; ++x) {
            if (before.pixel(x, y) != canvas.Image().pixel(x, y)) {
                ASSERT_TRUE(dirty.contains(x, y)) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceCanvas, ChangingThePixelRatioKeepsTheDrawing) {
    SurfaceCanvas canvas;
    GraphFigures::DrawGrid(canvas);
    canvas.SetDevicePixelRatio(2);
    EXPECT_EQ(canvas.Image().size(), QSize(546, 450));
    EXPECT_EQ(At(canvas.Image(), 2 * Col(0), 2 * Row(0.5)), kBlack);
    EXPECT_EQ(Colours(canvas.Image()), (std::set<QRgb>{kBlack, kPaleYellow}));
}

} // namespace
