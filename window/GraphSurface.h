#pragma once

#include "DrawingSurface.h"
#include "SurfaceCanvas.h"

#include <QImage>
#include <QWidget>

#include <optional>

// The graph surface: a borderless area in the drill's own coordinates that
// keeps what is drawn on it, crisp at the screen's pixel ratio: after a move
// to a screen of another ratio it is made anew, cleared, at that ratio and
// asks its owner for the picture (PictureNeeded). It reports mouse presses
// in those coordinates. Its pixels are made when first needed
// (drawn on, painted or asked for), at the ratio of that moment: the window
// opens with the surface hidden until the first question.
class GraphSurface : public QWidget, public DrawingSurface {
    Q_OBJECT

public:
    explicit GraphSurface(QWidget* parent = nullptr);

    // The drawing, in device pixels: the canvas's own buffer, not a copy, so
    // it changes with every drawing (copy() keeps a state).
    const QImage& Image() const;

    void Clear() override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Circle(float cx, float cy, float r) override;
    void SetDrawWidth(int pixels) override { Canvas().SetDrawWidth(pixels); }
    void SetForeColor(Rgb color) override { Canvas().SetForeColor(color); }
    void SetFillColor(Rgb color) override { Canvas().SetFillColor(color); }
    void SetFillStyle(FillStyle style) override { Canvas().SetFillStyle(style); }

signals:
    // Any mouse button went down at surface point (x, y).
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    // The surface was made anew at another pixel ratio and is cleared: the
    // owner draws the whole picture on it again, before anything else.
    void PictureNeeded();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SurfaceCanvas& Canvas() const;
    template <typename Operation> void Draw(Operation operation);
    bool MatchScreen(); // whether the ratio changed
    void WrapBuffer() const;
    void ScheduleRepaint();
    QRect ToLogical(const PixelRect& device) const;

    // Made by Canvas() at the first need; until then nothing is drawn, and
    // the drawing is of no ratio yet.
    mutable std::optional<SurfaceCanvas> canvas_;
    mutable QImage image_;   // wraps the canvas's pixels
    QRect repaintRequested_; // logical pixels, since the last paint
};
