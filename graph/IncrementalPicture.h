#pragma once

#include "DirtyRegion.h"
#include "PictureView.h"
#include "SurfaceCanvas.h"
#include "SurfacePicture.h"

#include <optional>
#include <utility>

// The drill's picture drawn on a canvas as SurfacePicture draws it, pixel for
// pixel, with less work where one question makes way for the next. The grid
// on a cleared canvas, the blank graph, is the start of every question's
// picture: this keeps the region drawn over it since, and clearing and
// drawing the grid again draws only that region again, clipped to it. The
// pixels that changed are told (TakeChanged), so that only they are shown
// again.
class IncrementalPicture final : public PictureView {
public:
    explicit IncrementalPicture(SurfaceCanvas& canvas) : canvas_(canvas), picture_(canvas) {}

    // A clear waits for what follows: the grid, or the first other drawing.
    void ClearSurface() override;
    void DrawGrid() override;
    void DrawMark(int x, int y) override;
    void DrawAnswer(int a, int b) override;

    // The canvas's buffer was made anew (another pixel ratio): nothing drawn
    // before is on it.
    void Reset();
    // The device pixels changed since the last call, and forgets them.
    DirtyRegion TakeChanged();

private:
    void FinishClear();
    void Drawn(bool overBlankGraph);

    SurfaceCanvas& canvas_;
    SurfacePicture picture_;
    bool clearing_ = false;
    // Whether the canvas shows the blank graph outside drawnOver_.
    bool blankGraph_ = false;
    DirtyRegion drawnOver_;
    DirtyRegion changed_;
    // The answer drawn last, with nothing drawn since: drawn again, it
    // leaves the same pixels (its figure is opaque), so it is not.
    std::optional<std::pair<int, int>> answerOnTop_;
};
