/*
 * Keeps the open question's spoken text and a count of accepted presses, from which progress is
 * worded.
 */
#include "Narration.h"

#include "Drill.h"
#include "SpokenTexts.h"

#include <algorithm>

void Narration::QuestionOpened(const std::string& questionText, const std::string& equationText) {
    question_ = SpokenQuestion(questionText, equationText);
    points_ = 0;
}

void Narration::PointAccepted() {
    // Capped so that the equality in Solved still holds when presses follow the solving one.
    points_ = std::min(points_ + 1, Drill::kHitsToSolve);
}

std::string Narration::Progress() const {
    return points_ == 0 ? question_ : SpokenProgress(points_, question_);
}

bool Narration::Solved() const {
    return points_ == Drill::kHitsToSolve;
}
