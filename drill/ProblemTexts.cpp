#include "ProblemTexts.h"

std::string QuestionText(std::int64_t n) {
    return "第" + std::to_string(n) + "問";
}

std::string EquationText(int a, int b) {
    std::string text;
    if (a == 1) {
        text = "y=x ";
    } else if (a == -1) {
        text = "y=-x ";
    } else {
        text = "y= " + std::to_string(a) + "x ";
    }
    if (b > 0) {
        text += "+" + std::to_string(b);
    } else if (b < 0) {
        text += std::to_string(b); // to_string writes the "-" itself
    }
    return text;
}
