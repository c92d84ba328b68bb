// Keys pressed on the window, delivered as the keyboard delivers them: to
// whatever holds the focus. A key may pose a question only where the ask
// button is shown; while a question is open no key does anything.
#include "Form1.h"
#include "GraphSurface.h"
#include "support/ImageProbe.h"
#include "support/LatticePixels.h"
#include "support/ScriptedRandom.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

using namespace ImageProbe;

// The drill's state when the key comes: waiting for the first question, a
// question open with 0, 1 or 2 accepted presses, or solved.
struct DrillState {
    const char* name;
    bool asked;
    int hits;
};

constexpr DrillState kSolved{"Solved", true, 3};
constexpr DrillState kStates[] = {
    {"Waiting", false, 0}, {"Open0", true, 0}, {"Open1", true, 1}, {"Open2", true, 2}, kSolved,
};

struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Names for the test's output.
void PrintTo(const DrillState& state, std::ostream* out) {
    *out << state.name;
}
void PrintTo(const Key& key, std::ostream* out) {
    *out << key.name;
}

std::string Text(const QLabel* label) {
    return label->text().toStdString();
}

constexpr Key kKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
};

class Form1KeysTest : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Brings the drill into the state by mouse: y = x is asked, and the
    // origin pressed as often as the state has hits.
    void Reach(const DrillState& state) {
        if (!state.asked) {
            return;
        }
        random.Push(USlope(1));
        random.Push(UIntercept(0));
        QTest::mouseClick(form.Command1(), Qt::LeftButton);
        for (int i = 0; i < state.hits; ++i) {
            QTest::mouseClick(form.Picture1(), Qt::LeftButton, {}, LatticePixel(0, 0));
        }
    }

    // A key as the keyboard sends it: to the window, which hands it to the
    // widget with the focus.
    void Type(const Key& key) { QTest::keyClick(form.windowHandle(), key.key, key.modifiers); }

    QWidget* Focused() const { return QApplication::focusWidget(); }

    ScriptedRandom random;
    Form1 form{random};
};

class Form1EveryKeyTest : public Form1KeysTest,
                          public testing::WithParamInterface<std::tuple<DrillState, Key>> {};

TEST_P(Form1EveryKeyTest, KeyPosesAQuestionOnlyWhereTheAskButtonIsShown) {
    const auto& [state, key] = GetParam();
    Reach(state);
    const bool askShown = !state.asked || state.hits == 3;
    ASSERT_EQ(form.Command1()->isVisible(), askShown) << "ask button before the key";
    ASSERT_EQ(Focused(), askShown ? static_cast<QWidget*>(form.Command1()) : form.Picture1())
        << "focus before the key";

    const int questionNo = form.CurrentDrill().QuestionNo();
    const int hits = form.CurrentDrill().HitCount();
    const std::string question = Text(form.Label1());
    const std::string equation = Text(form.Label2());
    const QImage surface = form.Picture1()->Image().copy();
    random.Push(USlope(-2)); // the question a wrong key would pose
    random.Push(UIntercept(3));

    Type(key);

    if (askShown) { // as a click: the next question, on an empty grid
        EXPECT_EQ(form.CurrentDrill().QuestionNo(), questionNo + 1) << "question number";
        EXPECT_EQ(Text(form.Label1()), "第" + std::to_string(questionNo + 1) + "問");
        EXPECT_EQ(Text(form.Label2()), "y= -2x +3");
        EXPECT_EQ(form.CurrentDrill().HitCount(), 0) << "hits";
        EXPECT_EQ(Colours(form.Picture1()->Image()), (std::set<QRgb>{kBlack, kPaleYellow}))
            << "empty grid";
    } else { // nothing at all
        EXPECT_EQ(form.CurrentDrill().QuestionNo(), questionNo) << "question number";
        EXPECT_EQ(Text(form.Label1()), question);
        EXPECT_EQ(Text(form.Label2()), equation);
        EXPECT_EQ(form.CurrentDrill().HitCount(), hits) << "hits";
        EXPECT_EQ(form.Picture1()->Image(), surface) << "surface image";
    }
    // Either way a question is now open: the button is gone and the surface
    // holds the focus.
    EXPECT_FALSE(form.Command1()->isVisible()) << "ask button after the key";
    EXPECT_EQ(Focused(), form.Picture1()) << "focus after the key";
}

INSTANTIATE_TEST_SUITE_P(EveryStateAndKey, Form1EveryKeyTest,
                         testing::Combine(testing::ValuesIn(kStates), testing::ValuesIn(kKeys)),
                         [](const testing::TestParamInfo<Form1EveryKeyTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The keyboard follows the tab order: with the ask button shown, Tab reaches
// the surface, where Space does nothing, and Shift+Tab goes back.
TEST_F(Form1KeysTest, TabMovesBetweenTheAskButtonAndTheSurface) {
    Reach(kSolved);
    Type({"Tab", Qt::Key_Tab, Qt::NoModifier});
    ASSERT_EQ(Focused(), form.Picture1()) << "focus after Tab";
    Type({"Space", Qt::Key_Space, Qt::NoModifier});
    EXPECT_EQ(form.CurrentDrill().QuestionNo(), 1) << "question number after Space on the surface";
    Type({"Backtab", Qt::Key_Backtab, Qt::ShiftModifier});
    EXPECT_EQ(Focused(), form.Command1()) << "focus after Shift+Tab";
}

} // namespace
