#pragma once

#include "Drill.h"
#include "DrillView.h"
#include "SurfaceCanvas.h"
#include "SurfacePicture.h"
#include "support/ScriptedRandom.h"

#include <string>
#include <vector>

// A drill's view that draws on a canvas as the windows do, press by press,
// and ignores the rest.
class CanvasDrillView final : public DrillView {
public:
    explicit CanvasDrillView(SurfaceCanvas& canvas) : picture_(canvas) {}

    void ClearSurface() override { picture_.ClearSurface(); }
    void DrawGrid() override { picture_.DrawGrid(); }
    void DrawMark(int x, int y) override { picture_.DrawMark(x, y); }
    void DrawAnswer(int a, int b) override { picture_.DrawAnswer(a, b); }
    void ShowSurface() override {}
    void SetQuestionText(const std::string& /*text*/) override {}
    void SetEquationText(const std::string& /*text*/) override {}
    void ShowTexts() override {}
    void SetAskVisible(bool /*visible*/) override {}

private:
    SurfacePicture picture_;
};

// What a learner does: asks a question y = a·x + b, or presses the
// mathematical point (x, y).
struct DrillStep {
    enum class Kind { Ask, Press };
    Kind kind;
    int first;
    int second;
};

inline DrillStep Ask(int a, int b) {
    return {DrillStep::Kind::Ask, a, b};
}
inline DrillStep Press(int x, int y) {
    return {DrillStep::Kind::Press, x, y};
}

// A drill that has drawn the steps on a canvas of its own, press by press.
struct DrilledCanvas {
    DrilledCanvas(double ratio, const std::vector<DrillStep>& steps) : canvas(ratio) {
        drill.Start();
        for (const DrillStep& step : steps) {
            if (step.kind == DrillStep::Kind::Ask) {
                random.Push(USlope(step.first));
                random.Push(UIntercept(step.second));
                drill.AskQuestion();
            } else { // surface y grows downwards
                drill.SurfaceMouseDown(static_cast<float>(step.first),
                                       static_cast<float>(-step.second));
            }
        }
    }

    SurfaceCanvas canvas;
    CanvasDrillView view{canvas};
    ScriptedRandom random;
    Drill drill{view, random};
};
