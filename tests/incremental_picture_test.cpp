// The drill's picture drawn by IncrementalPicture is SurfacePicture's, pixel
// for pixel, after any sequence of drawing calls; the changes it tells are
// every pixel that changed, so that a copy updated with them alone (as the
// page's canvas is) shows the drawing; and the next question redraws only
// where the last one drew.
#include "GraphFigures.h"
#include "IncrementalPicture.h"
#include "SurfaceCanvas.h"
#include "SurfacePicture.h"
#include "support/CanvasDifference.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A canvas drawn on incrementally, a copy that takes only the changes it
// tells, and a canvas drawn on whole by SurfacePicture for comparison.
struct Pictures {
    // The page shows the whole buffer when it is made.
    explicit Pictures(double ratio)
        : incremental(ratio), whole(ratio),
          shown(incremental.Pixels(),
                incremental.Pixels() + (incremental.Width() * incremental.Height())) {}

    void ClearSurface() {
        picture.ClearSurface();
        wholePicture.ClearSurface();
    }
    void DrawGrid() {
        picture.DrawGrid();
        wholePicture.DrawGrid();
    }
    void DrawMark(int x, int y) {
        picture.DrawMark(x, y);
        wholePicture.DrawMark(x, y);
    }
    void DrawAnswer(int a, int b) {
        picture.DrawAnswer(a, b);
        wholePicture.DrawAnswer(a, b);
    }
    void ChangeRatio(double ratio) {
        incremental.SetDevicePixelRatio(ratio);
        picture.Reset();
        whole.SetDevicePixelRatio(ratio);
        // The page shows the whole new buffer.
        picture.TakeChanged();
        shown.assign(incremental.Pixels(),
                     incremental.Pixels() + (incremental.Width() * incremental.Height()));
    }
    // What a page shows after copying the changed rectangles: the changes.
    DirtyRegion Show() {
        DirtyRegion changed = picture.TakeChanged();
        for (const PixelRect& rect : changed.Rects()) {
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    const std::size_t at = (static_cast<std::size_t>(y) * incremental.Width()) + x;
                    shown[at] = incremental.Pixels()[at];
                }
            }
        }
        return changed;
    }
    // Empty when the canvas is SurfacePicture's drawing and the copy shows it.
    std::string Difference() const {
        const std::string drawn = FirstDifference(incremental, whole);
        if (!drawn.empty()) {
            return "drawn: " + drawn;
        }
        for (int y = 0; y < incremental.Height(); ++y) {
            for (int x = 0; x < incremental.Width(); ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * incremental.Width()) + x;
                if (shown[at] != incremental.Pixels()[at]) {
                    return "shown: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") changed, not told";
                }
            }
        }
        return {};
    }

    SurfaceCanvas incremental;
    IncrementalPicture picture{incremental};
    SurfaceCanvas whole;
    SurfacePicture wholePicture{whole};
    std::vector<std::uint32_t> shown;
};

class IncrementalPictureStorm : public testing::TestWithParam<double> {};

// Questions, presses and answers as a learner makes them, and every other
// order of the calls too, shown now and then.
TEST_P(IncrementalPictureStorm, DrawsAndTellsWhatSurfacePictureDraws) {
    const double ratio = GetParam();
    Pictures pictures(ratio);
    std::mt19937 random(static_cast<unsigned>(ratio * 1000));
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> lattice(-11, 11);
    std::uniform_int_distribution<int> slope(-8, 7);
    std::string steps;
    for (int step = 0; step < 400; ++step) {
        switch (kind(random)) {
        case 0:
        case 1: // a question
            pictures.ClearSurface();
            pictures.DrawGrid();
            steps += "Q";
            break;
        case 2:
        case 3:
            pictures.DrawMark(lattice(random), lattice(random));
            steps += "m";
            break;
        case 4:
            pictures.DrawAnswer(slope(random), lattice(random));
            steps += "a";
            break;
        case 5:
            pictures.ClearSurface();
            steps += "c";
            break;
        case 6:
            pictures.DrawGrid();
            steps += "g";
            break;
        case 7: // another ratio, or back
            pictures.ChangeRatio(pictures.incremental.DevicePixelRatio() == ratio ? ratio * 1.5
                                                                                  : ratio);
            steps += "R";
            break;
        default:
            break;
        }
        pictures.Show();
        steps += "|";
        const std::string difference = pictures.Difference();
        ASSERT_TRUE(difference.empty()) << difference << " after " << steps;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, IncrementalPictureStorm, testing::Values(1.0, 1.5, 2.0, 5.143),
                         [](const testing::TestParamInfo<double>& info) {
                             return "ratio_" + std::to_string(static_cast<int>(info.param * 1000));
                         });

// What a question leaves for the next, on a 4K projector's graph: the
// answers of slopes 1, 3 and -8 with their marks. The rectangles told hold
// not many more pixels than really changed, counted on the canvas itself
// (a box around a slanted line would hold most of the graph).
struct Answer {
    int a;
    int b;
    const char* name;
};

class NextQuestion : public testing::TestWithParam<Answer> {};

TEST_P(NextQuestion, RedrawsOnlyWhereTheLastOneDrew) {
    const Answer answer = GetParam();
    Pictures pictures(5.143);
    pictures.ClearSurface();
    pictures.DrawGrid();
    const long long whole =
        static_cast<long long>(pictures.incremental.Width()) * pictures.incremental.Height();
    EXPECT_EQ(pictures.Show().Area(), whole) << "the first grid is drawn whole";
    for (const int x : {0, 1, -1}) {
        pictures.DrawMark(x, (answer.a * x) + answer.b);
    }
    pictures.DrawAnswer(answer.a, answer.b);
    pictures.Show();
    const std::vector<std::uint32_t> answered = pictures.shown;
    pictures.ClearSurface();
    pictures.DrawGrid();
    const DirtyRegion changed = pictures.Show();
    EXPECT_EQ(pictures.Difference(), "");
    long long differ = 0;
    for (std::size_t i = 0; i < answered.size(); ++i) {
        differ += answered[i] != pictures.shown[i] ? 1 : 0;
    }
    EXPECT_GT(differ, 0);
    EXPECT_LE(changed.Area(), 5 * differ)
        << changed.Rects().size() << " rectangles told for " << differ << " pixels changed";

    // A question with nothing drawn on it leaves nothing to draw again.
    pictures.ClearSurface();
    pictures.DrawGrid();
    EXPECT_TRUE(pictures.Show().Empty());
    EXPECT_EQ(pictures.Difference(), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, NextQuestion,
                         testing::Values(Answer{1, -3, "y_x_minus_3"},
                                         Answer{3, -3, "y_3x_minus_3"},
                                         Answer{-8, -3, "y_minus_8x_minus_3"}),
                         [](const testing::TestParamInfo<Answer>& info) {
                             return info.param.name;
                         });

// A clear with no grid after it is carried out before anything else.
TEST(IncrementalPicture, AClearAloneIsTheBackground) {
    Pictures pictures(1);
    pictures.ClearSurface();
    pictures.DrawGrid();
    pictures.DrawAnswer(1, 2);
    pictures.Show();
    pictures.ClearSurface();
    pictures.Show();
    EXPECT_EQ(pictures.Difference(), "");
    EXPECT_EQ(FirstDifference(pictures.incremental, SurfaceCanvas(1)), "");
    pictures.ClearSurface();
    pictures.DrawMark(0, 0);
    pictures.Show();
    EXPECT_EQ(pictures.Difference(), "");
}

// After solving, each press draws the answer again: nothing changes, and
// nothing is told; drawn over anything else, it is drawn.
TEST(IncrementalPicture, TheAnswerAgainChangesNothing) {
    Pictures pictures(5.143);
    pictures.ClearSurface();
    pictures.DrawGrid();
    pictures.DrawAnswer(3, -5);
    EXPECT_FALSE(pictures.Show().Rects().empty());
    pictures.DrawAnswer(3, -5);
    EXPECT_TRUE(pictures.Show().Rects().empty()) << "the same answer over itself";
    EXPECT_EQ(pictures.Difference(), "");

    const struct {
        const char* between;
        void (*draw)(Pictures&);
    } cases[] = {
        {"another answer", [](Pictures& p) { p.DrawAnswer(-1, 2); }},
        {"a mark", [](Pictures& p) { p.DrawMark(4, -7); }},
        {"the grid", [](Pictures& p) { p.DrawGrid(); }},
        {"a clear", [](Pictures& p) { p.ClearSurface(); }},
    };
    for (const auto& drawn : cases) {
        drawn.draw(pictures);
        pictures.Show();
        pictures.DrawAnswer(3, -5);
        EXPECT_FALSE(pictures.Show().Rects().empty()) << "the answer after " << drawn.between;
        EXPECT_EQ(pictures.Difference(), "") << "the answer after " << drawn.between;
    }
    pictures.ChangeRatio(2);
    pictures.DrawAnswer(3, -5);
    EXPECT_FALSE(pictures.Show().Rects().empty()) << "the answer on a new buffer";
    EXPECT_EQ(pictures.Difference(), "") << "the answer on a new buffer";
}

// A new buffer holds nothing of the old one: the next grid is drawn whole.
TEST(IncrementalPicture, AfterANewBufferTheGridIsDrawnWhole) {
    Pictures pictures(1);
    pictures.ClearSurface();
    pictures.DrawGrid();
    pictures.DrawMark(0, 0);
    pictures.ChangeRatio(2);
    pictures.ClearSurface();
    pictures.DrawGrid();
    EXPECT_EQ(pictures.Show().Bounds(), (PixelRect{0, 0, 546, 450}));
    EXPECT_EQ(pictures.Difference(), "");
}

} // namespace
