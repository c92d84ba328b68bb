/*
 * Builds the question and equation labels piece by piece.
 */
#include "ProblemTexts.h"

std::string QuestionText(std::int64_t n) {
    std::string text = "第";
    text.append(std::to_string(n)).append("問");
    return text;
}

std::string EquationText(int a, int b) {
    std::string text;
    if (a == 1) {
        text = "y=x ";
    } else if (a == -1) {
        text = "y=-x ";
    } else {
        text.append("y= ").append(std::to_string(a)).append("x ");
    }
    // A zero b adds nothing, so the blank after the x stays last: a = 2, b = 0 gives "y= 2x ".
    if (b > 0) {
        text.append("+").append(std::to_string(b));
    } else if (b < 0) {
        text.append(std::to_string(b)); // to_string writes the "-" itself
    }
    return text;
}
