#include "Form1.h"
#include "GraphSurface.h"
#include "support/ExpectedControlTexts.h"
#include "support/LatticePixels.h"
#include "support/ScriptedRandom.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// What a screen reader learns of a control, through Qt's accessibility
// interfaces.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A control without an interface fails the test: a screen reader would learn
// nothing of it.
std::string Text(QObject* object, QAccessible::Text what) {
    QAccessibleInterface* accessible = Accessible(object);
    if (accessible == nullptr) {
        ADD_FAILURE() << object->objectName().toStdString() << " has no accessibility interface";
        return {};
    }
    return accessible->text(what).toStdString();
}

QAccessible::State State(QObject* object) {
    return Accessible(object)->state();
}

class Form1AccessibilityTest : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void Ask(int a, int b) {
        random.Push(USlope(a));
        random.Push(UIntercept(b));
        QTest::mouseClick(form.Command1(), Qt::LeftButton);
    }

    void Press(int x, int y) {
        QTest::mouseClick(form.Picture1(), Qt::LeftButton, {}, LatticePixel(x, y));
    }

    int Points() { return Accessible(form.Picture1())->valueInterface()->currentValue().toInt(); }

    ScriptedRandom random;
    Form1 form{random};
};

TEST_F(Form1AccessibilityTest, ControlsHaveJapaneseNamesAndDescriptions) {
    for (const ExpectedControlText& expected : kExpectedControlTexts) {
        QObject* control = expected.control == form.objectName()
                               ? &form
                               : form.findChild<QObject*>(expected.control);
        ASSERT_NE(control, nullptr) << "no control " << expected.control;
        // Said in the message as well, readable where the values are shown as bytes.
        if (expected.name != nullptr) {
            const std::string name = Text(control, QAccessible::Name);
            EXPECT_EQ(name, expected.name)
                << expected.control << " is named " << name << ", not " << expected.name;
        }
        const std::string description = Text(control, QAccessible::Description);
        EXPECT_EQ(description, expected.description)
            << expected.control << " is described as " << description << ", not "
            << expected.description;
    }
    EXPECT_TRUE(State(form.Command1()).focused);
    EXPECT_TRUE(State(form.Label1()).invisible);
    EXPECT_TRUE(State(form.Picture1()).invisible);
}

// The roles a screen reader announces, and the text labels' text, which it
// can read word by word.
TEST_F(Form1AccessibilityTest, ControlsHaveTheirRoles) {
    const struct {
        QObject* control;
        QAccessible::Role role;
    } roles[] = {
        {&form, QAccessible::Window},
        {form.Image1(), QAccessible::Graphic},
        {form.Label1(), QAccessible::StaticText},
        {form.Command1(), QAccessible::Button},
        {form.Label2(), QAccessible::StaticText},
        {form.Picture1(), QAccessible::Canvas},
        {form.Image2(), QAccessible::Graphic},
    };
    for (const auto& r : roles) {
        EXPECT_EQ(Accessible(r.control)->role(), r.role) << r.control->objectName().toStdString();
    }
    EXPECT_EQ(Accessible(form.Image1())->textInterface(), nullptr) << "a picture has no text";

    Ask(3, -5);
    const struct {
        QLabel* label;
        const char* text;
    } labels[] = {{form.Label1(), "第1問"}, {form.Label2(), "y= 3x -5"}};
    for (const auto& l : labels) {
        QAccessibleTextInterface* text = Accessible(l.label)->textInterface();
        ASSERT_NE(text, nullptr) << l.text;
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), l.text);
        EXPECT_EQ(Text(l.label, QAccessible::Name), l.text);
        EXPECT_TRUE(State(l.label).readOnly);
        // The characters stand where they are drawn: the first one inside
        // the label, and found again at its place.
        const QRect first = text->characterRect(0);
        EXPECT_TRUE(QRect(l.label->mapToGlobal(QPoint(0, 0)), l.label->size()).contains(first))
            << l.text;
        EXPECT_EQ(text->offsetAtPoint(first.center()), 0) << l.text;
    }
}

// A whole question as a screen reader follows it: the focus moves to the
// surface, named by the question; each accepted press puts the progress in
// front of its name and counts in its value, a press off the line changes
// nothing; solved, the focus is back on the ask button, which says so. (That
// these changes are sent to a screen reader, and in which order, the test
// over AT-SPI checks.)
TEST_F(Form1AccessibilityTest, AQuestionReachesTheScreenReader) {
    Ask(3, -5);
    EXPECT_EQ(Text(form.Picture1(), QAccessible::Name), "第1問 y= 3x -5");
    EXPECT_EQ(Text(form.Picture1(), QAccessible::Description), "直線上の格子点を3つ押してください");
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(State(form.Picture1()).focused);
    EXPECT_TRUE(State(form.Command1()).invisible);

    Press(0, 0); // off the line
    EXPECT_EQ(Text(form.Picture1(), QAccessible::Name), "第1問 y= 3x -5");
    EXPECT_EQ(Points(), 0);

    const char* progress[] = {"1つ目の点 正解 1/3 第1問 y= 3x -5",
                              "2つ目の点 正解 2/3 第1問 y= 3x -5",
                              "正解 3/3 グラフが描けました 第1問 y= 3x -5"};
    for (int hits = 1; hits <= 3; ++hits) {
        Press(2, 1);
        EXPECT_EQ(Text(form.Picture1(), QAccessible::Name), progress[hits - 1]);
        EXPECT_EQ(Points(), hits);
    }
    EXPECT_TRUE(State(form.Command1()).focused);
    EXPECT_FALSE(State(form.Picture1()).focused);
    EXPECT_EQ(Text(form.Command1(), QAccessible::Description),
              "正解 3/3 グラフが描けました 次の問題を出します");

    Press(2, 1); // after solving: counted no more
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(Text(form.Picture1(), QAccessible::Name), progress[2]);

    Ask(-1, 2);
    EXPECT_EQ(Text(form.Picture1(), QAccessible::Name), "第2問 y=-x +2");
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(State(form.Picture1()).focused);
}

// A screen reader's "press" action on the ask button: the button goes down and
// clicks on a timer of its own. Waits until it is up again, so that the click,
// if there was one, has been handled.
void PressByScreenReader(QPushButton* button) {
    Accessible(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY_WITH_TIMEOUT(!button->isDown(), 5000);
}

// The action a screen reader offers poses a question as a click does...
TEST_F(Form1AccessibilityTest, ScreenReaderPressesTheAskButton) {
    random.Push(USlope(1));
    random.Push(UIntercept(0));
    PressByScreenReader(form.Command1());
    EXPECT_EQ(form.CurrentDrill().QuestionNo(), 1) << "question number after the action";
}

// ...but while a question is open, the hidden ask button cannot skip it, not
// even by that action.
TEST_F(Form1AccessibilityTest, HiddenAskButtonCannotBePressedByAScreenReader) {
    Ask(1, 0);
    random.Push(USlope(2)); // the question a press would pose
    random.Push(UIntercept(1));
    PressByScreenReader(form.Command1());
    EXPECT_EQ(form.CurrentDrill().QuestionNo(), 1) << "question number after the action";
}

} // namespace
