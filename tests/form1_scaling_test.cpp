// The window on a high-density screen: run with QT_SCALE_FACTOR set (1.5, 2).
#include "Form1.h"
#include "GraphSurface.h"
#include "support/ImageProbe.h"
#include "support/LatticePixels.h"
#include "support/LayoutRects.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ImageProbe;

class Form1ScalingTest : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        random.Push(USlope(2));
        random.Push(UIntercept(-3));
        QTest::mouseClick(form.Command1(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The window as it is on screen, in device pixels.
    QImage Shown() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A logical length in device pixels.
    int Device(double logical) const { return static_cast<int>(std::floor(logical * ratio)); }

    const double ratio = qApp->devicePixelRatio();
    ScriptedRandom random;
    Form1 form{random};
};

TEST_F(Form1ScalingTest, RunsAtTheScreensRatio) {
    EXPECT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR set";
    EXPECT_DOUBLE_EQ(form.devicePixelRatio(), ratio);
}

// The layout scales as a whole: same logical geometry, every control in
// proportion on screen.
TEST_F(Form1ScalingTest, LayoutIsInProportion) {
    const QSize size = LayoutRects::FormSize();
    EXPECT_EQ(form.size(), size);
    const QImage shown = Shown();
    EXPECT_EQ(shown.size(), QSize(static_cast<int>(std::lround(size.width() * ratio)),
                                  static_cast<int>(std::lround(size.height() * ratio))));
    const struct {
        QRect logical;
        QRgb colour;
    } areas[] = {{LayoutRects::Of(LayoutPixels::kLabel1), 0xFF0000},
                 {LayoutRects::Of(LayoutPixels::kLabel2), 0xFFFF00}};
    for (const auto& a : areas) {
        // The label's corners, just inside, in device pixels.
        EXPECT_EQ(At(shown, Device(a.logical.left()) + 1, Device(a.logical.top()) + 1), a.colour);
        EXPECT_EQ(At(shown, Device(a.logical.right() + 1) - 2, Device(a.logical.bottom() + 1) - 2),
                  a.colour);
        // And the pale green just outside them.
        EXPECT_EQ(At(shown, Device(a.logical.left()) - 2, Device(a.logical.top()) + 2), 0xC0FFC0u);
    }
}

// The pictures come in their finer versions, shown at their logical size.
TEST_F(Form1ScalingTest, PicturesUseTheirFinerVersions) {
    for (const QLabel* image : {form.Image1(), form.Image2()}) {
        const QPixmap pixmap = image->pixmap();
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), 2.0) << image->objectName().toStdString();
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(),
                  image == form.Image1() ? QSize(271, 65) : QSize(277, 26));
    }
}

// The grid is drawn at the screen's own resolution: whole device pixels,
// pure colours, thin lines as wide as one logical pixel rounds to.
TEST_F(Form1ScalingTest, GridIsCrisp) {
    const QImage& surface = form.Picture1()->Image();
    EXPECT_EQ(surface.size(),
              (QSizeF(LayoutRects::Of(LayoutPixels::kPicture1).size()) * ratio).toSize());
    EXPECT_EQ(Colours(surface), (std::set<QRgb>{kBlack, kPaleYellow}));

    const int row = Device(LatticePixel(0, 0).y() + 6); // between two horizontal lines
    const std::set<int> black = ColumnsOf(surface, row, kBlack);
    const auto thin = static_cast<std::size_t>(std::lround(ratio));
    // The run of black around the line x = 1 is one thin line.
    const int line = Device(LatticePixel(1, 0).x());
    std::size_t run = 0;
    for (int x = line - 3; x <= line + 3; ++x) {
        run += black.contains(x) ? 1 : 0;
    }
    EXPECT_EQ(run, thin);

    // What the screen shows of the surface is its image, pixel for pixel.
    const QImage shown = Shown();
    const QPoint origin(Device(LayoutPixels::kPicture1.left), Device(LayoutPixels::kPicture1.top));
    for (int y = 0; y < surface.height() - 1; y += 7) {
        for (int x = 0; x < surface.width() - 1; ++x) {
            ASSERT_EQ(At(shown, origin.x() + x, origin.y() + y), At(surface, x, y))
                << x << "," << y;
        }
    }
}

// The text is drawn with the screen's pixels: as tall in device pixels as
// the font's size times the ratio, so it stays legible.
TEST_F(Form1ScalingTest, TextIsDrawnAtFullResolution) {
    const QRect logical = LayoutRects::Of(LayoutPixels::kLabel2);
    const QImage label = Shown().copy(
        QRect(QPoint(Device(logical.left()), Device(logical.top())),
              QPoint(Device(logical.right() + 1) - 1, Device(logical.bottom() + 1) - 1)));
    int top = label.height();
    int bottom = -1;
    for (int y = 0; y < label.height(); ++y) {
        for (int x = 0; x < label.width(); ++x) {
            if (qGray(label.pixel(x, y)) < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, top) << "no text drawn";
    // "y= 2x -3" in a 32 px face reaches from the top of "x" to below "y".
    EXPECT_GE(bottom - top + 1, static_cast<int>(0.5 * 32 * ratio));
    EXPECT_EQ(form.Label2()->text(), QStringLiteral("y= 2x -3"));
}

// Presses still land on the lattice point under the pointer.
TEST_F(Form1ScalingTest, PressesMapToTheLatticePoint) {
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(form.Picture1(), Qt::LeftButton, {}, LatticePixel(1, -1));
    }
    EXPECT_EQ(form.CurrentDrill().HitCount(), 3);
    const QImage& surface = form.Picture1()->Image();
    EXPECT_EQ(At(surface, Device(LatticePixel(1, -1).x()) + 1, Device(LatticePixel(1, -1).y()) + 1),
              kRed);
}

} // namespace
