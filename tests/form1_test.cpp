/*
 * Drives a real window with simulated mouse presses and compares what it shows, through widget
 * properties and through pixels, with a scripted question. The fixture waits until the window is
 * active; a test then poses a question with Ask, answers it with Press and reads the outcome from
 * CurrentDrill(), the controls' visibility and Surface(). Ask has to come before Press, as the
 * surface stays hidden until the first question. The tests of layout, colours and fonts pose no
 * question and look at the window as it opens.
 */
#include "Form1.h"
#include "GraphSurface.h"
#include "support/ImageProbe.h"
#include "support/LatticePixels.h"
#include "support/LayoutRects.h"
#include "support/QtPrinters.h"
#include "support/ScriptedRandom.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace ImageProbe;
using LayoutRects::Of;

// The colour comes with opaque alpha in its top byte; the mask cuts 0xFFC0FFC0 to 0xC0FFC0, the
// form the expected values are written in.
QRgb Background(const QWidget* widget) {
    return widget->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
}

// A window, shown and active, whose questions a test scripts.
class Form1Test : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        // Showing the window is not enough: a widget has the keyboard focus only while its window
        // is active, and the test of a solved question checks the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Presses "出題" with the mouse, posing y = a·x + b.
    void Ask(int a, int b) {
        // Both numbers are scripted before the click, since the question is posed while the click
        // is handled: slope first, then intercept.
        random.Push(USlope(a));
        random.Push(UIntercept(b));
        QTest::mouseClick(form.Command1(), Qt::LeftButton);
    }

    // Presses the surface on the pixel of the lattice point (x, y).
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        // The position is relative to Picture1, which receives the click itself. Here y has the
        // sign it has in the equation, so (2, -1) lies on y = -2x + 3.
        QTest::mouseClick(form.Picture1(), button, {}, LatticePixel(x, y));
    }

    // Refers to the live image, which later figures change, so a test that compares before and
    // after must copy it first.
    const QImage& Surface() const { return form.Picture1()->Image(); }

    // Declared before form, which is constructed with it, so that it exists first and is destroyed
    // last.
    ScriptedRandom random;
    Form1 form{random};
};

TEST_F(Form1Test, OpensWithOnlyBannerAskButtonAndFooter) {
    EXPECT_EQ(random.seeds, 1); // the drill started when the window loaded
    EXPECT_TRUE(form.Image1()->isVisible());
    EXPECT_TRUE(form.Command1()->isVisible());
    EXPECT_TRUE(form.Image2()->isVisible());
    EXPECT_FALSE(form.Label1()->isVisible());
    EXPECT_FALSE(form.Label2()->isVisible());
    EXPECT_FALSE(form.Picture1()->isVisible());
    EXPECT_TRUE(form.Label1()->text().isEmpty());
    EXPECT_TRUE(form.Label2()->text().isEmpty());
    EXPECT_EQ(form.CurrentDrill().QuestionNo(), 0);

    // Between the ask button and the footer there is only the pale green.
    const QImage shown = form.grab().toImage();
    for (const QPoint p : {QPoint(20, 95), QPoint(140, 130), QPoint(140, 270), QPoint(280, 380)}) {
        EXPECT_EQ(At(shown, p.x(), p.y()), 0xC0FFC0u) << p.x() << "," << p.y();
    }
}

TEST_F(Form1Test, WindowIsAFixedPaleGreenBoxWithItsCaptionAndIcon) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ヌビラオ"));
    EXPECT_EQ(form.size(), LayoutRects::FormSize());
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), LayoutRects::FormSize());
    EXPECT_EQ(form.maximumSize(), LayoutRects::FormSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Background(&form), 0xC0FFC0u);
    EXPECT_TRUE(form.windowIcon().availableSizes().contains(QSize(32, 32)));
}

TEST_F(Form1Test, ControlsStandWhereTheLayoutPutsThem) {
    const struct {
        const QWidget* control;
        const char* name;
        QRect geometry;
    } controls[] = {
        {form.Image1(), "Image1", Of(LayoutPixels::kImage1)},
        {form.Label1(), "Label1", Of(LayoutPixels::kLabel1)},
        {form.Command1(), "Command1", Of(LayoutPixels::kCommand1)},
        {form.Label2(), "Label2", Of(LayoutPixels::kLabel2)},
        {form.Picture1(), "Picture1", Of(LayoutPixels::kPicture1)},
        {form.Image2(), "Image2", Of(LayoutPixels::kImage2)},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->objectName(), c.name);
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.name;
    }
    // size() counts the pixmap's own pixels, not logical ones, so these numbers hold for the
    // pictures at ratio 1.
    EXPECT_EQ(form.Image1()->pixmap().size(), QSize(271, 65));
    EXPECT_EQ(form.Image2()->pixmap().size(), QSize(277, 26));
}

TEST_F(Form1Test, LabelsAreOpaqueColouredAndCentredAtTheTop) {
    EXPECT_EQ(Background(form.Label1()), 0xFF0000u);
    EXPECT_EQ(Background(form.Label2()), 0xFFFF00u);
    for (const QLabel* label : {form.Label1(), form.Label2()}) {
        // Without this flag a child label would not fill itself with its palette's Window colour,
        // and the colours checked above would not be seen.
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
    }
}

TEST_F(Form1Test, FontsAreJapaneseGothicFacesOfTheGivenPixelSizes) {
    const struct {
        const QWidget* control;
        int pixels;
    } fonts[] = {{form.Label1(), 29}, {form.Command1(), 24}, {form.Label2(), 32}};
    for (const auto& f : fonts) {
        // QFontInfo describes the font that was actually matched, not the one requested, so a
        // substitute without Japanese glyphs fails here.
        const QFontInfo info(f.control->font());
        EXPECT_EQ(info.pixelSize(), f.pixels) << f.control->objectName().toStdString();
        EXPECT_EQ(info.weight(), QFont::Normal);
        EXPECT_FALSE(info.italic());
        EXPECT_TRUE(QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::Japanese))
            << info.family().toStdString();
    }
    EXPECT_EQ(form.Command1()->text(), QStringLiteral("出題"));
}

TEST_F(Form1Test, FirstAskShowsTheQuestionAndTheGridAndHidesTheButton) {
    Ask(3, -5);
    EXPECT_EQ(form.Label1()->text(), QStringLiteral("第1問"));
    EXPECT_EQ(form.Label2()->text(), QStringLiteral("y= 3x -5"));
    EXPECT_TRUE(form.Label1()->isVisible());
    EXPECT_TRUE(form.Label2()->isVisible());
    EXPECT_TRUE(form.Picture1()->isVisible());
    EXPECT_FALSE(form.Command1()->isVisible());
    // The grid: the axes cross at the origin's pixel, no mark is drawn.
    const QPoint origin = LatticePixel(0, 0);
    EXPECT_EQ(At(Surface(), origin.x(), origin.y()), kBlack);
    // Exactly two colours: this rules out a red mark as well as blended shades at the edges of
    // lines.
    EXPECT_EQ(Colours(Surface()), (std::set<QRgb>{kBlack, kPaleYellow}));

    // On screen: the red and yellow labels, the grid, and no button.
    const QImage shown = form.grab().toImage();
    const auto shownAt = [&shown](QPoint p) { return At(shown, p.x(), p.y()); };
    const QPoint inside(2, 2); // from a control's top-left corner
    EXPECT_EQ(shownAt(Of(LayoutPixels::kLabel1).topLeft() + inside), 0xFF0000u);
    EXPECT_EQ(shownAt(Of(LayoutPixels::kLabel2).topLeft() + inside), 0xFFFF00u);
    // The hidden button leaves the window's own pale green in its place.
    EXPECT_EQ(shownAt(Of(LayoutPixels::kCommand1).topLeft() + inside), 0xC0FFC0u);
    // LatticePixel counts from the surface's corner, while the grab counts from the window's,
    // hence the sum.
    EXPECT_EQ(shownAt(Of(LayoutPixels::kPicture1).topLeft() + origin), kBlack);
}

TEST_F(Form1Test, ThreePressesOnTheLineSolveTheQuestion) {
    Ask(-2, 3);
    // On the line, as -2 * 1 + 3 = 1; the next two presses use x = 2, where y = -1.
    Press(1, 1);
    EXPECT_EQ(At(Surface(), LatticePixel(1, 1).x(), LatticePixel(1, 1).y()), kRed);
    EXPECT_EQ(form.CurrentDrill().HitCount(), 1);
    Press(2, -1, Qt::RightButton);
    Press(2, -1, Qt::MiddleButton); // the same point again counts
    EXPECT_EQ(form.CurrentDrill().HitCount(), 3);
    // The third hit closes the question, which brings the button back with the focus on it, ready
    // for the next one.
    EXPECT_TRUE(form.Command1()->isVisible());
    EXPECT_TRUE(form.Command1()->hasFocus());
    // The answer: marks on every visible lattice point of the line.
    for (int x : {-3, 0, 4, 6}) {
        // The chosen columns keep y within -10 to 10: x = -3 gives 9 and x = 6 gives -9, while x =
        // 7 would give -11, off the grid.
        const QPoint p = LatticePixel(x, -2 * x + 3);
        EXPECT_EQ(At(Surface(), p.x(), p.y()), kRed) << x;
    }
}

TEST_F(Form1Test, PressOffTheLineChangesNoPixel) {
    Ask(1, 2);
    // One hit first, so that the snapshot holds a mark and the count has a value other than zero
    // to keep.
    Press(0, 2);
    const QImage before = Surface().copy();
    // Both points miss y = x + 2, which passes through (0, 2) and (5, 7).
    Press(0, 0);
    Press(5, 5);
    // The surface's bottom-right pixel.
    QTest::mouseClick(
        form.Picture1(), Qt::LeftButton, {},
        QPoint(LayoutPixels::kPicture1.width - 1, LayoutPixels::kPicture1.height - 1));
    EXPECT_EQ(Surface(), before);
    EXPECT_EQ(form.CurrentDrill().HitCount(), 1);
    EXPECT_FALSE(form.Command1()->isVisible());
}

TEST_F(Form1Test, PressesOutsideTheSurfaceDoNothing) {
    Ask(1, 0);
    const QImage before = Surface().copy();
    // Just beyond each edge of the surface.
    const QRect surface = Of(LayoutPixels::kPicture1);
    // These points are in the window's coordinates. QRect's right() and bottom() are the last
    // column and row inside, so adding to them lands outside.
    for (const QPoint p : {QPoint(surface.left() - 3, 300), QPoint(150, surface.top() - 5),
                           QPoint(surface.right() + 3, 200), QPoint(150, surface.bottom() + 5)}) {
        QTest::mouseClick(&form, Qt::LeftButton, {}, p);
    }
    EXPECT_EQ(Surface(), before);
    EXPECT_EQ(form.CurrentDrill().HitCount(), 0);
}

} // namespace
