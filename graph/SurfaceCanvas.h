#pragma once

#include "DrawingSurface.h"

#include <QImage>

// The graph surface's drawing: a persistent image at a device pixel ratio,
// with the pen state. It keeps no record of the figures; the image is the
// drawing.
//
// Rasterising: a surface point falls in the device pixel that contains it.
// Horizontal and vertical lines are whole-pixel bands centred on that pixel,
// so a grid line is always crisp; circles are drawn span by span, round in
// device pixels; nothing is antialiased, so every pixel is a pen colour.
class SurfaceCanvas final : public DrawingSurface {
public:
    static constexpr QRgb kBackground = qRgb(255, 255, 128);

    explicit SurfaceCanvas(qreal devicePixelRatio = 1.0);

    // Changes the pixel ratio, keeping the drawing (scaled pixel by pixel).
    void SetDevicePixelRatio(qreal devicePixelRatio);
    qreal DevicePixelRatio() const { return devicePixelRatio_; }
    const QImage& Image() const { return image_; }
    // The device pixels changed since the last call, and forgets them.
    QRect TakeDirty();
    int DrawWidth() const { return drawWidth_; }
    QColor ForeColor() const { return foreColor_; }
    QColor FillColor() const { return fillColor_; }
    FillStyle FillStyleSetting() const { return fillStyle_; }

    void Clear() override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Circle(float cx, float cy, float r) override;
    void SetDrawWidth(int pixels) override;
    void SetForeColor(QColor color) override { foreColor_ = color; }
    void SetFillColor(QColor color) override { fillColor_ = color; }
    void SetFillStyle(FillStyle style) override { fillStyle_ = style; }

private:
    QPoint DevicePixel(float x, float y) const;
    int DevicePixels(int logicalPixels) const;
    void MarkDirty(const QRect& device);
    void FillBand(int x1, int y1, int x2, int y2, QRgb color);

    qreal devicePixelRatio_;
    QImage image_;
    int drawWidth_ = 1;
    QColor foreColor_ = Qt::black;
    QColor fillColor_ = Qt::black;
    FillStyle fillStyle_ = FillStyle::Transparent;
    QRect dirty_;
};
