#include "GraphFigures.h"
#include "SurfaceCanvas.h"
#include "support/ImageProbe.h"
#include "support/LayoutPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace ImageProbe;

// The surface's size in logical pixels, as the window's layout gives it.
constexpr int kWidth = LayoutPixels::kSurface.width;
constexpr int kHeight = LayoutPixels::kSurface.height;

// The device pixel column and row of a surface coordinate.
int Col(double x, double dpr = 1) {
    return LayoutPixels::SurfaceColumn(x, dpr);
}
int Row(double y, double dpr = 1) {
    return LayoutPixels::SurfaceRow(y, dpr);
}

// The pixels a band of `width` pixels centred on pixel c covers.
std::set<int> Band(int c, int width) {
    std::set<int> pixels;
    for (int p = c - (width - 1) / 2; p <= c + width / 2; ++p) {
        pixels.insert(p);
    }
    return pixels;
}

// The members of `pixels` from `low` to `high`.
std::set<int> Within(const std::set<int>& pixels, int low, int high) {
    return {pixels.lower_bound(low), pixels.upper_bound(high)};
}

std::vector<std::uint32_t> Snapshot(const SurfaceCanvas& canvas) {
    return {canvas.Pixels(), canvas.Pixels() + (canvas.Width() * canvas.Height())};
}

TEST(SurfaceCanvas, StartsAndClearsToTheBackgroundOnly) {
    SurfaceCanvas canvas;
    EXPECT_EQ(canvas.Width(), kWidth);
    EXPECT_EQ(canvas.Height(), kHeight);
    EXPECT_EQ(Colours(canvas), std::set<Colour>{kPaleYellow});
    GraphFigures::DrawGrid(canvas);
    GraphFigures::DrawAnswer(canvas, 3, -2);
    canvas.Clear();
    EXPECT_EQ(Colours(canvas), std::set<Colour>{kPaleYellow});
}

// The buffer holds each pixel as its shell shows it without converting, row
// after row: red, green, blue and 255 bytes for a browser canvas's image data;
// the word 0xFFRRGGBB (bytes blue, green, red, 255) for Qt's RGB32. Either
// way the colours are the same.
TEST(SurfaceCanvas, PixelsArePackedInTheSurfacesOrderRowByRow) {
    const struct {
        PixelOrder order;
        std::vector<int> topLeftTwo; // a pixel drawn in (1, 2, 3), then the background
        std::vector<int> secondRow;  // the background
    } cases[] = {
        {PixelOrder::Rgba, {1, 2, 3, 255, 255, 255, 128, 255}, {255, 255, 128, 255}},
        {PixelOrder::Xrgb, {3, 2, 1, 255, 128, 255, 255, 255}, {128, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order == PixelOrder::Rgba ? "RGBA" : "XRGB");
        SurfaceCanvas canvas(1.0, c.order);
        EXPECT_EQ(canvas.Order(), c.order);
        canvas.SetForeColor({1, 2, 3});
        canvas.Line(-10, -10, -10, -10); // the top-left pixel
        const auto* bytes = reinterpret_cast<const unsigned char*>(canvas.Pixels());
        EXPECT_EQ((std::vector<int>(bytes, bytes + 8)), c.topLeftTwo);
        const std::size_t secondRow = 4 * kWidth;
        EXPECT_EQ((std::vector<int>(bytes + secondRow, bytes + secondRow + 4)), c.secondRow);
        EXPECT_EQ(canvas.Pixel(0, 0), ToPixel({1, 2, 3}, c.order));
        EXPECT_EQ(canvas.Color(0, 0), (Rgb{1, 2, 3}));
        EXPECT_EQ(canvas.Color(1, 0), SurfaceCanvas::kBackground);
    }
}

// Both orders carry every colour there and back.
TEST(Pixels, EveryOrderKeepsTheColour) {
    const Rgb colours[] = {{0, 0, 0},   {255, 0, 0},     {0, 255, 0},
                           {0, 0, 255}, {255, 255, 128}, {1, 2, 3}};
    for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Xrgb}) {
        for (const Rgb colour : colours) {
            EXPECT_EQ(FromPixel(ToPixel(colour, order), order), colour);
            EXPECT_EQ(ToPixel(colour, order) >> 24U, 0xFFU) << "opaque";
        }
    }
    EXPECT_NE(ToPixel({255, 0, 0}, PixelOrder::Rgba), ToPixel({255, 0, 0}, PixelOrder::Xrgb));
}

TEST(SurfaceCanvas, StartsWithAThinBlackPen) {
    SurfaceCanvas canvas;
    EXPECT_EQ(canvas.DrawWidth(), 1);
    EXPECT_EQ(canvas.ForeColor(), (Rgb{0, 0, 0}));
    EXPECT_EQ(canvas.FillColor(), (Rgb{0, 0, 0}));
}

struct GridCase {
    double dpr;
    int width;
    int height;
};

void PrintTo(const GridCase& c, std::ostream* out) {
    *out << "ratio_" << c.dpr;
}

class GridTest : public testing::TestWithParam<GridCase> {};

// Along a row and a column that cross no horizontal or vertical line, the
// black pixels are exactly the bands of the 21 lines each way.
TEST_P(GridTest, DrawsEveryLineCrispAtItsPixels) {
    const double dpr = GetParam().dpr;
    SurfaceCanvas canvas(dpr);
    ASSERT_EQ(canvas.Width(), GetParam().width);
    ASSERT_EQ(canvas.Height(), GetParam().height);
    canvas.Clear();
    GraphFigures::DrawGrid(canvas);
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
    EXPECT_EQ(ColumnsOf(canvas, freeRow, kBlack), columns);
    EXPECT_EQ(RowsOf(canvas, freeColumn, kBlack), rows);

    // Lines run from -10 to 10 both ways, and nothing is grey or blurred.
    const std::set<int> lastLine = RowsOf(canvas, Col(10, dpr), kBlack);
    for (int r = Row(-10, dpr); r <= Row(10, dpr); ++r) {
        EXPECT_TRUE(lastLine.contains(r)) << r;
    }
    EXPECT_EQ(Colours(canvas), (std::set<Colour>{kBlack, kPaleYellow}));
    EXPECT_EQ(canvas.DrawWidth(), 1);
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, GridTest,
                         testing::Values(GridCase{1.0, kWidth, kHeight}, GridCase{1.5, 410, 338},
                                         GridCase{2.0, 546, 450}));

// At ratio 1, in plain pixel numbers: the edge lines lie on the left and top
// edges and just inside the others (0.1 unit is left over beyond 10), the
// axes are three pixels wide on column 135 and row 111, the lines at ±5 two.
TEST(SurfaceCanvas, GridLinesAtRatioOneLieOnTheirPixels) {
    SurfaceCanvas canvas;
    GraphFigures::DrawGrid(canvas);
    const std::set<int> columns = ColumnsOf(canvas, Row(0.5), kBlack);
    const std::set<int> rows = RowsOf(canvas, Col(0.5), kBlack);
    const struct {
        const char* line;
        const std::set<int>& pixels;
        int low;
        int high;
        std::set<int> black;
    } cases[] = {
        {"x = -10", columns, 0, 5, {0}},
        {"x = -5", columns, 64, 71, {67, 68}},
        {"x = 0", columns, 130, 140, {134, 135, 136}},
        {"x = 10", columns, 266, 272, {271}},
        {"y = -10", rows, 0, 5, {0}},
        {"y = 0", rows, 105, 117, {110, 111, 112}},
        {"y = 5", rows, 160, 172, {167, 168}},
        {"y = 10", rows, 218, 224, {223}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Within(c.pixels, c.low, c.high), c.black) << c.line;
    }
}

TEST(SurfaceCanvas, LinesAfterTheGridAreThinAgain) {
    SurfaceCanvas canvas;
    GraphFigures::DrawGrid(canvas);
    canvas.Clear();
    canvas.Line(-10, 0.5f, 10, 0.5f);
    EXPECT_EQ(RowsOf(canvas, 50, kBlack), std::set<int>{Row(0.5)});
}

// A mark on the origin: a red disc with a one-pixel black ring, round on
// screen, 4 pixels in radius.
TEST(SurfaceCanvas, MarkIsARedDiscWithABlackRing) {
    SurfaceCanvas canvas;
    GraphFigures::DrawMark(canvas, 0, 0);
    const int cx = Col(0);
    const int cy = Row(0);
    EXPECT_EQ(At(canvas, cx, cy), kRed);
    for (int d : {-4, 4}) {
        EXPECT_EQ(At(canvas, cx + d, cy), kBlack) << d;
        EXPECT_EQ(At(canvas, cx, cy + d), kBlack) << d;
        EXPECT_EQ(At(canvas, cx + d * 5 / 4, cy), kPaleYellow) << d;
        EXPECT_EQ(At(canvas, cx, cy + d * 5 / 4), kPaleYellow) << d;
    }
    for (int d = -3; d <= 3; ++d) {
        EXPECT_EQ(At(canvas, cx + d, cy), kRed) << d;
        EXPECT_EQ(At(canvas, cx, cy + d), kRed) << d;
    }
    // Round on screen: as many pixels wide as high, symmetric both ways.
    EXPECT_EQ(ColumnsOf(canvas, cy, kRed).size(), RowsOf(canvas, cx, kRed).size());
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            EXPECT_EQ(At(canvas, cx + dx, cy + dy), At(canvas, cx - dx, cy - dy))
                << dx << "," << dy;
        }
    }
    EXPECT_EQ(canvas.FillColor(), (Rgb{0, 0, 0}));
    EXPECT_EQ(canvas.FillStyleSetting(), FillStyle::Solid);
}

// At any pixel ratio a mark is as many device pixels in radius, to the
// nearest pixel, as its radius in units spans on the surface.
TEST(SurfaceCanvas, MarkRadiusFollowsTheRatio) {
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.6667, 3.0, 4.2857, 5.143}) {
        SurfaceCanvas canvas(ratio);
        GraphFigures::DrawMark(canvas, 0, 0);
        const int row = Row(0, ratio);
        std::set<int> columns = ColumnsOf(canvas, row, kRed);
        columns.merge(ColumnsOf(canvas, row, kBlack));
        const double radius = (static_cast<double>(columns.size()) - 1) / 2;
        EXPECT_NEAR(radius,
                    GraphFigures::kMarkRadius * kWidth * ratio / WindowGeometry::kGraphUnitsAcross,
                    0.5)
            << "the mark's radius at ratio " << ratio;
    }
}

TEST(SurfaceCanvas, CircleWithTransparentFillIsARingOnly) {
    SurfaceCanvas canvas;
    canvas.SetFillColor({255, 0, 0});
    canvas.SetFillStyle(FillStyle::Transparent);
    canvas.Circle(0, 0, 0.3f);
    EXPECT_EQ(At(canvas, Col(0), Row(0)), kPaleYellow);
    EXPECT_EQ(At(canvas, Col(0) + 4, Row(0)), kBlack);
}

TEST(SurfaceCanvas, FiguresOutsideTheSurfaceAreClipped) {
    SurfaceCanvas canvas;
    canvas.SetFillColor({255, 0, 0});
    canvas.SetFillStyle(FillStyle::Solid);
    canvas.Circle(30, -30, 0.3f);
    canvas.Line(-100, -100, -50, -60);
    canvas.Line(-10, -79, 10, -61); // y = 7x + 9 beyond the top
    EXPECT_EQ(Colours(canvas), std::set<Colour>{kPaleYellow});

    // Of a disc at x = -10.2 only its right part shows.
    canvas.Circle(-10.2f, 0, 0.3f);
    EXPECT_EQ(At(canvas, 0, Row(0)), kRed);
    EXPECT_EQ(At(canvas, 1, Row(0)), kBlack);
}

TEST(SurfaceCanvas, FarOffAndNonFiniteFiguresAreHarmless) {
    SurfaceCanvas canvas;
    canvas.SetFillStyle(FillStyle::Solid);
    canvas.Line(-1e30f, 5e29f, 1e30f, -5e29f);
    canvas.Line(std::nanf(""), 0, 0, std::nanf(""));
    canvas.Circle(1e30f, 1e30f, 1e30f);
    canvas.Circle(std::nanf(""), 0, 0.3f);
    canvas.Circle(0, 0, 1e30f); // covers the whole surface
    EXPECT_EQ(Colours(canvas), std::set<Colour>{kBlack});
}

struct AnswerCase {
    int a;
    int b;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << "y=" << c.a << "x" << (c.b < 0 ? "" : "+") << c.b;
}

class AnswerTest : public testing::TestWithParam<AnswerCase> {};

// The answer's red line passes through every column of its span, and a mark
// sits on the line's point in every column whose point is on the surface.
TEST_P(AnswerTest, DrawsTheLineAndItsMarks) {
    const auto [a, b] = GetParam();
    SurfaceCanvas canvas;
    GraphFigures::DrawAnswer(canvas, a, b);

    int visibleMarks = 0;
    for (int i = -10; i <= 10; ++i) {
        const int y = -(a * i + b);
        if (Row(y) >= 0 && Row(y) < kHeight) {
            ++visibleMarks;
            EXPECT_EQ(At(canvas, Col(i), Row(y)), kRed) << "mark at x=" << i;
            if (Col(i) + 4 < kWidth) {
                EXPECT_EQ(At(canvas, Col(i) + 4, Row(y)), kBlack) << "ring at x=" << i;
            }
        }
    }
    // Between the marks, the line is red within a pixel or two of its ideal row.
    for (double x = -9.5; x <= 9.5; x += 1) {
        const int ideal = Row(-(a * x + b));
        if (ideal < 2 || ideal > kHeight - 3) {
            continue;
        }
        const std::set<int> red = RowsOf(canvas, Col(x), kRed);
        bool near = false;
        for (int r : red) {
            near = near || std::abs(r - ideal) <= 2 * std::abs(a);
        }
        EXPECT_TRUE(near) << "line at x=" << x;
    }
    EXPECT_EQ(Colours(canvas), (std::set<Colour>{kBlack, kRed, kPaleYellow}));
    EXPECT_EQ(canvas.DrawWidth(), 1);
    EXPECT_EQ(canvas.ForeColor(), (Rgb{0, 0, 0}));
    EXPECT_EQ(canvas.FillColor(), (Rgb{0, 0, 0}));

    // Drawing it again changes nothing.
    const std::vector<std::uint32_t> once = Snapshot(canvas);
    GraphFigures::DrawAnswer(canvas, a, b);
    EXPECT_EQ(Snapshot(canvas), once);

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

struct SlantCase {
    double dpr;
    int pen;
};

void PrintTo(const SlantCase& c, std::ostream* out) {
    *out << "ratio_" << c.dpr << "_pen_" << c.pen;
}

class SlantedLineTest : public testing::TestWithParam<SlantCase> {};

// Slanted lines are solid, in the pen's colour only, and as wide as the pen
// at the pixel ratio: away from their ends, each column (or row, for steep
// lines) holds one run of the band's height (width) across it, rounded up
// or down.
TEST_P(SlantedLineTest, IsSolidAndAsWideAsThePen) {
    const auto [dpr, pen] = GetParam();
    const double width = std::lround(pen * dpr);
    const struct {
        float x1, y1, x2, y2;
    } lines[] = {{-10, -8, 10, 3}, {-9, 9, 9, -2}, {-3, -9, 2, 9}, {4, 9, -1, -9}};
    for (const auto& line : lines) {
        SurfaceCanvas canvas(dpr);
        canvas.SetDrawWidth(pen);
        canvas.SetForeColor({255, 0, 0});
        canvas.Line(line.x1, line.y1, line.x2, line.y2);
        EXPECT_EQ(Colours(canvas), (std::set<Colour>{kRed, kPaleYellow}));

        const double dx = Col(line.x2, dpr) - Col(line.x1, dpr);
        const double dy = Row(line.y2, dpr) - Row(line.y1, dpr);
        const bool steep = std::abs(dy) > std::abs(dx);
        const double across = width * std::hypot(dx, dy) / std::max(std::abs(dx), std::abs(dy));
        // By value: std::minmax answers with references to its arguments.
        const std::pair<int, int> span = steep ? std::minmax(Row(line.y1, dpr), Row(line.y2, dpr))
                                               : std::minmax(Col(line.x1, dpr), Col(line.x2, dpr));
        const auto [first, last] = span;
        for (int u = first + (2 * static_cast<int>(width));
             u <= last - (2 * static_cast<int>(width)); ++u) {
            const std::set<int> run = steep ? ColumnsOf(canvas, u, kRed) : RowsOf(canvas, u, kRed);
            ASSERT_FALSE(run.empty()) << "nothing drawn at " << u;
            ASSERT_EQ(*run.rbegin() - *run.begin() + 1, static_cast<int>(run.size()))
                << "a gap across the line at " << u;
            ASSERT_GE(static_cast<double>(run.size()), std::floor(across)) << "thin at " << u;
            ASSERT_LE(static_cast<double>(run.size()), std::ceil(across)) << "thick at " << u;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PixelRatiosAndPens, SlantedLineTest,
                         testing::Values(SlantCase{1, 1}, SlantCase{1, 2}, SlantCase{1, 3},
                                         SlantCase{1.5, 1}, SlantCase{1.5, 2}, SlantCase{2, 1},
                                         SlantCase{2, 2}, SlantCase{2, 3}));

TEST(SurfaceCanvas, AnswerEndMarksAreCutByTheEdges) {
    SurfaceCanvas canvas;
    GraphFigures::DrawAnswer(canvas, 1, 0);
    // (-10, -10) is drawn at the bottom-left: its disc is cut by the left edge.
    EXPECT_EQ(At(canvas, 0, Row(10)), kRed);
    EXPECT_EQ(At(canvas, 3, Row(10)), kRed);
    EXPECT_EQ(At(canvas, 4, Row(10)), kBlack);
    // (10, 10) is drawn at the top-right: its disc is cut by the top edge.
    EXPECT_EQ(At(canvas, Col(10), 0), kRed);
    EXPECT_EQ(At(canvas, Col(10), 4), kBlack);
}

TEST(SurfaceCanvas, AnswerMarksLookLikePressMarks) {
    SurfaceCanvas answer;
    GraphFigures::DrawAnswer(answer, 1, 0);
    SurfaceCanvas press;
    GraphFigures::DrawMark(press, 3, -3);
    // The answer's line runs under its mark; only the disc's pixels compare.
    for (int y = Row(-3) - 4; y <= Row(-3) + 4; ++y) {
        for (int x = Col(3) - 4; x <= Col(3) + 4; ++x) {
            if (At(press, x, y) != kPaleYellow) {
                EXPECT_EQ(At(answer, x, y), At(press, x, y)) << x << "," << y;
            }
        }
    }
}

// The canvas tells which device pixels changed, so that only they are repainted.
TEST(SurfaceCanvas, TellsWhatChanged) {
    SurfaceCanvas canvas;
    EXPECT_TRUE(canvas.TakeDirty().Empty());
    canvas.Clear();
    EXPECT_EQ(canvas.TakeDirty().Rects(), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
    EXPECT_TRUE(canvas.TakeDirty().Empty());

    GraphFigures::DrawMark(canvas, 0, 0);
    EXPECT_EQ(canvas.TakeDirty().Rects(), (std::vector<PixelRect>{{Col(0) - 4, Row(0) - 4, 9, 9}}));

    canvas.Line(-10, 0.5f, 10, 0.5f);
    EXPECT_EQ(canvas.TakeDirty().Rects(), (std::vector<PixelRect>{{0, Row(0.5), Col(10) + 1, 1}}));

    canvas.Circle(30, 30, 0.3f); // off the surface: nothing changes
    canvas.Line(-100, -100, -50, -60);
    EXPECT_TRUE(canvas.TakeDirty().Empty());

    // Every changed pixel lies in the reported area.
    const std::vector<std::uint32_t> before = Snapshot(canvas);
    GraphFigures::DrawAnswer(canvas, -2, 3);
    const DirtyRegion dirty = canvas.TakeDirty();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (before[(y * kWidth) + x] != canvas.Pixel(x, y)) {
                ASSERT_TRUE(dirty.Contains(x, y)) << x << "," << y;
            }
        }
    }
}

// A change of ratio leaves a cleared buffer of the new size, on which the
// picture drawn again is crisp.
TEST(SurfaceCanvas, ChangingThePixelRatioGivesAClearedBufferToDrawAgain) {
    SurfaceCanvas canvas;
    GraphFigures::DrawGrid(canvas);
    canvas.SetDevicePixelRatio(2);
    EXPECT_EQ(canvas.Width(), 546);
    EXPECT_EQ(canvas.Height(), 450);
    EXPECT_EQ(Colours(canvas), (std::set<Colour>{kPaleYellow}));
    GraphFigures::DrawGrid(canvas);
    EXPECT_EQ(At(canvas, 2 * Col(0), 2 * Row(0.5)), kBlack);
    EXPECT_EQ(Colours(canvas), (std::set<Colour>{kBlack, kPaleYellow}));
}

} // namespace
