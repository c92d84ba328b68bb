// The window asked to fill the screen, as a window manager, or the title bar
// Qt draws on Wayland, asks it: it turns the state back and keeps its size.
#include "Form1.h"
#include "support/ScriptedRandom.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class FixedFrameTest : public testing::TestWithParam<Qt::WindowState> {};

TEST_P(FixedFrameTest, TurnsTheStateBackAndKeepsItsSize) {
    ScriptedRandom random;
    Form1 form(random);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QWindow* window = form.windowHandle();
    window->setWindowStates(GetParam()); // what the title bar's button does
    ASSERT_TRUE(window->windowStates().testFlag(GetParam()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->windowStates() == Qt::WindowNoState; }))
        << "still in state " << window->windowStates().toInt();
    // A compositor that carried the state out has resized the window, and
    // gives the size back only in its answer to the state turned back; the
    // checks below say what the wait ended with.
    (void)QTest::qWaitFor(
        [&] { return form.size() == Form1::kClientSize && window->size() == Form1::kClientSize; });
    EXPECT_EQ(form.size(), Form1::kClientSize);
    EXPECT_EQ(window->size(), Form1::kClientSize);
}

INSTANTIATE_TEST_SUITE_P(Requests, FixedFrameTest,
                         testing::Values(Qt::WindowMaximized, Qt::WindowFullScreen),
                         [](const testing::TestParamInfo<Qt::WindowState>& info) {
                             return info.param == Qt::WindowMaximized ? "Maximized" : "FullScreen";
                         });

} // namespace
