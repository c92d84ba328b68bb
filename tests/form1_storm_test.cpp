#include "ClockRandomSource.h"
#include "Form1.h"
#include "GraphSurface.h"
#include "ProblemTexts.h"
#include "support/ImageProbe.h"
#include "support/LatticePixels.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace ImageProbe;

// What the window shows must agree with the drill after every event.
std::string BrokenWindowInvariant(const Form1& form) {
    const Drill& drill = form.CurrentDrill();
    const bool asked = drill.QuestionNo() > 0;
    if (drill.HitCount() < 0 || drill.HitCount() > 3) {
        return "HitCount out of 0..3";
    }
    if (form.Command1()->isHidden() != drill.QuestionOpen()) {
        return "ask button shown while a question is open, or hidden while none is";
    }
    if (form.Picture1()->isHidden() == asked || form.Label1()->isHidden() == asked ||
        form.Label2()->isHidden() == asked) {
        return "surface or labels shown before the first question, or hidden after it";
    }
    if (asked &&
        (form.Label1()->text().toStdString() != QuestionText(drill.QuestionNo()) ||
         form.Label2()->text().toStdString() != EquationText(drill.Slope(), drill.Intercept()))) {
        return "labels do not show the current question";
    }
    return "";
}

// A few thousand real mouse presses with every button on every part of the
// window, asks, key presses, hides and shows, then the window is closed.
TEST(Form1Storm, RandomPressesKeysAndWindowEventsKeepTheWindowConsistent) {
    ClockRandomSource drillSource;
    Form1 form(drillSource);
    drillSource.Seed(11);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    ClockRandomSource events;
    events.Seed(12);
    const auto pick = [&events](int n) { return static_cast<int>(events.Next() * n); };
    constexpr std::array kButtons{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    constexpr std::array kKeys{Qt::Key_Space,  Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab,
                               Qt::Key_Escape, Qt::Key_Left,   Qt::Key_A,     Qt::Key_F4};

    // The questions the events must pose, counted from the events themselves:
    // a left click on the shown ask button, Space, Return or Enter while it
    // has the focus. Nothing else asks.
    const auto asksOnKey = [](Qt::Key key) {
        return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    };
    std::int64_t asks = 0;
    int solved = 0;
    constexpr int kEvents = 4000;
    for (int i = 0; i < kEvents; ++i) {
        const std::int64_t before = form.CurrentDrill().QuestionNo();
        const bool wasOpen = form.CurrentDrill().QuestionOpen();
        const bool buttonShown = form.Command1()->isVisible();
        bool asking = false; // whether this event must pose a question
        std::string event;   // what it was, for a failure's message
        const int kind = pick(100);
        if (kind < 70) {
            // A press anywhere in the window, delivered to the control under it.
            const QPoint at(pick(Form1::kClientSize.width()), pick(Form1::kClientSize.height()));
            QWidget* target = form.childAt(at);
            target = target != nullptr ? target : &form;
            const Qt::MouseButton button = kButtons[pick(3)];
            asking = target == form.Command1() && button == Qt::LeftButton;
            event = "a click of button " + std::to_string(button) + " on " +
                    target->objectName().toStdString();
            QTest::mouseClick(target, button, {}, target->mapFrom(&form, at));
        } else if (kind < 85 && form.CurrentDrill().QuestionNo() > 0) {
            // A press on the current line, so that questions get solved.
            const int x = pick(21) - 10;
            const int y = form.CurrentDrill().Slope() * x + form.CurrentDrill().Intercept();
            event = "a press on the line";
            QTest::mouseClick(form.Picture1(), kButtons[pick(3)], {}, LatticePixel(x, y));
        } else if (kind < 93) {
            QWidget* focus = QApplication::focusWidget();
            const Qt::Key key = kKeys[pick(kKeys.size())];
            asking = focus == form.Command1() && buttonShown && asksOnKey(key);
            event = "key " + QKeySequence(key).toString().toStdString() + " on " +
                    (focus != nullptr ? focus->objectName().toStdString() : "no focus");
            QTest::keyClick(focus != nullptr ? focus : &form, key);
        } else if (kind < 98) {
            if (buttonShown) {
                asking = true;
                event = "a click on the ask button";
                QTest::mouseClick(form.Command1(), Qt::LeftButton);
            }
        } else {
            event = "the window hidden and shown";
            form.hide();
            form.show();
        }
        QCoreApplication::processEvents(); // paints, as the event loop would
        const std::int64_t after = form.CurrentDrill().QuestionNo();
        ASSERT_EQ(after - before, asking ? 1 : 0)
            << "event " << i << ", " << event << ": " << (asking ? "must ask" : "must not ask");
        asks += asking ? 1 : 0;
        solved += (wasOpen && !form.CurrentDrill().QuestionOpen()) ? 1 : 0;
        ASSERT_EQ(BrokenWindowInvariant(form), "") << "after event " << i << ", " << event;
    }
    EXPECT_EQ(form.CurrentDrill().QuestionNo(), asks);
    EXPECT_GT(asks, 20);
    EXPECT_GT(solved, 20);
    const std::set<QRgb> allowed{kBlack, kRed, kPaleYellow};
    for (QRgb colour : Colours(form.Picture1()->Image())) {
        EXPECT_TRUE(allowed.contains(colour)) << std::hex << colour;
    }

    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
}

} // namespace
