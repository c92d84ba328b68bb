#pragma once

#include "PictureView.h"

#include <string>

// What the drill asks of the window. The drill never touches a control itself.
// Its drawings, as the presses make them, come through PictureView's calls.
class DrillView : public PictureView {
public:
    virtual void ShowSurface() = 0;
    virtual void SetQuestionText(const std::string& text) = 0;
    virtual void SetEquationText(const std::string& text) = 0;
    virtual void ShowTexts() = 0;
    virtual void SetAskVisible(bool visible) = 0;
};
