#include "GraphFigures.h"
#include "GraphSurface.h"
#include "support/ImageProbe.h"
#include "support/LayoutRects.h"
#include "support/QtPrinters.h"

#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// An image in the format the screen shows, for comparing pixel by pixel.
QImage AsShown(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The surface's logical size, as the window's layout gives it.
QSize SurfaceSize() {
    return LayoutRects::Of(LayoutPixels::kSurface).size();
}

// The graph's coordinates of a logical pixel's top-left corner, and of the
// surface's right and bottom edges, in single precision as presses are reported.
float SurfaceX(int column) {
    return column * static_cast<float>(WindowGeometry::kGraphUnitsAcross) /
               LayoutPixels::kSurface.width +
           static_cast<float>(WindowGeometry::kGraphLeft);
}
float SurfaceY(int row) {
    return row * static_cast<float>(WindowGeometry::kGraphUnitsDown) /
               LayoutPixels::kSurface.height +
           static_cast<float>(WindowGeometry::kGraphTop);
}
constexpr auto kRightEdge =
    static_cast<float>(WindowGeometry::kGraphLeft + WindowGeometry::kGraphUnitsAcross);
constexpr auto kBottomEdge =
    static_cast<float>(WindowGeometry::kGraphTop + WindowGeometry::kGraphUnitsDown);
constexpr QPoint kBottomRight(LayoutPixels::kSurface.width - 1, LayoutPixels::kSurface.height - 1);

struct PressCase {
    QPoint at; // logical pixels from the surface's top-left corner
    Qt::MouseButton button;
    float x;
    float y;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    const char* button = c.button == Qt::LeftButton    ? "left"
                         : c.button == Qt::RightButton ? "right"
                                                       : "middle";
    *out << button << "_at_" << c.at.x() << "," << c.at.y();
}

class GraphSurfacePressTest : public testing::TestWithParam<PressCase> {};

TEST_P(GraphSurfacePressTest, ReportsPressesInSurfaceCoordinates) {
    const PressCase& c = GetParam();
    GraphSurface surface;
    QSignalSpy spy(&surface, &GraphSurface::MouseDown);
    QMouseEvent press(QEvent::MouseButtonPress, c.at, surface.mapToGlobal(c.at), c.button, c.button,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(&surface, &press);
    ASSERT_EQ(spy.count(), 1);
    const QList<QVariant> args = spy.takeFirst();
    EXPECT_EQ(args.at(0).value<Qt::MouseButton>(), c.button);
    EXPECT_NEAR(args.at(2).toFloat(), c.x, 0.01f);
    EXPECT_NEAR(args.at(3).toFloat(), c.y, 0.01f);
    EXPECT_LT(args.at(2).toFloat(), kRightEdge);
    EXPECT_LT(args.at(3).toFloat(), kBottomEdge);
}

INSTANTIATE_TEST_SUITE_P(
    CornersCentreAndButtons, GraphSurfacePressTest,
    testing::Values(PressCase{{0, 0}, Qt::LeftButton, SurfaceX(0), SurfaceY(0)},
                    PressCase{kBottomRight, Qt::LeftButton, SurfaceX(kBottomRight.x()),
                              SurfaceY(kBottomRight.y())},
                    PressCase{{135, 111}, Qt::RightButton, SurfaceX(135), SurfaceY(111)},
                    PressCase{{203, 55}, Qt::MiddleButton, SurfaceX(203), SurfaceY(55)}));

TEST(GraphSurface, IsBorderlessAndSizedAsTheLayoutSays) {
    GraphSurface surface;
    EXPECT_EQ(surface.size(), SurfaceSize());
    EXPECT_EQ(surface.minimumSize(), surface.maximumSize());
    EXPECT_EQ(surface.Image().size(), SurfaceSize());
}

// The image is the drawing itself, not a copy made after it: it shows each
// figure as soon as it is drawn, in the same memory.
TEST(GraphSurface, ImageIsTheDrawingsOwnPixels) {
    GraphSurface surface;
    const QImage& image = surface.Image();
    const uchar* bits = image.constBits();
    GraphFigures::DrawMark(surface, 0, 0);
    EXPECT_EQ(image.constBits(), bits);
    EXPECT_EQ(image.format(), QImage::Format_RGB32); // shown without conversion
    EXPECT_EQ(ImageProbe::At(image, 135, 111), ImageProbe::kRed);
    surface.Clear();
    EXPECT_EQ(ImageProbe::Colours(image), std::set<ImageProbe::Colour>{ImageProbe::kPaleYellow});
}

// Before anything is drawn, the surface shows the pale yellow of a cleared
// one, all over.
TEST(GraphSurface, ShowsPaleYellowBeforeAnythingIsDrawn) {
    GraphSurface surface;
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    const QImage shown = AsShown(surface.grab().toImage());
    EXPECT_EQ(shown.size(), SurfaceSize());
    EXPECT_EQ(ImageProbe::Colours(shown), std::set<ImageProbe::Colour>{ImageProbe::kPaleYellow});
}

// What is on screen is the drawing: a grab of the widget equals its image.
TEST(GraphSurface, PaintsItsDrawing) {
    GraphSurface surface;
    surface.Clear();
    GraphFigures::DrawGrid(surface);
    GraphFigures::DrawAnswer(surface, -2, 3);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    const QImage shown = AsShown(surface.grab().toImage());
    EXPECT_EQ(shown, AsShown(surface.Image()));
    // Hidden and shown again, it shows the same.
    surface.hide();
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    EXPECT_EQ(AsShown(surface.grab().toImage()), AsShown(surface.Image()));
}

// What the window system holds of a top-level widget's window: on X11 its
// pixels read back from the X server, on the offscreen platform its backing
// store. Unlike grab(), which paints the whole widget anew, this is only what
// the widget's own repaints put there.
QImage OnScreen(QWidget& widget) {
    return AsShown(widget.screen()->grabWindow(widget.winId()).toImage());
}

// Empty when the screen shows the drawing, else the first pixel that differs.
std::string DifferenceOnScreen(GraphSurface& surface) {
    const QImage shown = OnScreen(surface);
    const QImage drawn = AsShown(surface.Image());
    if (shown.size() != drawn.size()) {
        return QStringLiteral("%1×%2 pixels on the screen, %3×%4 drawn")
            .arg(shown.width())
            .arg(shown.height())
            .arg(drawn.width())
            .arg(drawn.height())
            .toStdString();
    }
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (shown.pixel(x, y) != drawn.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2) is #%3 on the screen, #%4 drawn")
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y) & 0xFFFFFFU, 6, 16, QLatin1Char('0'))
                    .arg(drawn.pixel(x, y) & 0xFFFFFFU, 6, 16, QLatin1Char('0'))
                    .toStdString();
            }
        }
    }
    return {};
}

// Figures drawn while the surface is on screen reach the screen, also when
// only a small part of it changes: each figure repaints only the rectangle it
// changed, and the window shows the whole drawing within 2 s of each.
TEST(GraphSurface, ShowsWhatIsDrawnWhileShown) {
    GraphSurface surface;
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    ASSERT_EQ(DifferenceOnScreen(surface), "") << "shown before anything is drawn";
    const struct {
        const char* what;
        std::function<void()> draw;
    } figures[] = {
        {"the grid", [&] { GraphFigures::DrawGrid(surface); }},
        {"a mark", [&] { GraphFigures::DrawMark(surface, 2, -3); }},
        {"a mark near the corner", [&] { GraphFigures::DrawMark(surface, -9, 10); }},
        {"the answer", [&] { GraphFigures::DrawAnswer(surface, 7, 9); }},
        {"a mark after the answer", [&] { GraphFigures::DrawMark(surface, 0, 9); }},
    };
    surface.Clear();
    for (const auto& figure : figures) {
        figure.draw();
        std::string difference;
        const bool reached = QTest::qWaitFor(
            [&] {
                difference = DifferenceOnScreen(surface);
                return difference.empty();
            },
            2000);
        if (!reached) {
            ADD_FAILURE() << figure.what << " not on the screen within 2 s: " << difference;
            break; // what follows is drawn over a screen already wrong
        }
    }
}

} // namespace
