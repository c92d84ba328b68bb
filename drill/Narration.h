#pragma once

#include <string>

// A question as a screen reader is told it, in the words of SpokenTexts.h.
// Each shell keeps one, tells it what happened, and says what it holds
// through its own platform, so that both say the same at the same steps.
class Narration {
public:
    // A question opens, given as its labels show it.
    void QuestionOpened(const std::string& questionText, const std::string& equationText);
    // A press on the line was accepted; presses past the solving one count
    // no more.
    void PointAccepted();

    // What is said when the question opens: "第1問 y= 3x -5".
    const std::string& Question() const { return question_; }
    // What is said after the latest accepted press: "1つ目の点 正解 1/3 第1問
    // y= 3x -5"; the question alone before the first.
    std::string Progress() const;
    int Points() const { return points_; }
    bool Solved() const;

private:
    std::string question_;
    int points_ = 0;
};
