#pragma once

#include <string>

// What the drill asks of the window. The drill never touches a control itself.
class DrillView {
public:
    virtual ~DrillView() = default;

    virtual void ShowSurface() = 0;
    virtual void ClearSurface() = 0;
    virtual void DrawGrid() = 0;
    // (x, y) is a lattice point in surface coordinates: y grows downwards.
    virtual void DrawMark(int x, int y) = 0;
    // The line y = a·x + b in mathematical coordinates; the view flips it.
    virtual void DrawAnswer(int a, int b) = 0;
    virtual void SetQuestionText(const std::string& text) = 0;
    virtual void SetEquationText(const std::string& text) = 0;
    virtual void ShowTexts() = 0;
    virtual void SetAskVisible(bool visible) = 0;
};
