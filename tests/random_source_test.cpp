#include "ClockRandomSource.h"
#include "Drill.h"
#include "support/MockDrillView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ClockRandomSource, YieldsValuesInTheHalfOpenUnitInterval) {
    ClockRandomSource source;
    source.SeedFromClock();
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 1'000'000; ++i) {
        const float u = source.Next();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(ClockRandomSource, SameSeedSameSeries) {
    ClockRandomSource a;
    ClockRandomSource b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Next(), b.Next());
    }
}

TEST(ClockRandomSource, ClockSeedsDifferFromTheDefaultSeries) {
    ClockRandomSource seeded;
    ClockRandomSource unseeded;
    seeded.SeedFromClock();
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        same += seeded.Next() == unseeded.Next() ? 1 : 0;
    }
    EXPECT_LT(same, 100);
}

// Pearson's chi-square statistic of observed counts against expected ones.
double ChiSquare(const std::map<int, int>& observed, const std::map<int, double>& expected) {
    double chi = 0;
    for (const auto& [value, e] : expected) {
        const auto it = observed.find(value);
        const double o = it == observed.end() ? 0 : it->second;
        chi += (o - e) * (o - e) / e;
    }
    return chi;
}

// With the program's own source, questions come in the stated proportions:
// every slope -8..7 but 0 once in 16 (slope 3 twice), every intercept -10..9
// once in 20, and no other value ever.
TEST(DrillWithClockSource, PosesQuestionsInTheStatedProportions) {
    testing::NiceMock<MockDrillView> view;
    ClockRandomSource source;
    Drill drill(view, source);
    drill.Start();
    source.Seed(20261212);

    constexpr int kQuestions = 160'000;
    std::map<int, int> slopes;
    std::map<int, int> intercepts;
    for (int i = 0; i < kQuestions; ++i) {
        drill.AskQuestion();
        ++slopes[drill.Slope()];
        ++intercepts[drill.Intercept()];
    }

    std::map<int, double> expectedSlopes;
    for (int a = -8; a <= 7; ++a) {
        if (a != 0) {
            expectedSlopes[a] = kQuestions / 16.0 * (a == 3 ? 2 : 1);
        }
    }
    std::map<int, double> expectedIntercepts;
    for (int b = -10; b <= 9; ++b) {
        expectedIntercepts[b] = kQuestions / 20.0;
    }

    EXPECT_EQ(slopes.size(), expectedSlopes.size());
    EXPECT_EQ(intercepts.size(), expectedIntercepts.size());
    for (const auto& [a, count] : slopes) {
        EXPECT_TRUE(expectedSlopes.contains(a)) << "slope " << a;
    }
    for (const auto& [b, count] : intercepts) {
        EXPECT_TRUE(expectedIntercepts.contains(b)) << "intercept " << b;
    }
    // 14 and 19 degrees of freedom; the 0.1% critical values are 36.1 and 43.8.
    // A generous margin above them still catches a doubled or missing value.
    EXPECT_LT(ChiSquare(slopes, expectedSlopes), 60.0);
    EXPECT_LT(ChiSquare(intercepts, expectedIntercepts), 70.0);
    EXPECT_NEAR(slopes[3] / static_cast<double>(slopes[4]), 2.0, 0.1);
}

} // namespace
