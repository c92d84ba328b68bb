/*
 * Passes each picture call on to the drawing surface, held by reference, so that surface must
 * outlive this object.
 */
#include "SurfacePicture.h"

#include "GraphFigures.h"

void SurfacePicture::ClearSurface() {
    surface_.Clear();
}

void SurfacePicture::DrawGrid() {
    GraphFigures::DrawGrid(surface_);
}

void SurfacePicture::DrawMark(int x, int y) {
    GraphFigures::DrawMark(surface_, static_cast<float>(x), static_cast<float>(y));
}

void SurfacePicture::DrawAnswer(int a, int b) {
    GraphFigures::DrawAnswer(surface_, a, b);
}
