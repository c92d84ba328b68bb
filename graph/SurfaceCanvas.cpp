#include "SurfaceCanvas.h"

#include "LineRaster.h"
#include "SurfaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// Pixel ratios are kept within this range, so that the buffer is never
// empty nor absurdly large.
constexpr double kMinRatio = 0.25;
constexpr double kMaxRatio = 16.0;

double SaneRatio(double devicePixelRatio) {
    if (!std::isfinite(devicePixelRatio)) {
        return 1.0;
    }
    return std::clamp(devicePixelRatio, kMinRatio, kMaxRatio);
}

// A logical length in device pixels, rounded to nearest.
int DeviceLength(int logical, double devicePixelRatio) {
    return static_cast<int>(std::lround(logical * devicePixelRatio));
}

std::size_t PixelCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

std::size_t Index(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) +
           static_cast<std::size_t>(x);
}

// Sets `count` pixels from `first` on: a few by a loop, then by doubling
// copies, which the C library makes in wide stores at any optimisation.
void FillPixels(std::uint32_t* first, std::size_t count, std::uint32_t pixel) {
    constexpr std::size_t kSeed = 16;
    if (count <= kSeed) {
        std::fill_n(first, count, pixel);
        return;
    }
    std::fill_n(first, kSeed, pixel);
    for (std::size_t done = kSeed; done < count;) {
        const std::size_t chunk = std::min(done, count - done);
        std::memcpy(first + done, first, chunk * sizeof(std::uint32_t));
        done += chunk;
    }
}

// Whether the offset (dx, dy) from a circle's centre pixel lies inside a
// circle of the given pixel radius: the pixels of a Bresenham-style disc.
bool InsideDisc(int dx, int dy, int radius) {
    const auto r = static_cast<long long>(radius);
    return r >= 0 && (1LL * dx * dx) + (1LL * dy * dy) <= r * (r + 1);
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

SurfaceCanvas::SurfaceCanvas(double devicePixelRatio, PixelOrder order)
    : devicePixelRatio_(SaneRatio(devicePixelRatio)), order_(order),
      width_(DeviceLength(SurfaceGeometry::kLogicalWidth, devicePixelRatio_)),
      height_(DeviceLength(SurfaceGeometry::kLogicalHeight, devicePixelRatio_)),
      pixels_(PixelCount(width_, height_), Packed(kBackground)), clip_(Bounds()) {}

// A new buffer rather than the old one resampled, which would lose thin
// lines or widen them unevenly: the picture is drawn again on it.
void SurfaceCanvas::SetDevicePixelRatio(double devicePixelRatio) {
    devicePixelRatio_ = SaneRatio(devicePixelRatio);
    width_ = DeviceLength(SurfaceGeometry::kLogicalWidth, devicePixelRatio_);
    height_ = DeviceLength(SurfaceGeometry::kLogicalHeight, devicePixelRatio_);
    pixels_.assign(PixelCount(width_, height_), Packed(kBackground));
    clip_ = Bounds();
    dirty_ = {};
    dirty_.Add(Bounds());
}

std::uint32_t SurfaceCanvas::Pixel(int x, int y) const {
    return pixels_[Index(x, y, width_)];
}

void SurfaceCanvas::Clear() {
    if (clip_ == Bounds()) {
        FillPixels(pixels_.data(), pixels_.size(), Packed(kBackground));
        dirty_ = {};
        dirty_.Add(Bounds());
    } else {
        FillRect(clip_, Packed(kBackground));
    }
}

DirtyRegion SurfaceCanvas::TakeDirty() {
    return std::exchange(dirty_, DirtyRegion{});
}

void SurfaceCanvas::SetDrawWidth(int pixels) {
    drawWidth_ = std::max(1, pixels);
}

SurfaceCanvas::Point SurfaceCanvas::DevicePixel(float x, float y) const {
    const SurfaceGeometry::DevicePoint device =
        SurfaceGeometry::ToDevice({x, y}, devicePixelRatio_);
    return {ToPixelIndex(device.x), ToPixelIndex(device.y)};
}

int SurfaceCanvas::DevicePixels(int logicalPixels) const {
    const double device = std::min(logicalPixels * devicePixelRatio_, kFarAway);
    return std::max(1, static_cast<int>(std::lround(device)));
}

// Fills the pixels of the rectangle that lie within the clip.
void SurfaceCanvas::FillRect(const PixelRect& rect, std::uint32_t pixel) {
    const PixelRect area = Intersected(rect, clip_);
    if (area.Empty()) {
        return;
    }
    dirty_.Add(area);
    std::uint32_t* row = &pixels_[Index(area.x, area.y, width_)];
    for (int y = 0; y < area.height; ++y, row += width_) {
        FillPixels(row, static_cast<std::size_t>(area.width), pixel);
    }
}

// Fills the pixels from (x1, y1) to (x2, y2) inclusive, clipped to the image.
void SurfaceCanvas::FillBand(int x1, int y1, int x2, int y2, std::uint32_t pixel) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_ - 1);
    y2 = std::min(y2, height_ - 1);
    if (x1 > x2 || y1 > y2) {
        return;
    }
    FillRect({x1, y1, x2 - x1 + 1, y2 - y1 + 1}, pixel);
}

void SurfaceCanvas::Line(float x1, float y1, float x2, float y2) {
    const Point from = DevicePixel(x1, y1);
    const Point to = DevicePixel(x2, y2);
    const int width = DevicePixels(drawWidth_);
    const int before = (width - 1) / 2; // the band's pixels before the centre pixel
    const int after = width - 1 - before;
    const std::uint32_t pixel = Packed(foreColor_);

    if (from.y == to.y) {
        FillBand(std::min(from.x, to.x), from.y - before, std::max(from.x, to.x), from.y + after,
                 pixel);
    } else if (from.x == to.x) {
        FillBand(from.x - before, std::min(from.y, to.y), from.x + after, std::max(from.y, to.y),
                 pixel);
    } else {
        RasteriseLine({from.x, from.y}, {to.x, to.y}, width, clip_,
                      [this, pixel](const PixelRect& run) { FillRect(run, pixel); });
    }
}

void SurfaceCanvas::Circle(float cx, float cy, float r) {
    const Point centre = DevicePixel(cx, cy);
    const int radius = static_cast<int>(std::lround(
        std::clamp(SurfaceGeometry::ToDeviceLengthX(r, devicePixelRatio_), 0.0, kFarAway)));
    const int innerRadius = radius - DevicePixels(drawWidth_);
    const std::uint32_t outline = Packed(foreColor_);
    const std::uint32_t fill = Packed(fillColor_);
    const bool filled = fillStyle_ == FillStyle::Solid;

    // Only the rows and columns of the clip are visited, however large the circle.
    const int top = std::max(-radius, clip_.y - centre.y);
    const int bottom = std::min(radius, clip_.y + clip_.height - 1 - centre.y);
    const int left = std::max(-radius, clip_.x - centre.x);
    const int right = std::min(radius, clip_.x + clip_.width - 1 - centre.x);
    if (top > bottom || left > right) {
        return;
    }
    dirty_.Add({centre.x + left, centre.y + top, right - left + 1, bottom - top + 1});
    for (int dy = top; dy <= bottom; ++dy) {
        const std::size_t row = Index(0, centre.y + dy, width_);
        for (int dx = left; dx <= right; ++dx) {
            if (!InsideDisc(dx, dy, radius)) {
                continue;
            }
            const bool inner = InsideDisc(dx, dy, innerRadius);
            if (!inner || filled) {
                pixels_[row + static_cast<std::size_t>(centre.x + dx)] = inner ? fill : outline;
            }
        }
    }
}
