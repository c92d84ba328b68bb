#include "LineRaster.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A small image to draw on, in pixels.
constexpr int kWidth = 48;
constexpr int kHeight = 36;
constexpr PixelRect kImage{0, 0, kWidth, kHeight};

// Which pixels of the image a line covers.
class Coverage {
public:
    Coverage(PixelPoint from, PixelPoint to, int width) {
        RasteriseLine(from, to, width, kImage, [this](const PixelRect& run) { Fill(run); });
    }

    bool At(int x, int y) const { return covered_[Index(x, y)] != 0; }
    int Count() const {
        int count = 0;
        for (int covered : covered_) {
            count += covered;
        }
        return count;
    }
    // A fault: a run off the image, of no pixels, or across several rows
    // and columns, or a pixel given twice.
    const std::string& Fault() const { return fault_; }
    bool operator==(const Coverage& other) const { return covered_ == other.covered_; }

private:
    static std::size_t Index(int x, int y) { return (static_cast<std::size_t>(y) * kWidth) + x; }

    void Fill(const PixelRect& run) {
        if (run.Empty() || (run.width != 1 && run.height != 1) || !kImage.Contains(run.x, run.y) ||
            !kImage.Contains(run.x + run.width - 1, run.y + run.height - 1)) {
            fault_ = "run " + std::to_string(run.x) + "," + std::to_string(run.y) + " " +
                     std::to_string(run.width) + "x" + std::to_string(run.height);
            return;
        }
        for (int y = run.y; y < run.y + run.height; ++y) {
            for (int x = run.x; x < run.x + run.width; ++x) {
                if (covered_[Index(x, y)] != 0) {
                    fault_ = "pixel " + std::to_string(x) + "," + std::to_string(y) + " twice";
                }
                covered_[Index(x, y)] = 1;
            }
        }
    }

    std::vector<int> covered_ = std::vector<int>(static_cast<std::size_t>(kWidth) * kHeight);
    std::string fault_;
};

enum class Side { Above, Below, Left, Right };

// Where a pixel's centre lies with respect to the ideal line between the
// centres of two pixels: its distance from the line, how far along it (from
// 0 at `from` to 1 at `to`), and on which side of it.
struct Place {
    double distance;
    double along;
    Side beyond;
};

Place PlaceOf(int x, int y, PixelPoint from, PixelPoint to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const double px = x - from.x;
    const double py = y - from.y;
    const double cross = (px * dy) - (py * dx);
    const bool steep = std::abs(dy) > std::abs(dx);
    // With rows growing downwards, a centre right of a line going down has a
    // positive cross product, as does one above a line going right.
    const Side side = steep ? ((cross > 0) == (dy > 0) ? Side::Right : Side::Left)
                            : ((cross > 0) == (dx > 0) ? Side::Above : Side::Below);
    return {std::abs(cross) / length, ((px * dx) + (py * dy)) / (length * length), side};
}

constexpr double kTie = 1e-9;

struct LineCase {
    const char* name;
    PixelPoint from;
    PixelPoint to;
};

const LineCase kVisibleLines[] = {
    {"ShallowDownRight", {3, 5}, {40, 17}},
    {"ShallowUpRight", {3, 30}, {44, 21}},
    {"ShallowDownLeft", {45, 2}, {1, 20}},
    {"SteepDown", {10, 2}, {17, 33}},
    {"SteepUpLeft", {30, 34}, {22, 1}},
    {"SteepUpRight", {5, 35}, {9, 0}},
    {"Diagonal", {2, 2}, {33, 33}},
    {"AntiDiagonal", {40, 3}, {9, 34}},
    {"OnePixelOffHorizontal", {0, 10}, {47, 11}},
    {"OnePixelOffVertical", {20, 0}, {21, 35}},
    {"Short", {20, 20}, {21, 22}},
    // Whole lengths (45 and 35 pixels), so that pixel centres lie on the edges.
    {"ShallowOfWholeLength", {4, 6}, {40, 33}},
    {"SteepOfWholeLength", {30, 2}, {9, 30}},
    {"PartlyOffTopLeft", {-20, -5}, {30, 20}},
    {"ThroughTheImage", {10, -50}, {30, 80}},
    {"PartlyOffRight", {30, 12}, {90, 30}},
};

struct RasterCase {
    LineCase line;
    int width;
};

std::vector<RasterCase> VisibleCases() {
    std::vector<RasterCase> cases;
    for (const LineCase& line : kVisibleLines) {
        // Pen widths 1 to 3 at pixel ratios 1 and 2.
        for (int width : {1, 2, 3, 4, 6}) {
            cases.push_back({line, width});
        }
    }
    return cases;
}

void PrintTo(const RasterCase& c, std::ostream* out) {
    *out << c.line.name << "_width_" << c.width;
}

class LineRasterTest : public testing::TestWithParam<RasterCase> {};

// The pixels are exactly those whose centres lie in the line's rectangle.
// Centres on its edges count on the flat ends, and on the long side of
// greater row (for lines nearer horizontal) or column (nearer vertical).
TEST_P(LineRasterTest, CoversThePixelsInTheLinesRectangle) {
    const auto& [line, width] = GetParam();
    const Coverage coverage(line.from, line.to, width);
    ASSERT_EQ(coverage.Fault(), "");
    const bool steep = std::abs(line.to.y - line.from.y) > std::abs(line.to.x - line.from.x);
    int wrong = 0;
    std::string firstWrong;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Place place = PlaceOf(x, y, line.from, line.to);
            const bool onEdge = std::abs(place.distance - (width / 2.0)) <= kTie;
            const bool acrossInside =
                place.distance < (width / 2.0) - kTie ||
                (onEdge && place.beyond == (steep ? Side::Right : Side::Below));
            const bool alongInside = place.along >= -kTie && place.along <= 1 + kTie;
            if (coverage.At(x, y) != (acrossInside && alongInside)) {
                ++wrong;
                if (firstWrong.empty()) {
                    firstWrong = std::to_string(x) + "," + std::to_string(y) +
                                 (coverage.At(x, y) ? " given" : " missing") +
                                 (onEdge ? " on the edge" : "");
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels wrong, the first " << firstWrong;
    for (const PixelPoint end : {line.from, line.to}) {
        if (kImage.Contains(end.x, end.y)) {
            EXPECT_TRUE(coverage.At(end.x, end.y)) << "end " << end.x << "," << end.y;
        }
    }
}

// In every column (for lines nearer horizontal) or row (nearer vertical)
// that the line spans on the image, some pixel lies within half the width
// of the ideal line.
TEST_P(LineRasterTest, FollowsTheIdealLineInEveryColumnOrRow) {
    const auto& [line, width] = GetParam();
    const Coverage coverage(line.from, line.to, width);
    const bool steep = std::abs(line.to.y - line.from.y) > std::abs(line.to.x - line.from.x);
    const std::pair<int, int> span =
        steep ? std::minmax(line.from.y, line.to.y) : std::minmax(line.from.x, line.to.x);
    const auto [first, last] = span;
    for (int u = std::max(first, 0); u <= std::min(last, (steep ? kHeight : kWidth) - 1); ++u) {
        bool near = false;
        for (int v = 0; v < (steep ? kWidth : kHeight); ++v) {
            const int x = steep ? v : u;
            const int y = steep ? u : v;
            near = near || (coverage.At(x, y) &&
                            PlaceOf(x, y, line.from, line.to).distance <= (width / 2.0) + kTie);
        }
        ASSERT_TRUE(near) << "no pixel near the line in " << (steep ? "row " : "column ") << u;
    }
}

// The pixels are one piece: each touches another by a side or a corner.
TEST_P(LineRasterTest, HasNoGaps) {
    const auto& [line, width] = GetParam();
    const Coverage coverage(line.from, line.to, width);
    std::vector<std::pair<int, int>> pending;
    std::vector<bool> seen(static_cast<std::size_t>(kWidth) * kHeight);
    for (int i = 0; i < kWidth * kHeight && pending.empty(); ++i) {
        if (coverage.At(i % kWidth, i / kWidth)) {
            pending.emplace_back(i % kWidth, i / kWidth);
            seen[i] = true;
        }
    }
    int reached = 0;
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        ++reached;
        for (int ny = y - 1; ny <= y + 1; ++ny) {
            for (int nx = x - 1; nx <= x + 1; ++nx) {
                const std::size_t at = (static_cast<std::size_t>(ny) * kWidth) + nx;
                if (kImage.Contains(nx, ny) && coverage.At(nx, ny) && !seen[at]) {
                    seen[at] = true;
                    pending.emplace_back(nx, ny);
                }
            }
        }
    }
    EXPECT_GT(reached, 0) << "nothing drawn";
    EXPECT_EQ(reached, coverage.Count()) << "the line falls apart";
}

TEST_P(LineRasterTest, IsTheSameFromEitherEnd) {
    const auto& [line, width] = GetParam();
    EXPECT_TRUE(Coverage(line.from, line.to, width) == Coverage(line.to, line.from, width));
}

INSTANTIATE_TEST_SUITE_P(Lines, LineRasterTest, testing::ValuesIn(VisibleCases()));

// A line one pixel off the horizontal or vertical is, near its start, the
// same band of pixels as a horizontal or vertical line of its width: the
// extra pixel of an even width below or to the right.
TEST(LineRaster, NearlyStraightLinesAreBandsLikeStraightOnes) {
    for (int width = 1; width <= 6; ++width) {
        const Coverage shallow({0, 10}, {47, 11}, width);
        const Coverage steep({20, 0}, {21, 35}, width);
        for (int offset = -4; offset <= 4; ++offset) {
            const bool inBand = offset >= -(width - 1) / 2 && offset <= width / 2;
            EXPECT_EQ(shallow.At(5, 10 + offset), inBand) << "width " << width << " row " << offset;
            EXPECT_EQ(steep.At(20 + offset, 5), inBand)
                << "width " << width << " column " << offset;
        }
    }
}

// Lines beyond the image, however far, give nothing, and lines with
// enormous ends still give only pixels of the image, in one piece.
TEST(LineRaster, FarOffLinesAreClippedSafely) {
    const struct {
        const char* name;
        PixelPoint from;
        PixelPoint to;
        bool crossesTheImage;
    } cases[] = {
        {"left of the image", {-30, -10}, {-5, 40}, false},
        {"below the image", {-10, 40}, {60, 50}, false},
        {"far right", {100000, 0}, {200000, 10}, false},
        {"ends at the extremes of int", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, true},
        {"across from far away", {-1000000000, 17}, {1000000000, 18}, true},
        {"steep from far away", {20, INT_MIN}, {21, INT_MAX}, true},
        {"far left, steep", {INT_MIN, 0}, {INT_MIN + 5, INT_MAX}, false},
    };
    for (const auto& c : cases) {
        for (int width : {1, 4, 1000000, INT_MAX}) {
            const Coverage coverage(c.from, c.to, width);
            EXPECT_EQ(coverage.Fault(), "") << c.name << ", width " << width;
            if (!c.crossesTheImage && width < kWidth) {
                EXPECT_EQ(coverage.Count(), 0) << c.name << ", width " << width;
            } else if (c.crossesTheImage) {
                EXPECT_GT(coverage.Count(), 0) << c.name << ", width " << width;
            }
        }
    }
}

} // namespace
