#pragma once

#include "DrawingSurface.h"
#include "PictureView.h"

// The drill's picture drawn with the graph's figures on a drawing surface:
// the one place where the drill's drawing calls become figures, for every
// shell, whether a press draws or the whole picture is drawn again.
class SurfacePicture final : public PictureView {
public:
    explicit SurfacePicture(DrawingSurface& surface) : surface_(surface) {}

    void ClearSurface() override;
    void DrawGrid() override;
    void DrawMark(int x, int y) override;
    void DrawAnswer(int a, int b) override;

private:
    DrawingSurface& surface_;
};
