#include "IncrementalPicture.h"

#include <utility>

void IncrementalPicture::ClearSurface() {
    clearing_ = true;
    answerOnTop_.reset();
}

void IncrementalPicture::DrawGrid() {
    answerOnTop_.reset();
    if (clearing_ && blankGraph_) {
        for (const PixelRect& rect : drawnOver_.Rects()) {
            canvas_.SetClip(rect);
            picture_.ClearSurface();
            picture_.DrawGrid();
        }
        canvas_.ResetClip();
        // What changed is what was drawn over, in its own rectangles: those
        // the canvas tells, cleared whole, would merge into larger ones.
        canvas_.TakeDirty();
        changed_.Add(drawnOver_);
        drawnOver_ = {};
    } else {
        if (clearing_) {
            picture_.ClearSurface();
            drawnOver_ = {};
        }
        // Over the blank graph and what was drawn on it, the grid changes
        // nothing outside what was drawn.
        blankGraph_ = blankGraph_ || clearing_;
        picture_.DrawGrid();
    }
    clearing_ = false;
    Drawn(false);
}

void IncrementalPicture::DrawMark(int x, int y) {
    FinishClear();
    picture_.DrawMark(x, y);
    answerOnTop_.reset();
    Drawn(true);
}

// After solving, every press draws the answer again: over itself, nothing.
void IncrementalPicture::DrawAnswer(int a, int b) {
    FinishClear();
    if (answerOnTop_ == std::pair{a, b}) {
        return;
    }
    picture_.DrawAnswer(a, b);
    answerOnTop_ = {a, b};
    Drawn(true);
}

void IncrementalPicture::Reset() {
    answerOnTop_.reset();
    clearing_ = false;
    blankGraph_ = false;
    drawnOver_ = {};
    Drawn(false);
}

DirtyRegion IncrementalPicture::TakeChanged() {
    FinishClear();
    Drawn(false);
    return std::exchange(changed_, DirtyRegion{});
}

// A clear with no grid after it: the canvas's background only.
void IncrementalPicture::FinishClear() {
    if (clearing_) {
        clearing_ = false;
        blankGraph_ = false;
        drawnOver_ = {};
        picture_.ClearSurface();
        Drawn(false);
    }
}

void IncrementalPicture::Drawn(bool overBlankGraph) {
    const DirtyRegion dirty = canvas_.TakeDirty();
    changed_.Add(dirty);
    if (overBlankGraph && blankGraph_) {
        drawnOver_.Add(dirty);
    }
}
