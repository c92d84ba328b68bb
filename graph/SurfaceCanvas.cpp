#include "SurfaceCanvas.h"

#include "SurfaceGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QSize DeviceSize(qreal devicePixelRatio) {
    return (QSizeF(SurfaceGeometry::kLogicalSize) * devicePixelRatio).toSize();
}

QImage BlankImage(qreal devicePixelRatio) {
    QImage image(DeviceSize(devicePixelRatio), QImage::Format_RGB32);
    image.fill(SurfaceCanvas::kBackground);
    return image;
}

// Whether the offset (dx, dy) from a circle's centre pixel lies inside a
// circle of the given pixel radius: the pixels of a Bresenham-style disc.
bool InsideDisc(int dx, int dy, int radius) {
    const auto r = static_cast<long long>(radius);
    return r >= 0 && 1LL * dx * dx + 1LL * dy * dy <= r * (r + 1);
}

// Device coordinates are clamped to this before conversion to int, far
// outside any image, so that a far-off point cannot overflow.
constexpr double kFarAway = 1 << 20;

int ToPixelIndex(double deviceCoordinate) {
    if (std::isnan(deviceCoordinate)) {
        return static_cast<int>(-kFarAway);
    }
    return static_cast<int>(std::floor(std::clamp(deviceCoordinate, -kFarAway, kFarAway)));
}

} // namespace

SurfaceCanvas::SurfaceCanvas(qreal devicePixelRatio)
    : devicePixelRatio_(devicePixelRatio), image_(BlankImage(devicePixelRatio)) {}

void SurfaceCanvas::SetDevicePixelRatio(qreal devicePixelRatio) {
    if (devicePixelRatio == devicePixelRatio_) {
        return;
    }
    image_ =
        image_.scaled(DeviceSize(devicePixelRatio), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    devicePixelRatio_ = devicePixelRatio;
}

void SurfaceCanvas::Clear() {
    image_.fill(kBackground);
    dirty_ = image_.rect();
}

QRect SurfaceCanvas::TakeDirty() {
    return std::exchange(dirty_, QRect());
}

void SurfaceCanvas::MarkDirty(const QRect& device) {
    dirty_ |= device & image_.rect();
}

void SurfaceCanvas::SetDrawWidth(int pixels) {
    drawWidth_ = std::max(1, pixels);
}

QPoint SurfaceCanvas::DevicePixel(float x, float y) const {
    const QPointF device = SurfaceGeometry::ToDevice(QPointF(x, y), devicePixelRatio_);
    return {ToPixelIndex(device.x()), ToPixelIndex(device.y())};
}

int SurfaceCanvas::DevicePixels(int logicalPixels) const {
    return std::max(1, static_cast<int>(std::lround(logicalPixels * devicePixelRatio_)));
}

// Fills the pixels from (x1, y1) to (x2, y2) inclusive, clipped to the image.
void SurfaceCanvas::FillBand(int x1, int y1, int x2, int y2, QRgb color) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image_.width() - 1);
    y2 = std::min(y2, image_.height() - 1);
    if (x1 > x2 || y1 > y2) {
        return;
    }
    MarkDirty(QRect(QPoint(x1, y1), QPoint(x2, y2)));
    uchar* bits = image_.bits(); // detaches once, not once a row
    const qsizetype stride = image_.bytesPerLine();
    for (int y = y1; y <= y2; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + x1, row + x2 + 1, color);
    }
}

void SurfaceCanvas::Line(float x1, float y1, float x2, float y2) {
    const QPoint from = DevicePixel(x1, y1);
    const QPoint to = DevicePixel(x2, y2);
    const int width = DevicePixels(drawWidth_);
    const int before = (width - 1) / 2; // the band's pixels before the centre pixel
    const int after = width - 1 - before;
    const QRgb color = foreColor_.rgb();

    if (from.y() == to.y()) {
        FillBand(std::min(from.x(), to.x()), from.y() - before, std::max(from.x(), to.x()),
                 from.y() + after, color);
    } else if (from.x() == to.x()) {
        FillBand(from.x() - before, std::min(from.y(), to.y()), from.x() + after,
                 std::max(from.y(), to.y()), color);
    } else {
        // A slanted line through the centres of its end pixels.
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(foreColor_, width, Qt::SolidLine, Qt::FlatCap));
        const QPointF centre(0.5, 0.5);
        painter.drawLine(QPointF(from) + centre, QPointF(to) + centre);
        MarkDirty(QRect(from, to).normalized().adjusted(-width, -width, width, width));
    }
}

void SurfaceCanvas::Circle(float cx, float cy, float r) {
    const QPoint centre = DevicePixel(cx, cy);
    const double unitPixels = SurfaceGeometry::kTwipsPerUnitX / SurfaceGeometry::kTwipsPerPixel;
    const int radius = static_cast<int>(std::lround(
        std::clamp(static_cast<double>(r) * unitPixels * devicePixelRatio_, 0.0, kFarAway)));
    const int innerRadius = radius - DevicePixels(drawWidth_);
    const QRgb outline = foreColor_.rgb();
    const QRgb fill = fillColor_.rgb();
    const bool filled = fillStyle_ == FillStyle::Solid;

    // Only the rows and columns of the image are visited, however large the circle.
    const int top = std::max(-radius, -centre.y());
    const int bottom = std::min(radius, image_.height() - 1 - centre.y());
    const int left = std::max(-radius, -centre.x());
    const int right = std::min(radius, image_.width() - 1 - centre.x());
    if (top > bottom || left > right) {
        return;
    }
    MarkDirty(QRect(QPoint(centre.x() + left, centre.y() + top),
                    QPoint(centre.x() + right, centre.y() + bottom)));
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int dy = top; dy <= bottom; ++dy) {
        auto* row = reinterpret_cast<QRgb*>(bits + (centre.y() + dy) * stride);
        for (int dx = left; dx <= right; ++dx) {
            if (!InsideDisc(dx, dy, radius)) {
                continue;
            }
            const bool inner = InsideDisc(dx, dy, innerRadius);
            if (!inner || filled) {
                row[centre.x() + dx] = inner ? fill : outline;
            }
        }
    }
}
