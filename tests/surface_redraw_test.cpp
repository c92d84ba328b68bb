// A change of pixel ratio: the canvas is made anew at the new ratio and the
// drill draws its picture on it again. Afterwards its pixels are those of the
// same presses drawn at the new ratio from the start, byte for byte.
#include "GraphFigures.h"
#include "SurfaceCanvas.h"
#include "SurfacePicture.h"
#include "support/CanvasDifference.h"
#include "support/CanvasDrillView.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What the learner has done: y = 3x - 3 asked, and some of its points pressed.
struct Scene {
    const char* name;
    std::vector<DrillStep> steps;
};

const Scene kScenes[] = {
    {"question", {Ask(3, -3), Press(2, 3), Press(0, -3)}},
    {"solved", {Ask(3, -3), Press(2, 3), Press(0, -3), Press(1, 0)}},
    // Every press after solving draws the answer again.
    {"solved_pressed_again",
     {Ask(3, -3), Press(2, 3), Press(0, -3), Press(1, 0), Press(1, 0), Press(-4, 9)}},
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

const double kRatios[] = {0.5, 0.67, 0.9, 1, 1.25, 1.5, 2, 3};

// What the window does at a change of ratio.
void ChangeRatio(DrilledCanvas& drilled, double ratio) {
    drilled.canvas.SetDevicePixelRatio(ratio);
    SurfacePicture picture(drilled.canvas);
    drilled.drill.DrawPicture(picture);
}

using RedrawCase = std::tuple<Scene, double, double>; // the scene, from, to

class RatioChangeTest : public testing::TestWithParam<RedrawCase> {};

TEST_P(RatioChangeTest, EqualsAFreshDrawingAtTheNewRatio) {
    const auto& [scene, from, to] = GetParam();
    DrilledCanvas changed(from, scene.steps);
    ChangeRatio(changed, to);
    const DrilledCanvas fresh(to, scene.steps);
    const std::string difference = FirstDifference(changed.canvas, fresh.canvas);
    if (!difference.empty()) {
        ADD_FAILURE() << "ratio " << from << " → " << to << ", " << scene.name << ": " << difference
                      << " in a fresh drawing";
    }
}

// A ratio in percent, as a name: 0.67 is "67".
std::string RatioName(double ratio) {
    return std::to_string(static_cast<int>((ratio * 100) + 0.5));
}

// The scene and the ratios in percent, such as "solved_125_to_100".
std::string CaseName(const testing::TestParamInfo<RedrawCase>& info) {
    const auto& [scene, from, to] = info.param;
    return std::string(scene.name) + "_" + RatioName(from) + "_to_" + RatioName(to);
}

INSTANTIATE_TEST_SUITE_P(EveryPairOfRatios, RatioChangeTest,
                         testing::Combine(testing::ValuesIn(kScenes), testing::ValuesIn(kRatios),
                                          testing::ValuesIn(kRatios)),
                         CaseName);

// There and back again, the surface is as it was, also after several moves,
// and a press after them draws on the canvas of the last ratio.
TEST(RatioChange, RoundTripRestoresTheDrawing) {
    const std::vector<std::vector<double>> trips = {{1, 0.5, 1}, {1.25, 1, 1.25}, {1, 0.67, 3, 1}};
    const std::vector<DrillStep> question = {Ask(3, -3), Press(2, 3), Press(0, -3)};
    for (const std::vector<double>& trip : trips) {
        DrilledCanvas original(trip.front(), question);
        DrilledCanvas moved(trip.front(), question);
        std::string path = RatioName(trip.front()) + "%";
        for (std::size_t i = 1; i < trip.size(); ++i) {
            ChangeRatio(moved, trip[i]);
            path += " → " + RatioName(trip[i]) + "%";
        }
        original.drill.SurfaceMouseDown(1, 0); // the solving press, after the moves
        moved.drill.SurfaceMouseDown(1, 0);
        const std::string difference = FirstDifference(moved.canvas, original.canvas);
        if (!difference.empty()) {
            ADD_FAILURE() << path << ", then solved: " << difference << " had it stayed";
        }
    }
}

// The new buffer is cleared, all of it to be shown again; the pen drawn with
// before a change is the pen after it.
TEST(RatioChange, MakesAClearedBufferAndKeepsThePen) {
    SurfaceCanvas canvas;
    GraphFigures::DrawGrid(canvas);
    canvas.TakeDirty();
    canvas.SetDrawWidth(2);
    canvas.SetForeColor(GraphFigures::kRed);
    canvas.SetFillColor({1, 2, 3});
    canvas.SetFillStyle(FillStyle::Solid);
    canvas.SetDevicePixelRatio(2);
    EXPECT_EQ(FirstDifference(canvas, SurfaceCanvas(2)), "") << "the buffer at ratio 2";
    EXPECT_EQ(canvas.TakeDirty().Rects(), (std::vector<PixelRect>{{0, 0, 546, 450}}))
        << "what is to be shown again";
    EXPECT_EQ(canvas.DrawWidth(), 2);
    EXPECT_EQ(canvas.ForeColor(), GraphFigures::kRed);
    EXPECT_EQ(canvas.FillColor(), (Rgb{1, 2, 3}));
    EXPECT_EQ(canvas.FillStyleSetting(), FillStyle::Solid);
}

} // namespace
