#pragma once

#include "DirtyRegion.h"
#include "DrawingSurface.h"
#include "PixelRect.h"
#include "Rgb.h"

#include <cstdint>
#include <vector>

// The graph surface's drawing: a persistent pixel buffer at a device pixel
// ratio, with the pen state. It keeps pixels only: at a change of ratio its
// owner draws the picture again.
//
// Rasterising: a surface point falls in the device pixel that contains it.
// Horizontal and vertical lines are whole-pixel bands centred on that pixel,
// so a grid line is always crisp; slanted lines run through the centres of
// their end pixels; circles are drawn span by span, round in device pixels;
// nothing is antialiased, so every pixel is a pen colour.
class SurfaceCanvas final : public DrawingSurface {
public:
    static constexpr Rgb kBackground{255, 255, 128};

    explicit SurfaceCanvas(double devicePixelRatio = 1.0, PixelOrder order = PixelOrder::Rgba);

    // Makes the buffer anew at the pixel ratio, cleared, keeping the pen:
    // whoever drew on it draws the picture again (Drill::DrawPicture), which
    // gives the pixels of a drawing made at that ratio from the start.
    void SetDevicePixelRatio(double devicePixelRatio);
    double DevicePixelRatio() const { return devicePixelRatio_; }

    // The drawing in device pixels: Width() × Height() pixels, row by row,
    // packed in the surface's order. The buffer moves when the ratio changes.
    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelOrder Order() const { return order_; }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    std::uint32_t Pixel(int x, int y) const;
    Rgb Color(int x, int y) const { return FromPixel(Pixel(x, y), order_); }

    // The device pixels changed since the last call, and forgets them.
    DirtyRegion TakeDirty();

    // Drawing, clearing included, changes only the device pixels within the
    // clip, the pixels it would change without it: what a figure draws there
    // does not depend on what lies outside. The whole image unless set.
    void SetClip(const PixelRect& clip) { clip_ = Intersected(clip, Bounds()); }
    void ResetClip() { clip_ = Bounds(); }

    int DrawWidth() const { return drawWidth_; }
    Rgb ForeColor() const { return foreColor_; }
    Rgb FillColor() const { return fillColor_; }
    FillStyle FillStyleSetting() const { return fillStyle_; }

    void Clear() override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Circle(float cx, float cy, float r) override;
    void SetDrawWidth(int pixels) override;
    void SetForeColor(Rgb color) override { foreColor_ = color; }
    void SetFillColor(Rgb color) override { fillColor_ = color; }
    void SetFillStyle(FillStyle style) override { fillStyle_ = style; }

private:
    struct Point {
        int x;
        int y;
    };

    Point DevicePixel(float x, float y) const;
    int DevicePixels(int logicalPixels) const;
    PixelRect Bounds() const { return {0, 0, width_, height_}; }
    void FillBand(int x1, int y1, int x2, int y2, std::uint32_t pixel);
    void FillRect(const PixelRect& rect, std::uint32_t pixel);

    std::uint32_t Packed(Rgb color) const { return ToPixel(color, order_); }

    double devicePixelRatio_;
    PixelOrder order_;
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    int drawWidth_ = 1;
    Rgb foreColor_{0, 0, 0};
    Rgb fillColor_{0, 0, 0};
    FillStyle fillStyle_ = FillStyle::Transparent;
    PixelRect clip_;
    DirtyRegion dirty_;
};
