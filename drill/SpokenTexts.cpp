/*
 * Joins question, equation and count into the sentences to be spoken.
 */
#include "SpokenTexts.h"

#include "Drill.h"

std::string SpokenQuestion(const std::string& questionText, const std::string& equationText) {
    // For "y= 2x " the last non-blank is at index 4, so five characters are kept; npos, from an
    // empty or all-blank text, leaves no equation.
    const std::size_t end = equationText.find_last_not_of(' ');
    const std::string equation = end == std::string::npos ? "" : equationText.substr(0, end + 1);
    return questionText + " " + equation; // a blank at the end is drawn, never said
}

std::string SpokenTask() {
    return "直線上の格子点を3つ押してください";
}

std::string SpokenProgress(int points, const std::string& question) {
    const std::string count = std::to_string(points) + "/" + std::to_string(Drill::kHitsToSolve);
    if (points < Drill::kHitsToSolve) {
        return std::to_string(points) + "つ目の点 正解 " + count + " " + question;
    }
    // Reached once points equals kHitsToSolve; the question still ends the text.
    return "正解 " + count + " グラフが描けました " + question;
}

std::string SpokenSolved() {
    return "正解 3/3 グラフが描けました 次の問題を出します";
}
