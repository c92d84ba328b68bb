#include "Drill.h"
#include "ProblemTexts.h"
#include "support/MockDrillView.h"
#include "support/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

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

TEST_F(DrillTest, StartSeedsTheSourceOnceAndClearsTheCounter) {
    EXPECT_EQ(random.seeds, 1);
    EXPECT_EQ(drill.HitCount(), 0);
    EXPECT_EQ(drill.QuestionNo(), 0);
    EXPECT_FALSE(drill.QuestionOpen());
}

TEST(DrillStart, TouchesNoControl) {
    StrictMock<MockDrillView> view;
    ScriptedRandom random;
    Drill drill(view, random);
    drill.Start(); // a StrictMock fails on any view call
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

TEST_F(DrillTest, SlopeIsDrawnBeforeIntercept) {
    random.Push(0.0f);   // slope -8
    random.Push(0.999f); // intercept 9
    drill.AskQuestion();
    EXPECT_EQ(drill.Slope(), -8);
    EXPECT_EQ(drill.Intercept(), 9);
}

struct DrawCase {
    float u1;
    float u2;
    int slope;
    int intercept;
};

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
    testing::Values(DrawCase{0.0f, 0.0f, -8, -10},              // the smallest values
                    DrawCase{kBelowOne, kBelowOne, 7, 9},       // never 8 or 10
                    DrawCase{0.5f, 0.5f, 3, 0},                 // formula gives 0: slope 3
                    DrawCase{0.5625f - 0x1p-24f, 0.575f, 3, 1}, // just below 9/16 is still 0
                    DrawCase{0.5625f, 0.475f, 1, -1},           // 9/16 gives 1
                    DrawCase{0.4375f, 0.075f, -1, -9},
                    DrawCase{0.5f - 0x1p-25f, 0.975f, -1, 9})); // just below 1/2 gives -1

TEST_F(DrillTest, AcceptedPressDrawsAMarkOnTheSnappedPoint) {
    Ask(2, 1);
    EXPECT_CALL(view, DrawMark(1, -3)); // (1, 3) on y = 2x + 1, flipped
    EXPECT_CALL(view, DrawAnswer(_, _)).Times(0);
    EXPECT_CALL(view, SetAskVisible(_)).Times(0);
    drill.SurfaceMouseDown(1.3f, -2.8f);
    EXPECT_EQ(drill.HitCount(), 1);
}

TEST(DrillPress, PressOffTheLineMakesNoViewCallAtAll) {
    ScriptedRandom random{USlope(2), UIntercept(1)};
    StrictMock<MockDrillView> view;
    Drill drill(view, random);
    EXPECT_CALL(view, ShowSurface());
    EXPECT_CALL(view, ClearSurface());
    EXPECT_CALL(view, DrawGrid());
    EXPECT_CALL(view, SetEquationText(_));
    EXPECT_CALL(view, SetQuestionText(_));
    EXPECT_CALL(view, ShowTexts());
    EXPECT_CALL(view, SetAskVisible(false));
    drill.Start();
    drill.AskQuestion();
    testing::Mock::VerifyAndClearExpectations(&view);
    // Off y = 2x + 1, given as surface points: strict, so any call fails the test.
    for (const auto& [x, y] :
         {std::pair{5.0f, 5.0f}, {1.0f, -4.0f}, {0.0f, 0.0f}, {-10.0f, -10.0f}}) {
        drill.SurfaceMouseDown(x, y);
    }
    EXPECT_EQ(drill.HitCount(), 0);
}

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

struct SnapCase {
    float x;
    float y;
    int gx;
    int sy;
};

class DrillSnapTest : public DrillTest, public testing::WithParamInterface<SnapCase> {};

// Each case asks a question whose line passes through the expected snapped
// point, presses at the raw position and checks where the mark is drawn.
TEST_P(DrillSnapTest, MarksTheSnappedLatticePoint) {
    const SnapCase& c = GetParam();
    const int mathY = -c.sy;
    Ask(1, mathY - c.gx); // the line y = x + b passes through (gx, -sy)
    EXPECT_CALL(view, DrawMark(c.gx, c.sy));
    drill.SurfaceMouseDown(c.x, c.y);
    EXPECT_EQ(drill.HitCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(HalvesGoToTheLargerCoordinate, DrillSnapTest,
                         testing::Values(SnapCase{2.5f, 0.0f, 3, 0}, SnapCase{-2.5f, 0.0f, -2, 0},
                                         SnapCase{0.0f, 2.5f, 0, 3}, SnapCase{0.0f, -2.5f, 0, -2},
                                         SnapCase{2.49f, -0.49f, 2, 0},
                                         SnapCase{-9.9f, 3.4f, -10, 3},
                                         SnapCase{10.09f, 10.09f, 10, 10},
                                         SnapCase{-10.0f, -10.0f, -10, -10}));

TEST_F(DrillTest, SurfaceYGrowsDownwards) {
    Ask(1, 0);
    // Surface y = 2.5 snaps to sy = 3, the mathematical -3: on y = x at x = -3.
    EXPECT_CALL(view, DrawMark(-3, 3));
    drill.SurfaceMouseDown(-3.0f, 2.5f);
    EXPECT_EQ(drill.HitCount(), 1);
}

TEST_F(DrillTest, PressesThatNoGridPointMatchesAreIgnored) {
    Ask(1, 0);
    EXPECT_CALL(view, DrawMark(_, _)).Times(0);
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const float presses[][2] = {
        {nan, nan},      {nan, 0.0f},     {0.0f, nan},
        {inf, -inf},     {-inf, inf},     {11.0f, -11.0f},
        {-11.0f, 11.0f}, {1e30f, -1e30f}, {std::numeric_limits<float>::max(), 0.0f},
        {-10.6f, 10.6f}};
    for (const auto& p : presses) {
        drill.SurfaceMouseDown(p[0], p[1]);
    }
    EXPECT_EQ(drill.HitCount(), 0);
}

TEST(DrillPress, BeforeTheFirstQuestionNothingHappens) {
    StrictMock<MockDrillView> view;
    ScriptedRandom random;
    Drill drill(view, random);
    drill.Start();
    for (int x = -10; x <= 10; ++x) {
        drill.SurfaceMouseDown(static_cast<float>(x), 0.0f);
    }
    EXPECT_EQ(drill.HitCount(), 0);
}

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
