// The drill draws its whole present picture from its state (for a redraw at
// a new pixel ratio): the same calls in the same order as the presses made
// since the last clear, and the same pixels as they drew.
#include "Drill.h"
#include "PictureView.h"
#include "SurfaceCanvas.h"
#include "SurfacePicture.h"
#include "support/CanvasDifference.h"
#include "support/CanvasDrillView.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Writes down the drawing calls, one word each, such as "mark 2,-3".
class PictureLog final : public PictureView {
public:
    void ClearSurface() override { calls.emplace_back("clear"); }
    void DrawGrid() override { calls.emplace_back("grid"); }
    void DrawMark(int x, int y) override { Write("mark", x, y); }
    void DrawAnswer(int a, int b) override { Write("answer", a, b); }

    std::vector<std::string> calls;

private:
    void Write(const char* what, int first, int second) {
        calls.push_back(std::string(what) + " " + std::to_string(first) + "," +
                        std::to_string(second));
    }
};

struct PictureCase {
    const char* name;
    std::vector<DrillStep> steps;
    std::vector<std::string> picture; // marks on the surface: y grows downwards
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Joined(const std::vector<std::string>& calls) {
    std::string text;
    for (const std::string& call : calls) {
        text += (text.empty() ? "" : ", ") + call;
    }
    return text;
}

// y = 2x - 3 has the lattice points (0, -3), (1, -1), (2, 1) among others.
const PictureCase kCases[] = {
    {"before_the_first_question", {Press(0, -3)}, {"clear"}},
    {"open_without_marks", {Ask(2, -3), Press(5, 5)}, {"clear", "grid"}},
    {"open_with_one_mark", {Ask(2, -3), Press(1, -1)}, {"clear", "grid", "mark 1,1"}},
    {"open_with_two_marks_in_order",
     {Ask(2, -3), Press(2, 1), Press(5, 5), Press(0, -3)},
     {"clear", "grid", "mark 2,-1", "mark 0,3"}},
    {"open_with_the_same_point_twice",
     {Ask(2, -3), Press(1, -1), Press(1, -1)},
     {"clear", "grid", "mark 1,1", "mark 1,1"}},
    {"solved",
     {Ask(2, -3), Press(2, 1), Press(0, -3), Press(1, -1)},
     {"clear", "grid", "mark 2,-1", "mark 0,3", "mark 1,1", "answer 2,-3"}},
    {"solved_and_pressed_again",
     {Ask(2, -3), Press(2, 1), Press(0, -3), Press(1, -1), Press(1, -1), Press(7, 7)},
     {"clear", "grid", "mark 2,-1", "mark 0,3", "mark 1,1", "answer 2,-3"}},
    {"next_question_after_solving",
     {Ask(2, -3), Press(2, 1), Press(0, -3), Press(1, -1), Ask(-1, 4), Press(4, 0)},
     {"clear", "grid", "mark 4,0"}},
};

class DrawPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(DrawPictureTest, CallsTheFiguresOfTheState) {
    const PictureCase& c = GetParam();
    const DrilledCanvas drilled(1, c.steps);
    PictureLog log;
    drilled.drill.DrawPicture(log);
    if (log.calls != c.picture) {
        ADD_FAILURE() << c.name << ": the picture drawn is " << Joined(log.calls) << "; expected "
                      << Joined(c.picture);
    }
}

// Drawn on a canvas that held another picture, it leaves the pixels that the
// presses drew on theirs, at every ratio.
TEST_P(DrawPictureTest, EqualsWhatThePressesDrew) {
    const PictureCase& c = GetParam();
    for (const double ratio : {1.0, 1.5, 2.0}) {
        const DrilledCanvas drilled(ratio, c.steps);
        SurfaceCanvas redrawn(ratio);
        SurfacePicture picture(redrawn);
        picture.DrawGrid();
        picture.DrawAnswer(-1, 2);
        drilled.drill.DrawPicture(picture);
        const std::string difference = FirstDifference(redrawn, drilled.canvas);
        if (!difference.empty()) {
            ADD_FAILURE() << c.name << " at ratio " << ratio << ": " << difference
                          << " as the presses drew it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, DrawPictureTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
