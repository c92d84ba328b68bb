#pragma once

#include "Drill.h"
#include "DrillView.h"
#include "ProblemTexts.h"

#include <string>
#include <vector>

// A view that keeps what the window would show, so that the drill's
// invariants can be checked after every event. Standard library only: the
// storm tests and the fuzz target share it.
class CheckingView final : public DrillView {
public:
    void ShowSurface() override { surfaceShown = true; }
    void ClearSurface() override {
        marks.clear();
        answers.clear();
        gridDrawn = false;
    }
    void DrawGrid() override { gridDrawn = true; }
    void DrawMark(int x, int y) override { marks.push_back({x, y}); }
    void DrawAnswer(int a, int b) override { answers.push_back({a, b}); }
    void SetQuestionText(const std::string& text) override { questionText = text; }
    void SetEquationText(const std::string& text) override { equationText = text; }
    void ShowTexts() override { textsShown = true; }
    void SetAskVisible(bool visible) override { askVisible = visible; }

    struct Pair {
        int first;
        int second;
        friend bool operator==(const Pair&, const Pair&) = default;
    };

    bool surfaceShown = false;
    bool textsShown = false;
    bool askVisible = true; // the window opens with the ask button
    bool gridDrawn = false;
    std::string questionText;
    std::string equationText;
    std::vector<Pair> marks;   // since the surface was last cleared
    std::vector<Pair> answers; // likewise
};

// Whether the picture the drill draws from its state is the one its presses
// drew since the last clear: the grid, the same marks in order, and the answer
// once however often it was drawn.
inline bool RedrawsWhatWasDrawn(const Drill& drill, const CheckingView& view) {
    CheckingView redrawn;
    drill.DrawPicture(redrawn);
    const std::vector<CheckingView::Pair> answer =
        view.answers.empty() ? view.answers : std::vector{view.answers.back()};
    return redrawn.gridDrawn == view.gridDrawn && redrawn.marks == view.marks &&
           redrawn.answers == answer;
}

// What must hold after every event, given how many questions have been asked.
// Returns the first broken invariant, or an empty string.
inline std::string BrokenInvariant(const Drill& drill, const CheckingView& view,
                                   std::int64_t asks) {
    if (!RedrawsWhatWasDrawn(drill, view)) {
        return "the picture drawn from the drill's state is not the one drawn";
    }
    const int hits = drill.HitCount();
    if (hits < 0 || hits > Drill::kHitsToSolve) {
        return "HitCount out of 0..3: " + std::to_string(hits);
    }
    if (drill.QuestionNo() != asks) {
        return "QuestionNo " + std::to_string(drill.QuestionNo()) + " after " +
               std::to_string(asks) + " asks";
    }
    if (view.askVisible != !drill.QuestionOpen()) {
        return "ask button visible while a question is open, or hidden while none is";
    }
    if (asks == 0) {
        const bool untouched = !view.surfaceShown && !view.textsShown && view.marks.empty() &&
                               view.answers.empty() && view.questionText.empty();
        return untouched ? "" : "the view changed before the first question";
    }
    const int a = drill.Slope();
    const int b = drill.Intercept();
    if (a < -8 || a > 7 || a == 0 || b < -10 || b > 9) {
        return "question out of range: a=" + std::to_string(a) + " b=" + std::to_string(b);
    }
    if (!view.surfaceShown || !view.textsShown || !view.gridDrawn) {
        return "question posed without surface, grid or texts";
    }
    if (view.questionText != QuestionText(asks) || view.equationText != EquationText(a, b)) {
        return "texts do not match the question";
    }
    if (static_cast<int>(view.marks.size()) != hits) {
        return "marks drawn: " + std::to_string(view.marks.size()) + ", hits " +
               std::to_string(hits);
    }
    for (const auto& [x, y] : view.marks) {
        const bool onGrid = x >= -10 && x <= 10 && y >= -10 && y <= 10;
        if (!onGrid || a * x + b != -y) {
            return "mark off the line at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    for (const auto& [answerA, answerB] : view.answers) {
        if (answerA != a || answerB != b || hits != Drill::kHitsToSolve) {
            return "answer drawn for another line or before the question was solved";
        }
    }
    return "";
}
