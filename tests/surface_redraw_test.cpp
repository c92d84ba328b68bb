// A change of pixel ratio draws the surface again: afterwards its pixels are
// those of a fresh drawing of the same figures at the new ratio.
#include "GraphFigures.h"
#include "SurfaceCanvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What is on the surface: the figures drawn after a clear.
struct Scene {
    const char* name;
    std::function<void(DrawingSurface&)> draw;
};

void Question(DrawingSurface& surface) {
    surface.Clear();
    GraphFigures::DrawGrid(surface);
    GraphFigures::DrawMark(surface, 2, -3);
    GraphFigures::DrawMark(surface, 0, 3);
}

void Solved(DrawingSurface& surface) {
    Question(surface);
    GraphFigures::DrawMark(surface, 1, 0);
    GraphFigures::DrawAnswer(surface, 3, -3);
}

// A red and a black line crossing: which is on top shows who came last.
void Red(DrawingSurface& surface) {
    surface.SetForeColor(GraphFigures::kRed);
    surface.SetDrawWidth(2);
    surface.Line(-8, -6, 7, 5);
    surface.SetForeColor(GraphFigures::kBlack);
    surface.SetDrawWidth(1);
}
void Black(DrawingSurface& surface) {
    surface.Line(-8, 5, 7, -6);
}

const Scene kScenes[] = {
    {"question", Question},
    {"solved", Solved},
    // Every press after solving draws the answer again.
    {"solved_pressed_again",
     [](DrawingSurface& s) {
         Solved(s);
         GraphFigures::DrawAnswer(s, 3, -3);
         GraphFigures::DrawAnswer(s, 3, -3);
     }},
    // The red line drawn again over the black one, then something else:
    // the red is on top.
    {"repeat_broken_off",
     [](DrawingSurface& s) {
         s.Clear();
         Red(s);
         Black(s);
         Red(s);
         GraphFigures::DrawMark(s, 5, 5);
     }},
    // The same, with the ratio changing right after the red line.
    {"repeat_under_way",
     [](DrawingSurface& s) {
         s.Clear();
         Red(s);
         Black(s);
         Red(s);
     }},
};

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

const double kRatios[] = {0.5, 0.67, 0.9, 1, 1.25, 1.5, 2, 3};

// Empty when both hold the same pixels, else where they first differ.
std::string FirstDifference(const SurfaceCanvas& changed, const SurfaceCanvas& fresh) {
    char text[160];
    if (changed.Width() != fresh.Width() || changed.Height() != fresh.Height()) {
        std::snprintf(text, sizeof text, "%d×%d pixels, a fresh drawing %d×%d", changed.Width(),
                      changed.Height(), fresh.Width(), fresh.Height());
        return text;
    }
    for (int y = 0; y < fresh.Height(); ++y) {
        for (int x = 0; x < fresh.Width(); ++x) {
            if (changed.Pixel(x, y) != fresh.Pixel(x, y)) {
                const Rgb is = changed.Color(x, y);
                const Rgb should = fresh.Color(x, y);
                std::snprintf(text, sizeof text,
                              "pixel (%d, %d) is #%02x%02x%02x, in a fresh drawing #%02x%02x%02x",
                              x, y, is.r, is.g, is.b, should.r, should.g, should.b);
                return text;
            }
        }
    }
    return {};
}

using RedrawCase = std::tuple<Scene, double, double>; // the scene, from, to

class RatioChangeTest : public testing::TestWithParam<RedrawCase> {};

TEST_P(RatioChangeTest, EqualsAFreshDrawingAtTheNewRatio) {
    const auto& [scene, from, to] = GetParam();
    SurfaceCanvas canvas(from);
    scene.draw(canvas);
    canvas.SetDevicePixelRatio(to);
    SurfaceCanvas fresh(to);
    scene.draw(fresh);
    const std::string difference = FirstDifference(canvas, fresh);
    if (!difference.empty()) {
        ADD_FAILURE() << "ratio " << from << " → " << to << ", " << scene.name << ": "
                      << difference;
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

// There and back again, the surface is as it was, also after several moves.
TEST(RatioChange, RoundTripRestoresTheDrawing) {
    const std::vector<std::vector<double>> trips = {{1, 0.5, 1}, {1.25, 1, 1.25}, {1, 0.67, 3, 1}};
    for (const std::vector<double>& trip : trips) {
        SurfaceCanvas original(trip.front());
        Solved(original);
        SurfaceCanvas canvas(trip.front());
        Solved(canvas);
        std::string path = RatioName(trip.front()) + "%";
        for (std::size_t i = 1; i < trip.size(); ++i) {
            canvas.SetDevicePixelRatio(trip[i]);
            path += " → " + RatioName(trip[i]) + "%";
        }
        const std::string difference = FirstDifference(canvas, original);
        if (!difference.empty()) {
            ADD_FAILURE() << path << ": " << difference;
        }
    }
}

// The pen drawn with before a change is the pen after it.
TEST(RatioChange, KeepsThePen) {
    SurfaceCanvas canvas;
    canvas.SetDrawWidth(2);
    canvas.SetForeColor(GraphFigures::kRed);
    canvas.SetFillColor({1, 2, 3});
    canvas.SetFillStyle(FillStyle::Solid);
    canvas.SetDevicePixelRatio(2);
    EXPECT_EQ(canvas.DrawWidth(), 2);
    EXPECT_EQ(canvas.ForeColor(), GraphFigures::kRed);
    EXPECT_EQ(canvas.FillColor(), (Rgb{1, 2, 3}));
    EXPECT_EQ(canvas.FillStyleSetting(), FillStyle::Solid);
}

// The record of the drawing does not grow when the same figures are drawn
// again: after solving, every press draws the whole answer once more.
TEST(RatioChange, RecordStaysBoundedWhenFiguresRepeat) {
    SurfaceCanvas canvas;
    Solved(canvas);
    const std::size_t solved = canvas.RecordSize();
    // 48 grid lines, three marks, the answer's line and 21 marks.
    EXPECT_EQ(solved, 48U + 3U + 22U);
    for (int press = 0; press < 1000; ++press) {
        GraphFigures::DrawAnswer(canvas, 3, -3);
    }
    EXPECT_EQ(canvas.RecordSize(), solved) << "after 1000 presses after solving";

    // Other repeats: a mark twice in a row, two figures in turn.
    SurfaceCanvas other;
    Question(other);
    const std::size_t question = other.RecordSize();
    for (int i = 0; i < 100; ++i) {
        GraphFigures::DrawMark(other, 5, 5);
    }
    EXPECT_EQ(other.RecordSize(), question + 1) << "one mark drawn 100 times";
    GraphFigures::DrawAnswer(other, 1, 0);
    const std::size_t both = other.RecordSize();
    for (int i = 0; i < 100; ++i) {
        GraphFigures::DrawMark(other, 5, 5);
        GraphFigures::DrawAnswer(other, 1, 0);
    }
    EXPECT_EQ(other.RecordSize(), both) << "a mark and an answer drawn in turn 100 times";

    // A clear forgets it all.
    other.Clear();
    EXPECT_EQ(other.RecordSize(), 0U);
    other.SetDevicePixelRatio(2);
    SurfaceCanvas fresh(2);
    EXPECT_EQ(FirstDifference(other, fresh), "");
}

} // namespace
