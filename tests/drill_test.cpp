#include "Drill.h"
#include "ProblemTexts.h"
#include "support/MockDrillView.h"
#include "support/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using testing::_;
using testing::InSequence;
using testing::NiceMock;
using testing::StrictMock;

// A drill that has been started, with a scripted source and a view that
// accepts any call unless a test says otherwise.
class DrillTest : public testing::Test {
protected:
    DrillTest() { drill.Start(); }

    // Asks a question with slope a and intercept b, ignoring the view calls.
    void Ask(int a, int b) {
        random.Push(USlope(a));
        random.Push(UIntercept(b));
        drill.AskQuestion();
        ASSERT_EQ(drill.Slope(), a);
        ASSERT_EQ(drill.Intercept(), b);
        testing::Mock::VerifyAndClearExpectations(&view);
    }

    // Presses the mathematical point (x, y), i.e. the surface point (x, -y).
    void Press(int x, int y) {
        drill.SurfaceMouseDown(static_cast<float>(x), static_cast<float>(-y));
    }

    NiceMock<MockDrillView> view;
    ScriptedRandom random;
    Drill drill{view, random};
};

// The window has loaded: the source is seeded once, no question is open and
// the drill touches no control. A press now has nothing to count (see the
// table of ignored presses), and the first question starts from no hits.
TEST(DrillStart, SeedsTheSourceOnceAndTouchesNoControl) {
    StrictMock<MockDrillView> view; // fails on any view call
    ScriptedRandom random;
    Drill drill(view, random);
    drill.Start();
    EXPECT_EQ(random.seeds, 1);
    EXPECT_EQ(drill.QuestionNo(), 0);
    EXPECT_EQ(drill.HitCount(), 0);
    EXPECT_FALSE(drill.QuestionOpen());
}

TEST_F(DrillTest, AskQuestionCallsTheViewInOrder) {
    random.Push(USlope(3));
    random.Push(UIntercept(-5));
    {
        InSequence order;
        EXPECT_CALL(view, ShowSurface());
        EXPECT_CALL(view, ClearSurface());
        EXPECT_CALL(view, DrawGrid());
        EXPECT_CALL(view, SetEquationText("y= 3x -5"));
        EXPECT_CALL(view, SetQuestionText("第1問"));
        EXPECT_CALL(view, ShowTexts());
        EXPECT_CALL(view, SetAskVisible(false));
    }
    EXPECT_CALL(view, DrawMark(_, _)).Times(0);
    EXPECT_CALL(view, DrawAnswer(_, _)).Times(0);
    drill.AskQuestion();
    EXPECT_EQ(drill.QuestionNo(), 1);
    EXPECT_EQ(drill.HitCount(), 0);
    EXPECT_TRUE(drill.QuestionOpen());
}

// The two random values a question draws, and what they must give.
struct DrawCase {
    const char* name;
    float u1;
    float u2;
    int slope;
    int intercept;
};

// Names the case in test listings, where its bytes would mean nothing.
void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

class DrillDrawTest : public DrillTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(DrillDrawTest, MapsRandomValuesToSlopeAndIntercept) {
    random.Push(GetParam().u1);
    random.Push(GetParam().u2);
    drill.AskQuestion();
    EXPECT_EQ(drill.Slope(), GetParam().slope);
    EXPECT_EQ(drill.Intercept(), GetParam().intercept);
}

constexpr float kBelowOne = 0x1.fffffep-1f; // the largest float below 1

INSTANTIATE_TEST_SUITE_P(
    Extremes, DrillDrawTest,
    testing::Values(DrawCase{"SmallestValues", 0.0f, 0.0f, -8, -10},
                    DrawCase{"LargestValuesNeverGive8Or10", kBelowOne, kBelowOne, 7, 9},
                    DrawCase{"SlopeZeroBecomes3", 0.5f, 0.5f, 3, 0},
                    DrawCase{"JustBelowNineSixteenthsIsStillZero", 0.5625f - 0x1p-24f, 0.575f, 3,
                             1},
                    DrawCase{"NineSixteenthsGives1", 0.5625f, 0.475f, 1, -1},
                    DrawCase{"SevenSixteenthsGivesMinus1", 0.4375f, 0.075f, -1, -9},
                    DrawCase{"JustBelowOneHalfGivesMinus1", 0.5f - 0x1p-25f, 0.975f, -1, 9},
                    // the slope takes the first value drawn, the intercept the second
                    DrawCase{"SlopeIsDrawnBeforeIntercept", 0.0f, 0.999f, -8, 9}));

TEST_F(DrillTest, ThirdAcceptedPressDrawsTheAnswerAndShowsTheAskButton) {
    Ask(-2, 4);
    {
        InSequence order;
        EXPECT_CALL(view, DrawMark(0, -4));
        EXPECT_CALL(view, DrawMark(1, -2));
        EXPECT_CALL(view, DrawMark(2, 0));
        EXPECT_CALL(view, DrawAnswer(-2, 4));
        EXPECT_CALL(view, SetAskVisible(true));
    }
    Press(0, 4);
    Press(1, 2);
    EXPECT_TRUE(drill.QuestionOpen());
    Press(2, 0);
    EXPECT_EQ(drill.HitCount(), 3);
    EXPECT_FALSE(drill.QuestionOpen());
}

TEST_F(DrillTest, PressesAfterSolvingRedrawTheAnswerAndCountNoMore) {
    Ask(1, 0);
    Press(1, 1);
    Press(2, 2);
    Press(3, 3);
    testing::Mock::VerifyAndClearExpectations(&view);
    {
        InSequence order;
        for (int i = 0; i < 3; ++i) {
            EXPECT_CALL(view, DrawAnswer(1, 0)).RetiresOnSaturation();
            EXPECT_CALL(view, SetAskVisible(true)).RetiresOnSaturation();
        }
    }
    EXPECT_CALL(view, DrawMark(_, _)).Times(0);
    Press(4, 4);                                 // on the line
    Press(-4, 7);                                // off the line
    drill.SurfaceMouseDown(std::nanf(""), 0.0f); // not a press the grid can make
    EXPECT_EQ(drill.HitCount(), 3);
}

TEST_F(DrillTest, SamePointThreeTimesSolves) {
    Ask(5, -3);
    EXPECT_CALL(view, DrawMark(0, 3)).Times(3);
    EXPECT_CALL(view, DrawAnswer(5, -3));
    Press(0, -3);
    Press(0, -3);
    Press(0, -3);
    EXPECT_EQ(drill.HitCount(), 3);
}

TEST_F(DrillTest, QuestionWithTwoVisiblePointsIsSolvedByPressingOneAgain) {
    Ask(-8, -3); // only (0, -3) and (-1, 5) lie on the grid
    EXPECT_CALL(view, DrawAnswer(-8, -3));
    Press(0, -3);
    Press(-1, 5);
    Press(-1, 5);
    EXPECT_EQ(drill.HitCount(), 3);
}

// A press near a point of the line, given as a surface point, and the
// lattice point (surface coordinates) on which its mark must be drawn. How a
// press snaps is the lattice's rule; the drill judges and marks the snapped
// point, not the raw press, with y flipped for the line.
struct MarkCase {
    const char* name;
    int a; // the question's line y = a·x + b
    int b;
    float x; // the press
    float y;
    int markX;
    int markY;
};

void PrintTo(const MarkCase& c, std::ostream* out) {
    *out << c.name;
}

class DrillMarkTest : public DrillTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(DrillMarkTest, AcceptedPressDrawsAMarkOnTheSnappedPoint) {
    const MarkCase& c = GetParam();
    Ask(c.a, c.b);
    EXPECT_CALL(view, DrawMark(c.markX, c.markY));
    EXPECT_CALL(view, DrawAnswer(_, _)).Times(0);
    EXPECT_CALL(view, SetAskVisible(_)).Times(0);
    drill.SurfaceMouseDown(c.x, c.y);
    EXPECT_EQ(drill.HitCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SnappedPoints, DrillMarkTest,
    testing::Values(
        MarkCase{"NearAPoint", 2, 1, 1.3f, -2.8f, 1,
                 -3}, // (1, 3) on y = 2x + 1
                      // surface y 2.5 snaps to 3, the mathematical -3: on y = x at x = -3
        MarkCase{"SurfaceYGrowsDownwards", 1, 0, -3.0f, 2.5f, -3, 3},
        MarkCase{"BottomRightCorner", -1, 0, 10.09f, 10.09f, 10, 10},
        MarkCase{"NearTheLeftEdge", 1, 7, -9.9f, 3.4f, -10, 3}));

// A press the drill must ignore: no view call at all (the view is strict) and
// nothing counted, whether or not a question has been asked.
struct IgnoredPressCase {
    const char* name;
    bool asked; // a question y = a·x + b is open
    int a;
    int b;
    std::vector<std::pair<float, float>> presses; // surface points
};

void PrintTo(const IgnoredPressCase& c, std::ostream* out) {
    *out << c.name;
}

class DrillIgnoredPressTest : public testing::TestWithParam<IgnoredPressCase> {};

TEST_P(DrillIgnoredPressTest, MakesNoViewCallAndCountsNothing) {
    const IgnoredPressCase& c = GetParam();
    StrictMock<MockDrillView> view;
    ScriptedRandom random{USlope(c.a), UIntercept(c.b)};
    Drill drill(view, random);
    drill.Start();
    if (c.asked) {
        EXPECT_CALL(view, ShowSurface());
        EXPECT_CALL(view, ClearSurface());
        EXPECT_CALL(view, DrawGrid());
        EXPECT_CALL(view, SetEquationText(_));
        EXPECT_CALL(view, SetQuestionText(_));
        EXPECT_CALL(view, ShowTexts());
        EXPECT_CALL(view, SetAskVisible(false));
        drill.AskQuestion();
        testing::Mock::VerifyAndClearExpectations(&view);
    }
    for (const auto& [x, y] : c.presses) {
        drill.SurfaceMouseDown(x, y);
    }
    EXPECT_EQ(drill.HitCount(), 0);
    EXPECT_EQ(drill.QuestionNo(), c.asked ? 1 : 0);
    EXPECT_EQ(drill.QuestionOpen(), c.asked);
}

std::vector<std::pair<float, float>> TheXAxis() {
    std::vector<std::pair<float, float>> presses;
    for (int x = -10; x <= 10; ++x) {
        presses.emplace_back(static_cast<float>(x), 0.0f);
    }
    return presses;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();

INSTANTIATE_TEST_SUITE_P(
    Presses, DrillIgnoredPressTest,
    testing::Values(
        // before the first question there is no line for a press to lie on
        IgnoredPressCase{"BeforeTheFirstQuestion", false, 0, 0, TheXAxis()},
        // on y = 2x + 1, given as surface points
        IgnoredPressCase{"OffTheLine",
                         true,
                         2,
                         1,
                         {{5.0f, 5.0f}, {1.0f, -4.0f}, {0.0f, 0.0f}, {-10.0f, -10.0f}}},
        IgnoredPressCase{"NotFinite",
                         true,
                         1,
                         0,
                         {{kNaN, kNaN}, {kNaN, 0.0f}, {0.0f, kNaN}, {kInf, -kInf}, {-kInf, kInf}}},
        // on the line's extension beyond the grid, or far off it
        IgnoredPressCase{
            "OffTheGrid",
            true,
            1,
            0,
            {{11.0f, -11.0f}, {-11.0f, 11.0f}, {1e30f, -1e30f}, {kMax, 0.0f}, {-10.6f, 10.6f}}}));

TEST_F(DrillTest, NewQuestionResetsTheCountButNotTheNumber) {
    Ask(1, 0);
    Press(0, 0);
    Press(0, 0);
    EXPECT_EQ(drill.HitCount(), 2);
    Press(0, 0);
    EXPECT_CALL(view, SetQuestionText("第2問"));
    Ask(2, 0);
    EXPECT_EQ(drill.QuestionNo(), 2);
    EXPECT_EQ(drill.HitCount(), 0);
    EXPECT_TRUE(drill.QuestionOpen());
}

TEST_F(DrillTest, QuestionNumbersCountOnPast32767) {
    for (int n = 1; n <= 32769; ++n) {
        random.Push(0.25f);
        random.Push(0.25f);
        if (n >= 32767) {
            EXPECT_CALL(view, SetQuestionText(QuestionText(n)));
        }
        drill.AskQuestion();
    }
    EXPECT_EQ(drill.QuestionNo(), 32769);
}

TEST_F(DrillTest, PressesDoNotChangeTheQuestion) {
    Ask(-3, 7);
    Press(0, 7);
    Press(5, 5);
    EXPECT_EQ(drill.Slope(), -3);
    EXPECT_EQ(drill.Intercept(), 7);
    EXPECT_EQ(drill.QuestionNo(), 1);
}

// Every question the drill can pose can be solved on the grid: pressing its
// first lattice point inside the grid three times solves it.
TEST(DrillQuestions, EveryQuestionCanBeSolvedOnTheGrid) {
    NiceMock<MockDrillView> view;
    ScriptedRandom random;
    Drill drill(view, random);
    drill.Start();
    int questions = 0;
    for (int a = -8; a <= 7; ++a) {
        for (int b = -10; b <= 9; ++b) {
            if (a == 0) {
                continue;
            }
            random.Push(USlope(a));
            random.Push(UIntercept(b));
            drill.AskQuestion();
            ++questions;
            for (int x = -10; x <= 10 && drill.QuestionOpen(); ++x) {
                const int y = a * x + b;
                for (int press = 0; press < 3 && y >= -10 && y <= 10; ++press) {
                    drill.SurfaceMouseDown(static_cast<float>(x), static_cast<float>(-y));
                }
            }
            EXPECT_EQ(drill.HitCount(), 3) << "a=" << a << " b=" << b;
        }
    }
    EXPECT_EQ(questions, 300);
}

} // namespace
