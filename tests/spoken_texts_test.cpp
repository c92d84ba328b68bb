#include "Narration.h"
#include "ProblemTexts.h"
#include "SpokenTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The question as it is said, from the texts the labels show.
TEST(SpokenQuestion, SaysTheNumberAndTheEquationWithoutTheTrailingBlank) {
    const struct {
        std::int64_t n;
        int a;
        int b;
        const char* said;
    } cases[] = {
        {1, 3, -5, "第1問 y= 3x -5"},
        {2, -1, 2, "第2問 y=-x +2"},
        {3, 1, 0, "第3問 y=x"},
        {4, 3, 0, "第4問 y= 3x"},
        {12, -8, -10, "第12問 y= -8x -10"},
        {32768, 7, 9, "第32768問 y= 7x +9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenQuestion(QuestionText(c.n), EquationText(c.a, c.b)), c.said);
    }
}

// One whole question and the next, step by step: what a screen reader is told
// after each step, which both shells speak.
TEST(Narration, TellsAQuestionStepByStep) {
    enum class Step { Open1, Accept, Open2 };
    const struct {
        Step step;
        const char* said; // Progress(): what is said after the step
        int points;
        bool solved;
    } steps[] = {
        {Step::Open1, "第1問 y= 3x -5", 0, false},
        {Step::Accept, "1つ目の点 正解 1/3 第1問 y= 3x -5", 1, false},
        {Step::Accept, "2つ目の点 正解 2/3 第1問 y= 3x -5", 2, false},
        {Step::Accept, "正解 3/3 グラフが描けました 第1問 y= 3x -5", 3, true},
        {Step::Accept, "正解 3/3 グラフが描けました 第1問 y= 3x -5", 3, true}, // counts no more
        {Step::Open2, "第2問 y=x", 0, false},
        {Step::Accept, "1つ目の点 正解 1/3 第2問 y=x", 1, false},
    };
    Narration narration;
    int index = 0;
    for (const auto& s : steps) {
        switch (s.step) {
        case Step::Open1:
            narration.QuestionOpened(QuestionText(1), EquationText(3, -5));
            break;
        case Step::Open2:
            narration.QuestionOpened(QuestionText(2), EquationText(1, 0));
            break;
        case Step::Accept:
            narration.PointAccepted();
            break;
        }
        EXPECT_EQ(narration.Progress(), s.said) << "step " << index;
        EXPECT_EQ(narration.Points(), s.points) << "step " << index;
        EXPECT_EQ(narration.Solved(), s.solved) << "step " << index;
        ++index;
    }
    EXPECT_EQ(narration.Question(), "第2問 y=x");
}

// What the graph and the ask button are described by while a question goes.
TEST(SpokenTexts, TaskAndSolved) {
    EXPECT_EQ(SpokenTask(), "直線上の格子点を3つ押してください");
    EXPECT_EQ(SpokenSolved(), "正解 3/3 グラフが描けました 次の問題を出します");
}

} // namespace
