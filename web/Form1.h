#pragma once

#include "Drill.h"
#include "DrillView.h"
#include "IncrementalPicture.h"
#include "Narration.h"
#include "SurfaceCanvas.h"

#include <cstddef>
#include <optional>
#include <string>

class RandomSource;

// The page as the program's window: hands the ask button's clicks and the
// graph's presses to the drill, carries out what the drill asks of the view,
// and keeps the graph's drawing, which the page's canvas shows. A screen
// reader hears the question as on the desktop (Narration): the graph named by
// the question when it takes the focus, the progress of each accepted press
// but the solving one in the live region, and the ask button described as
// solved when it takes the focus back.
class Form1 final : public DrillView {
public:
    // The page shows the window `scale` times its own size (filling the
    // screen), on a screen of `devicePixelRatio` device pixels a CSS pixel.
    Form1(RandomSource& random, double devicePixelRatio, double scale);

    // The rectangles an event puts on the canvas at most. WebKitGTK's
    // accelerated canvas copies its whole surface from the third rectangle
    // put in a frame; Chromium before 115 copies its canvas once in a frame
    // however many (and more, smaller rectangles through copies cost it
    // more); elsewhere a rectangle costs about its pixels. Two, merged where
    // their boxes grow least, hold a slanted line's changes in about half
    // its box.
    static constexpr std::size_t kPutsPerEvent = 2;

    // The page has been loaded: the drill starts. The graph is not shown
    // yet, and its drawing is made later (PrepareSurface), so that the page
    // can pose a question as soon as it is there.
    void Load();
    // Makes the graph's drawing, sizes its canvas and has the page keep the
    // blank graph, once; then (ShowPreparedSurface) puts it on the hidden
    // canvas, once a canvas. The page calls each in a task of its own after
    // its first frame, and anything that needs the graph sooner makes it then.
    void PrepareSurface();
    void ShowPreparedSurface();
    void Command1Click();
    // A pointer went down on the graph at (x, y) CSS pixels from its corner.
    void Picture1MouseDown(double x, double y);
    // The screen's pixel ratio or the window's scale changed (another
    // screen, a zoom, a rotation, a resize): the graph is drawn again at
    // their product, one canvas pixel on each device pixel.
    void SetScale(double devicePixelRatio, double scale);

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
    SurfaceCanvas& Picture1();
    IncrementalPicture& Drawing();
    void PresentChanges();
    void PresentChanges(const DirtyRegion& changed);
    void PresentBlankGraph();
    // Draws the blank graph, sizes the canvas to it and has the page keep it,
    // putting nothing on the canvas: done for each size of the canvas.
    void KeepBlankGraph();
    // Copies the kept blank graph onto the whole canvas.
    void ShowBlankGraph();

    double CanvasRatio() const { return devicePixelRatio_ * scale_; }

    double devicePixelRatio_;
    double scale_;
    std::optional<SurfaceCanvas> picture1_;
    // The drill's picture on picture1_, which tells what each event changed.
    std::optional<IncrementalPicture> drawing_;
    // Whether the canvas holds the blank graph kept at its size, or more.
    bool blankShown_ = false;
    // Whether a question has shown the canvas.
    bool surfaceShown_ = false;
    Drill drill_;
    Narration narration_;
    std::string questionText_;
    std::string equationText_;
};
