#include "GraphSurface.h"

#include "SurfaceGeometry.h"

#include <QMouseEvent>
#include <QPainter>

GraphSurface::GraphSurface(QWidget* parent) : QWidget(parent), canvas_(devicePixelRatioF()) {
    setFixedSize(SurfaceGeometry::kLogicalSize);
    // The image covers every pixel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphSurface::Clear() {
    MatchScreen();
    canvas_.Clear();
    update();
}

void GraphSurface::Line(float x1, float y1, float x2, float y2) {
    MatchScreen();
    canvas_.Line(x1, y1, x2, y2);
    update();
}

void GraphSurface::Circle(float cx, float cy, float r) {
    MatchScreen();
    canvas_.Circle(cx, cy, r);
    update();
}

// The widget may have moved to a screen of another pixel ratio since the
// last drawing; what is drawn from now on uses the new one.
void GraphSurface::MatchScreen() {
    canvas_.SetDevicePixelRatio(devicePixelRatioF());
}

void GraphSurface::paintEvent(QPaintEvent* /*event*/) {
    MatchScreen();
    QPainter painter(this);
    painter.drawImage(rect(), canvas_.Image());
}

void GraphSurface::mousePressEvent(QMouseEvent* event) {
    const QPointF surface = SurfaceGeometry::ToSurface(event->position());
    emit MouseDown(event->button(), event->modifiers(), static_cast<float>(surface.x()),
                   static_cast<float>(surface.y()));
}
