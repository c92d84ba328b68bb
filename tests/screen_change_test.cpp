// The window dragged to a screen of another scale: run with four screens of
// pixel ratios 1, 1.25, 1.5 and 2 side by side, named ratio_1 to ratio_2, on
// Qt's offscreen platform (support/four_screens.json) and on an X server's
// monitors (gtest_on_x11.sh --ratio-monitors). The graph afterwards is what a
// fresh drawing of the same figures on the new screen gives, and is what the
// screen shows.
#include "Form1.h"
#include "GraphFigures.h"
#include "GraphSurface.h"
#include "SurfaceCanvas.h"
#include "support/ImageProbe.h"
#include "support/LatticePixels.h"
#include "support/LayoutRects.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr const char* kScreens =
    "QT_QPA_PLATFORM=offscreen:configfile=four_screens.json or gtest_on_x11.sh --ratio-monitors";

// Why a window on a screen of another ratio cannot be tried here.
std::string CannotTry(const QScreen* screen, qreal ratio) {
    return "a window on the " + QGuiApplication::platformName().toStdString() + " screen " +
           screen->name().toStdString() + " has ratio " + std::to_string(ratio) +
           ": this Qt's platform cannot try it";
}

QScreen* ScreenOfRatio(const std::string& ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name().toStdString() == "ratio_" + ratio) {
            return screen;
        }
    }
    return nullptr;
}

// Moves a top-level widget of a fixed size onto the screen and waits until
// it is there at its own size: on X11 the window reaches the new screen at
// its former size in device pixels, and Qt then resizes it by the new ratio.
// Empty if it is there, else what is not so.
std::string MoveTo(QWidget& window, QScreen* screen) {
    const QSize size = window.size();
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    const std::string where = "on the screen " + screen->name().toStdString();
    if (!QTest::qWaitFor([&] { return window.screen() == screen; }, 2000)) {
        return "not " + where + " within 2 s";
    }
    if (!QTest::qWaitFor([&] { return window.size() == size; }, 2000)) {
        return QStringLiteral("%1×%2 ").arg(window.width()).arg(window.height()).toStdString() +
               where +
               QStringLiteral(" 2 s after arriving, not %1×%2")
                   .arg(size.width())
                   .arg(size.height())
                   .toStdString();
    }
    return {};
}

// Empty when the two images hold the same pixels, else where they differ.
std::string FirstDifference(const QImage& actual, const QImage& expected) {
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    if (a.size() != e.size()) {
        return QStringLiteral("%1×%2 pixels, a fresh drawing %3×%4")
            .arg(a.width())
            .arg(a.height())
            .arg(e.width())
            .arg(e.height())
            .toStdString();
    }
    for (int y = 0; y < e.height(); ++y) {
        for (int x = 0; x < e.width(); ++x) {
            if (a.pixel(x, y) != e.pixel(x, y)) {
                return QStringLiteral("pixel (%1, %2) is #%3, in a fresh drawing #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y) & 0xFFFFFFU, 6, 16, QLatin1Char('0'))
                    .arg(e.pixel(x, y) & 0xFFFFFFU, 6, 16, QLatin1Char('0'))
                    .toStdString();
            }
        }
    }
    return {};
}

// One line naming what differs, if anything does.
void ExpectSamePixels(const QImage& actual, const QImage& expected, const std::string& what) {
    const std::string difference = FirstDifference(actual, expected);
    if (!difference.empty()) {
        ADD_FAILURE() << what << ": " << difference;
    }
}

// The figures drawn afresh on a surface of its own on the screen.
QImage FreshDrawing(QScreen* screen, const std::function<void(DrawingSurface&)>& figures) {
    GraphSurface surface;
    surface.show();
    if (!MoveTo(surface, screen).empty()) {
        return {};
    }
    surface.Clear();
    figures(surface);
    return surface.Image().copy();
}

// A surface moved to another screen before anything is drawn on it: it shows
// only its pale yellow there, at the new ratio, and draws its first figures at
// that ratio, as the drill's own canvas does.
TEST(ScreenChange, SurfaceMovedBeforeItsFirstDrawingDrawsAtTheNewRatio) {
    QScreen* one = ScreenOfRatio("1");
    QScreen* two = ScreenOfRatio("2");
    ASSERT_TRUE(one && two) << "no screens of ratio 1 and 2: run with " << kScreens;
    GraphSurface surface;
    surface.show();
    const std::string toOne = MoveTo(surface, one);
    ASSERT_TRUE(toOne.empty()) << "the surface moved to the screen of ratio 1: " << toOne;
    const std::string toTwo = MoveTo(surface, two);
    ASSERT_TRUE(toTwo.empty()) << "the surface moved to the screen of ratio 2: " << toTwo;
    if (surface.devicePixelRatioF() != 2) {
        GTEST_SKIP() << CannotTry(two, surface.devicePixelRatioF());
    }
    const QImage shown = surface.grab().toImage();
    EXPECT_EQ(shown.size(), LayoutRects::Of(LayoutPixels::kSurface).size() * 2)
        << "shown before the first drawing";
    EXPECT_EQ(ImageProbe::Colours(shown), std::set<ImageProbe::Colour>{ImageProbe::kPaleYellow})
        << "shown before the first drawing";

    const auto figures = [](DrawingSurface& s) {
        s.Clear();
        GraphFigures::DrawGrid(s);
        GraphFigures::DrawMark(s, 2, -3);
    };
    figures(surface);
    SurfaceCanvas canvas(2, PixelOrder::Xrgb);
    figures(canvas);
    const QImage expected(reinterpret_cast<const uchar*>(canvas.Pixels()), canvas.Width(),
                          canvas.Height(), static_cast<qsizetype>(canvas.Width()) * 4,
                          QImage::Format_RGB32);
    ExpectSamePixels(surface.Image(), expected, "the first figures after the move");
    ExpectSamePixels(surface.grab().toImage(), expected, "what the screen of ratio 2 shows");
}

struct Move {
    const char* from;
    const char* to;
};

void PrintTo(const Move& move, std::ostream* out) {
    *out << move.from << "_to_" << move.to;
}

class ScreenChangeTest : public testing::TestWithParam<Move> {};

// A screen reader is told what it was told before: the graph's name, which
// carries the progress, is as it was.
void ExpectToldNothing(const GraphSurface& surface, const QString& before,
                       const std::string& what) {
    const QString now = surface.accessibleName();
    if (now != before) {
        ADD_FAILURE() << what << ": a screen reader is told \"" << now.toStdString()
                      << "\", before \"" << before.toStdString() << "\"";
    }
}

// y = 2x - 3: two marks on the way there, solved and moved back. The graph
// drawn again tells a screen reader of no press.
TEST_P(ScreenChangeTest, GraphIsDrawnAfreshOnTheNewScreen) {
    const Move move = GetParam();
    QScreen* from = ScreenOfRatio(move.from);
    QScreen* to = ScreenOfRatio(move.to);
    ASSERT_TRUE(from && to) << "no screens of ratio " << move.from << " and " << move.to
                            << ": run with " << kScreens;
    ScriptedRandom random;
    Form1 form(random);
    form.show();
    const std::string there = MoveTo(form, from);
    ASSERT_TRUE(there.empty()) << "the window moved to the screen of ratio " << move.from << ": "
                               << there;
    if (form.devicePixelRatioF() != from->devicePixelRatio()) {
        // Qt 6.8's offscreen windows keep ratio 1 on any configured screen.
        GTEST_SKIP() << CannotTry(from, form.devicePixelRatioF());
    }
    random.Push(USlope(2));
    random.Push(UIntercept(-3));
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
    QTest::mouseClick(form.Picture1(), Qt::LeftButton, {}, LatticePixel(0, -3));
    QTest::mouseClick(form.Picture1(), Qt::LeftButton, {}, LatticePixel(1, -1));
    const auto marks = [](DrawingSurface& s) {
        GraphFigures::DrawGrid(s);
        GraphFigures::DrawMark(s, 0, 3);
        GraphFigures::DrawMark(s, 1, 1);
    };

    const QString toldOfTwoMarks = form.Picture1()->accessibleName();

    const std::string moved = MoveTo(form, to);
    ASSERT_TRUE(moved.empty()) << "the window moved to the screen of ratio " << move.to << ": "
                               << moved;
    if (form.devicePixelRatioF() != to->devicePixelRatio()) {
        GTEST_SKIP() << CannotTry(to, form.devicePixelRatioF());
    }
    const GraphSurface& surface = *form.Picture1();
    EXPECT_EQ(surface.devicePixelRatioF(), to->devicePixelRatio());
    ExpectSamePixels(surface.Image(), FreshDrawing(to, marks),
                     std::string("moved from ") + move.from + " to " + move.to + " with two marks");
    ExpectSamePixels(form.Picture1()->grab().toImage(), surface.Image(),
                     std::string("what the screen of ratio ") + move.to + " shows");
    ExpectToldNothing(surface, toldOfTwoMarks, std::string("moved to ") + move.to);

    QTest::mouseClick(form.Picture1(), Qt::LeftButton, {}, LatticePixel(2, 1));
    ASSERT_EQ(form.CurrentDrill().HitCount(), 3);
    const QString toldSolved = form.Picture1()->accessibleName();
    const std::string back = MoveTo(form, from);
    ASSERT_TRUE(back.empty()) << "the window moved back to the screen of ratio " << move.from
                              << ": " << back;
    const auto solved = [&marks](DrawingSurface& s) {
        marks(s);
        GraphFigures::DrawMark(s, 2, -1);
        GraphFigures::DrawAnswer(s, 2, -3);
    };
    ExpectSamePixels(surface.Image(), FreshDrawing(from, solved),
                     std::string("solved and moved back from ") + move.to + " to " + move.from);
    ExpectToldNothing(surface, toldSolved, std::string("solved and moved back to ") + move.from);
}

INSTANTIATE_TEST_SUITE_P(Moves, ScreenChangeTest,
                         testing::Values(Move{"1.25", "1"}, Move{"1", "2"}, Move{"2", "1.5"},
                                         Move{"1.5", "1.25"}),
                         [](const testing::TestParamInfo<Move>& info) {
                             std::string name =
                                 std::string("ratio_") + info.param.from + "_to_" + info.param.to;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
