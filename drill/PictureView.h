#pragma once

// What the drill draws on the graph: the drawing half of DrillView, on its
// own so that the whole picture can be drawn again (Drill::DrawPicture) on
// a surface that tells nobody of it.
class PictureView {
public:
    virtual ~PictureView() = default;

    virtual void ClearSurface() = 0;
    virtual void DrawGrid() = 0;
    // (x, y) is a lattice point in surface coordinates: y grows downwards.
    virtual void DrawMark(int x, int y) = 0;
    // The line y = a·x + b in mathematical coordinates; the view flips it.
    virtual void DrawAnswer(int a, int b) = 0;
};
