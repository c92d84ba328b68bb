#pragma once

#include <string>

// What a screen reader says as a question goes, in UTF-8. The desktop and the
// page speak these same words in this order, each through its own platform:
//  1. a question opens: the graph takes the focus, named by SpokenQuestion
//     and described by SpokenTask;
//  2. each accepted press: SpokenProgress, the graph's name from then on;
//  3. the question solved: the ask button takes the focus back, described by
//     SpokenSolved.

// "第1問 y= 3x -5": the question's number and equation, given as the labels
// show them (QuestionText, EquationText), without the blank a zero intercept
// leaves at the end.
std::string SpokenQuestion(const std::string& questionText, const std::string& equationText);

// "直線上の格子点を3つ押してください": what the learner is to do.
std::string SpokenTask();

// "2つ目の点 正解 2/3 第1問 y= 3x -5": the points found so far, 1 to 3, in
// front of the question, so that the news is heard first.
std::string SpokenProgress(int points, const std::string& question);

// "グラフが描けました 次の問題を出します": the ask button, back after solving.
std::string SpokenSolved();
