#include "GraphSurface.h"

#include "SurfaceGeometry.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

GraphSurface::GraphSurface(QWidget* parent) : QWidget(parent) {
    setFixedSize(SurfaceGeometry::kLogicalWidth, SurfaceGeometry::kLogicalHeight);
    // The image covers every pixel, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The canvas at the screen's ratio of the moment it is first needed: cleared,
// it is what the surface shows before anything is drawn.
SurfaceCanvas& GraphSurface::Canvas() const {
    if (!canvas_) {
        canvas_.emplace(devicePixelRatioF(), PixelOrder::Xrgb);
        WrapBuffer();
    }
    return *canvas_;
}

const QImage& GraphSurface::Image() const {
    Canvas();
    return image_;
}

void GraphSurface::Clear() {
    Draw([this] { Canvas().Clear(); });
}

void GraphSurface::Line(float x1, float y1, float x2, float y2) {
    Draw([=, this] { Canvas().Line(x1, y1, x2, y2); });
}

void GraphSurface::Circle(float cx, float cy, float r) {
    Draw([=, this] { Canvas().Circle(cx, cy, r); });
}

// Every drawing operation: on the canvas at the screen's current ratio, then
// a repaint of what it changed.
template <typename Operation> void GraphSurface::Draw(Operation operation) {
    MatchScreen();
    operation();
    ScheduleRepaint();
}

// The window moved to a screen of another pixel ratio: the picture is drawn
// again at the new ratio right away, so that the image is the new one even
// before the next paint.
bool GraphSurface::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    const bool screenChanged = event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                               || event->type() == QEvent::DevicePixelRatioChange
#endif
        ;
    if (screenChanged && MatchScreen()) {
        update();
    }
    return handled;
}

// The widget may have moved to a screen of another pixel ratio since the
// last drawing: the canvas is made anew at the new one and the owner draws
// the picture on it again, so that a drawing under way goes on top of the
// whole picture. A canvas not made yet will be made at the ratio of its time.
bool GraphSurface::MatchScreen() {
    if (!canvas_ || devicePixelRatioF() == canvas_->DevicePixelRatio()) {
        return false;
    }
    canvas_->SetDevicePixelRatio(devicePixelRatioF());
    WrapBuffer();
    emit PictureNeeded();
    return true;
}

// Qt reads the canvas's pixels where they are: words 0xFFRRGGBB, row after
// row, the format of Qt's own raster windows, so painting them is a plain copy
// with no conversion. The image is read-only, so painting it never detaches a
// copy.
void GraphSurface::WrapBuffer() const {
    const auto* bits = reinterpret_cast<const uchar*>(canvas_->Pixels());
    image_ = QImage(bits, canvas_->Width(), canvas_->Height(),
                    static_cast<qsizetype>(canvas_->Width()) * 4, QImage::Format_RGB32);
}

// Asks Qt to repaint what the drawing changed. A figure is many operations,
// mostly inside what an earlier one already asked for, so Qt is asked only
// when the area grows.
void GraphSurface::ScheduleRepaint() {
    const QRect changed = ToLogical(canvas_->TakeDirty().Bounds());
    if (!changed.isEmpty() && !repaintRequested_.contains(changed)) {
        repaintRequested_ |= changed;
        update(repaintRequested_);
    }
}

QRect GraphSurface::ToLogical(const PixelRect& device) const {
    if (device.Empty()) {
        return {};
    }
    const qreal ratio = canvas_->DevicePixelRatio();
    const QRectF logical(device.x / ratio, device.y / ratio, device.width / ratio,
                         device.height / ratio);
    return logical.toAlignedRect();
}

void GraphSurface::paintEvent(QPaintEvent* event) {
    repaintRequested_ = QRect();
    MatchScreen();
    const QRect area = event->rect();
    const qreal ratio = Canvas().DevicePixelRatio();
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    QPainter painter(this);
    painter.drawImage(QRectF(area), image_, source);
}

void GraphSurface::mousePressEvent(QMouseEvent* event) {
    const SurfaceGeometry::SurfacePoint surface =
        SurfaceGeometry::ToSurface(event->position().x(), event->position().y());
    emit MouseDown(event->button(), event->modifiers(), surface.x, surface.y);
}
