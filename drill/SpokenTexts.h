#pragma once

#include <string>

// What a screen reader says as a question goes, in UTF-8. The desktop and the
// page speak these same words in this order, each through its own platform:
//  1. a question opens: the graph takes the focus, named by SpokenQuestion
//     and described by SpokenTask;
//  2. each accepted press but the solving one: SpokenProgress, at once;
//  3. the solving press: the ask button takes the focus back, described by
//     SpokenSolved. Nothing else is said then: news of the graph, which the
//     focus is leaving, is dropped or said after the button by screen
//     readers, so the button tells it.

// "第1問 y= 3x -5": the question's number and equation, given as the labels
// show them (QuestionText, EquationText), without the blank a zero intercept
// leaves at the end.
std::string SpokenQuestion(const std::string& questionText, const std::string& equationText);

// "直線上の格子点を3つ押してください": what the learner is to do.
std::string SpokenTask();

// "2つ目の点 正解 2/3 第1問 y= 3x -5": the points found so far, 1 to 3, in
// front of the question, so that the news is heard first. The third stays
// the graph's name, for whoever looks at it again.
std::string SpokenProgress(int points, const std::string& question);

// "正解 3/3 グラフが描けました 次の問題を出します": the ask button, back with
// the focus after the solving press.
std::string SpokenSolved();
