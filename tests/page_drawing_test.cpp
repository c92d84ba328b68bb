// The browser shell's Form1 with a real Drill, on a page in memory whose
// canvas changes only by what the program resizes and puts on it: after
// every event (a question, a press on or off the line, a new pixel ratio or
// scale), the canvas is a fresh canvas at the ratio of the moment with the
// drill's picture drawn whole from its state.
#include "Drill.h"
#include "DrillView.h"
#include "Form1.h"
#include "RandomSource.h"
#include "SurfaceCanvas.h"
#include "SurfaceGeometry.h"
#include "SurfacePicture.h"
#include "support/FakePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

// The same values for the page's drill and its twin.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    void SeedFromClock() override {}
    float Next() override { return std::uniform_real_distribution<float>(0.0F, 1.0F)(engine_); }

private:
    std::mt19937 engine_;
};

// A view that shows nothing: the twin's state is all that is wanted of it.
class NoView final : public DrillView {
public:
    void ShowSurface() override {}
    void ClearSurface() override {}
    void DrawGrid() override {}
    void DrawMark(int /*x*/, int /*y*/) override {}
    void DrawAnswer(int /*a*/, int /*b*/) override {}
    void SetQuestionText(const std::string& /*text*/) override {}
    void SetEquationText(const std::string& /*text*/) override {}
    void ShowTexts() override {}
    void SetAskVisible(bool /*visible*/) override {}
};

// A screen's pixel ratio and the window's scale on it.
struct Screen {
    double devicePixelRatio;
    double scale;
};

// Screens whose products are the graph's ratios 1.25, 1.5, 2.6667, 3,
// 4.2857 and 5.143 (a 4K projector), and 1.
constexpr Screen kScreens[] = {{1.25, 1.0},   {1.5, 1.0},    {2.0, 1.33335}, {3.0, 1.0},
                               {1.0, 4.2857}, {2.0, 2.5715}, {1.0, 1.0}};

// The page's drill and a twin given the same values and presses, whose
// picture is drawn whole on a fresh canvas to compare with the page's.
class PageDrawing {
public:
    // The page made as it is while idle after its first frame: the graph
    // prepared, and shown on the hidden canvas unless told otherwise.
    explicit PageDrawing(unsigned seed, Screen screen, bool blankShown = true)
        : random_(seed), twinRandom_(seed), screen_(screen),
          form_(random_, screen.devicePixelRatio, screen.scale), twin_(view_, twinRandom_) {
        ThePage().Reset();
        form_.Load(); // the graph is not drawn yet, and hidden
        twin_.Start();
        form_.PrepareSurface();
        Record("the graph prepared");
        if (blankShown) {
            form_.ShowPreparedSurface();
            Record("the blank graph shown");
        }
    }

    bool AskVisible() const { return ThePage().askVisible; }
    int Slope() const { return twin_.Slope(); }
    int Intercept() const { return twin_.Intercept(); }

    void Ask() {
        form_.Command1Click();
        twin_.AskQuestion();
        Record("ask", kAnAsk);
    }
    // A press at the lattice point (x, y) of the graph, placed as the page
    // places it: in CSS pixels from the graph's corner at the window's scale.
    void Press(int x, int y) {
        const double across = (x - SurfaceGeometry::kLeft) * SurfaceGeometry::kLogicalWidth /
                              SurfaceGeometry::kExtent;
        const double down = (-y - SurfaceGeometry::kTop) * SurfaceGeometry::kLogicalHeight /
                            SurfaceGeometry::kExtent;
        form_.Picture1MouseDown(across * screen_.scale, down * screen_.scale);
        const SurfaceGeometry::SurfacePoint point = SurfaceGeometry::ToSurface(across, down);
        twin_.SurfaceMouseDown(point.x, point.y);
        Record("press (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    }
    // Three presses on the line, where it crosses the grid.
    void Solve() {
        for (int x = -10; x <= 10 && !AskVisible(); ++x) {
            const int y = (Slope() * x) + Intercept();
            if (y >= -10 && y <= 10) {
                Press(x, y);
            }
        }
    }
    void Move(Screen screen) {
        screen_ = screen;
        form_.SetScale(screen.devicePixelRatio, screen.scale);
        Record("ratio " + std::to_string(screen.devicePixelRatio * screen.scale));
    }

    // The rectangles the last event put on the canvas.
    std::size_t LastPuts() const { return lastPuts_; }

    // Empty while the page's canvas has shown the fresh picture after every event.
    const std::string& Fault() const { return fault_; }

private:
    static constexpr bool kAnAsk = true;

    void Record(const std::string& event, bool anAsk = false) {
        steps_.push_back(event);
        FakePage& page = ThePage();
        const std::vector<FakePage::Put> puts = page.TakePuts();
        lastPuts_ = puts.size();
        if (!fault_.empty()) {
            return;
        }
        if (puts.size() > Form1::kPutsPerEvent) {
            fault_ = std::to_string(puts.size()) + " rectangles put by one event, of at most " +
                     std::to_string(Form1::kPutsPerEvent) + ", after " + LastSteps();
            return;
        }
        // A question opens on the blank graph the page keeps at the canvas's
        // size, copied on the engine's side: never on the drawing's memory.
        if (anAsk && std::any_of(puts.begin(), puts.end(),
                                 [](const FakePage::Put& put) { return !put.fromBlank; })) {
            fault_ = "an ask put the drawing's memory rather than the blank graph kept, after " +
                     LastSteps();
            return;
        }
        if (!page.fault.empty()) {
            fault_ = page.fault + " after " + LastSteps();
            return;
        }
        if (!page.surfaceShown) {
            return; // the hidden canvas's pixels are nobody's
        }
        SurfaceCanvas fresh(screen_.devicePixelRatio * screen_.scale);
        SurfacePicture picture(fresh);
        twin_.DrawPicture(picture);
        fault_ = Difference(fresh);
        if (!fault_.empty()) {
            fault_ += " after " + LastSteps();
        }
    }

    // The events that led to a fault, the last few of them.
    std::string LastSteps() const {
        constexpr std::size_t kShown = 8;
        std::string text = steps_.size() > kShown ? "...; " : "";
        for (std::size_t i = steps_.size() > kShown ? steps_.size() - kShown : 0; i < steps_.size();
             ++i) {
            text += steps_[i] + (i + 1 < steps_.size() ? "; " : "");
        }
        return text;
    }

    static std::string Difference(const SurfaceCanvas& fresh) {
        const FakePage& page = ThePage();
        if (page.width != fresh.Width() || page.height != fresh.Height()) {
            return "the canvas is " + std::to_string(page.width) + "×" +
                   std::to_string(page.height) + ", the fresh one " +
                   std::to_string(fresh.Width()) + "×" + std::to_string(fresh.Height());
        }
        for (int y = 0; y < fresh.Height(); ++y) {
            for (int x = 0; x < fresh.Width(); ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * fresh.Width()) + x;
                if (page.canvas[at] != fresh.Pixel(x, y)) {
                    return "canvas pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") is not the fresh picture's";
                }
            }
        }
        return {};
    }

    SeededRandom random_;
    SeededRandom twinRandom_;
    Screen screen_;
    Form1 form_;
    NoView view_;
    Drill twin_;
    std::vector<std::string> steps_;
    std::string fault_;
    std::size_t lastPuts_ = 0;
};

// A new screen before the first question (a tablet turned, or a browser's
// bars changing the viewport as the page opens): the blank graph is kept
// anew at the new ratio and copied onto the hidden canvas, nothing else put
// on it, so that the first question finds it there at any ratio.
TEST(PageDrawing, ANewScreenBeforeTheFirstQuestionKeepsTheBlankGraphAnew) {
    PageDrawing page(7, kScreens[0]);
    for (const Screen& screen : {kScreens[5], kScreens[2]}) {
        page.Move(screen);
        const FakePage& fake = ThePage();
        EXPECT_EQ(fake.blank.size(), fake.canvas.size()) << "no blank graph kept at the new ratio";
        EXPECT_TRUE(fake.canvas == fake.blank) << "the hidden canvas is not the blank graph kept";
    }
    page.Ask();
    EXPECT_EQ(page.Fault(), "");
}

// The blank graph is on the canvas before the first question, made while the
// page is idle: the question, asked then or after a new screen, puts
// nothing; asked between the two idle tasks, it copies the kept graph in.
TEST(PageDrawing, TheFirstQuestionFindsTheBlankGraphOnTheCanvas) {
    struct Case {
        const char* name;
        bool blankShown;
        bool newScreen;
        std::size_t puts;
    };
    for (const Case& test :
         {Case{"shown while idle", true, false, 0}, Case{"after a new screen", true, true, 0},
          Case{"prepared, not shown yet", false, false, 1}}) {
        PageDrawing page(5, kScreens[0], test.blankShown);
        if (test.newScreen) {
            page.Move(kScreens[4]);
        }
        page.Ask();
        EXPECT_EQ(page.LastPuts(), test.puts) << test.name;
        EXPECT_EQ(page.Fault(), "") << test.name;
    }
}

// A new screen with a question open or solved (a tablet turned): the blank
// graph is kept anew at the new ratio, and every later question copies it in.
TEST(PageDrawing, QuestionsAfterANewScreenCopyTheBlankGraphKeptThere) {
    for (const bool solvedBefore : {false, true}) {
        PageDrawing page(11, kScreens[0]);
        page.Ask();
        if (solvedBefore) {
            page.Solve();
        }
        page.Move(kScreens[5]);
        page.Solve();
        for (int question = 0; question < 3; ++question) {
            page.Ask();
            page.Solve();
        }
        EXPECT_EQ(page.Fault(), "") << (solvedBefore ? "solved" : "open") << " at the new screen";
    }
}

class PageDrawingStorm : public testing::TestWithParam<Screen> {};

// Questions asked and solved as a learner does, presses off the line and
// after solving, and now and then another screen, with a question open or
// solved.
TEST_P(PageDrawingStorm, TheCanvasShowsTheDrillsPictureAfterEveryEvent) {
    const Screen start = GetParam();
    const unsigned seed = static_cast<unsigned>(start.devicePixelRatio * start.scale * 1000);
    PageDrawing page(seed, start);
    std::mt19937 choose(seed);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> lattice(-10, 10);
    std::uniform_int_distribution<std::size_t> screen(0, std::size(kScreens) - 1);
    for (int event = 0; event < 200 && page.Fault().empty(); ++event) {
        const int what = kind(choose);
        if (what == 0) {
            page.Move(kScreens[screen(choose)]);
        } else if (page.AskVisible() && what < 5) {
            page.Ask();
        } else if (what < 8) { // a lattice point of the line, where it is on the grid
            const int x = lattice(choose);
            const int y = (page.Slope() * x) + page.Intercept();
            page.Press(x, y >= -10 && y <= 10 ? y : lattice(choose));
        } else {
            page.Press(lattice(choose), lattice(choose));
        }
    }
    EXPECT_EQ(page.Fault(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, PageDrawingStorm, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return "ratio_" +
                                    std::to_string(static_cast<int>(info.param.devicePixelRatio *
                                                                    info.param.scale * 1000));
                         });

} // namespace
