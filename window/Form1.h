#pragma once

#include "AccessibleFactory.h"
#include "Drill.h"
#include "DrillNarrator.h"
#include "DrillView.h"
#include "FormLayout.h"
#include "SurfacePicture.h"

#include <QWidget>

class GraphSurface;
class QLabel;
class QPushButton;
class RandomSource;

// The program's only window: lays out the controls, hands the ask button's
// clicks and the graph's presses to the drill, and carries out what the drill
// asks of the view.
class Form1 final : public QWidget, public DrillView {
public:
    // The window's client area, in logical pixels.
    static constexpr QSize kClientSize{FormLayout::InPixels(FormLayout::kClient).width,
                                       FormLayout::InPixels(FormLayout::kClient).height};

    explicit Form1(RandomSource& random, QWidget* parent = nullptr);

    const Drill& CurrentDrill() const { return drill_; }
    QLabel* Image1() const { return image1_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* Command1() const { return command1_; }
    QLabel* Label2() const { return label2_; }
    GraphSurface* Picture1() const { return picture1_; }
    QLabel* Image2() const { return image2_; }

    // DrillView
    void ShowSurface() override;
    void ClearSurface() override;
    void DrawGrid() override;
    void DrawMark(int x, int y) override;
    void DrawAnswer(int a, int b) override;
    void SetQuestionText(const std::string& text) override;
    void SetEquationText(const std::string& text) override;
    void ShowTexts() override;
    void SetAskVisible(bool visible) override;

private:
    void DescribeForScreenReaders();

    AccessibleFactory accessibleFactory_; // before the first control
    QLabel* image1_;
    QLabel* label1_;
    QPushButton* command1_;
    QLabel* label2_;
    GraphSurface* picture1_;
    SurfacePicture picture_; // the drill's figures on picture1_
    QLabel* image2_;
    DrillNarrator narrator_;
    Drill drill_;
};
