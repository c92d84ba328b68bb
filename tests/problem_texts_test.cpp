/*
 * Pins the exact wording of the equation and question texts, blanks included. EquationText is
 * checked by a table of slopes and intercepts, then by loops over slopes -8 to 7 without 0, which
 * test the closing blank and the greatest length. QuestionText is checked for numbers of several
 * lengths and for its bytes.
 */
#include "ProblemTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct EquationCase {
    int a;
    int b;
    const char* text;
};

// Names the case by its question, e.g. "Slope2InterceptMinus10", where its
// bytes would mean nothing.
void PrintTo(const EquationCase& c, std::ostream* out) {
    const auto signedName = [](int n) {
        return (n < 0 ? "Minus" : "") + std::to_string(std::abs(n));
    };
    *out << "Slope" << signedName(c.a) << "Intercept" << signedName(c.b);
}

class EquationTextTest : public testing::TestWithParam<EquationCase> {};

TEST_P(EquationTextTest, WritesTheEquation) {
    const EquationCase& c = GetParam();
    EXPECT_EQ(EquationText(c.a, c.b), c.text);
}

// With no name generator given, GoogleTest numbers these cases by position, so a new one is best
// added at the end to keep the numbers; PrintTo supplies the readable value.
INSTANTIATE_TEST_SUITE_P(AllSlopeAndInterceptForms, EquationTextTest,
                         testing::Values(
                             // the worked examples
                             EquationCase{2, 3, "y= 2x +3"}, EquationCase{-1, -10, "y=-x -10"},
                             EquationCase{1, 0, "y=x "}, EquationCase{-5, 9, "y= -5x +9"},
                             EquationCase{3, 0, "y= 3x "}, EquationCase{3, -5, "y= 3x -5"},
                             EquationCase{-8, -10, "y= -8x -10"},
                             // slope 1 and -1 never show the digit 1
                             EquationCase{1, 9, "y=x +9"}, EquationCase{1, -1, "y=x -1"},
                             EquationCase{-1, 0, "y=-x "}, EquationCase{-1, 1, "y=-x +1"},
                             // other slopes, both signs of intercept and zero
                             EquationCase{7, 9, "y= 7x +9"}, EquationCase{-8, 0, "y= -8x "},
                             EquationCase{-2, -1, "y= -2x -1"}, EquationCase{4, 1, "y= 4x +1"}));

TEST(EquationText, ZeroInterceptEndsWithTheBlankOfTheXTerm) {
    for (int a = -8; a <= 7; ++a) {
        if (a == 0) {
            continue;
        }
        const std::string text = EquationText(a, 0);
        // back() is undefined on an empty string, so the test must stop here first.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), ' ') << text;
    }
}

TEST(EquationText, LongestTextOfAllQuestionsHasTenCharacters) {
    std::size_t longest = 0;
    for (int a = -8; a <= 7; ++a) {
        for (int b = -10; b <= 9; ++b) {
            if (a != 0) {
                longest = std::max(longest, EquationText(a, b).size());
            }
        }
    }
    EXPECT_EQ(longest, 10u);
    // "y= -8x -10" reaches the limit: three characters for "y= ", three for "-8x", one blank and
    // three for "-10".
    EXPECT_EQ(EquationText(-8, -10).size(), 10u);
}

TEST(QuestionText, WritesTheNumberWholeBetweenDaiAndMon) {
    // 32767 and 32768 lie on both sides of the signed 16-bit limit, so a number narrowed to that
    // width would show.
    const struct {
        std::int64_t n;
        const char* text;
    } cases[] = {
        {1, "第1問"}, {12, "第12問"}, {305, "第305問"}, {32767, "第32767問"}, {32768, "第32768問"}};
    for (const auto& c : cases) {
        EXPECT_EQ(QuestionText(c.n), c.text);
    }
}

TEST(QuestionText, IsUtf8) {
    // The literal is split because a hex escape takes in every hex digit after it: "\xAC1" would
    // be read as one escape.
    EXPECT_EQ(QuestionText(1), "\xE7\xAC\xAC"
                               "1"
                               "\xE5\x95\x8F"); // U+7B2C, U+554F
}

} // namespace
