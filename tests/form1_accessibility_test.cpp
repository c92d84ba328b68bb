#include "Form1.h"
#include "GraphSurface.h"
#include "support/ScriptedRandom.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a screen reader learns of a control, through Qt's accessibility
// interfaces.
QString Text(QObject* object, QAccessible::Text what) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(what) : QStringLiteral("(none)");
}

QAccessible::State State(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->state();
}

class Form1AccessibilityTest : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    ScriptedRandom random;
    Form1 form{random};
};

TEST_F(Form1AccessibilityTest, ControlsHaveJapaneseNamesAndDescriptions) {
    const struct {
        QObject* control;
        const char* name;
    } named[] = {
        {&form, "ヌビラオ"},
        {form.Image1(), "ヌビラオ 一次関数のグラフ練習"},
        {form.Command1(), "出題"},
        {form.Picture1(), "グラフ"},
        {form.Image2(), "直線上の格子点を3つ押そう"},
    };
    for (const auto& n : named) {
        EXPECT_EQ(Text(n.control, QAccessible::Name), QString::fromUtf8(n.name));
    }
    const QObject* described[] = {form.Image1(), form.Label1(),   form.Command1(),
                                  form.Label2(), form.Picture1(), form.Image2()};
    for (const QObject* control : described) {
        EXPECT_FALSE(Text(const_cast<QObject*>(control), QAccessible::Description).isEmpty())
            << control->objectName().toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.Command1())->role(), QAccessible::Button);
    EXPECT_TRUE(State(form.Command1()).focused);
    EXPECT_TRUE(State(form.Label1()).invisible);
    EXPECT_TRUE(State(form.Picture1()).invisible);
}

// The labels carry the question as their accessible names, so the screen
// reader reads the question as it appears; the ask button is gone from it
// while the question is open and comes back focused.
TEST_F(Form1AccessibilityTest, QuestionsReachTheScreenReader) {
    random.Push(USlope(3));
    random.Push(UIntercept(-5));
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
    EXPECT_EQ(Text(form.Label1(), QAccessible::Name), QStringLiteral("第1問"));
    EXPECT_EQ(Text(form.Label2(), QAccessible::Name), QStringLiteral("y= 3x -5"));
    EXPECT_FALSE(State(form.Label1()).invisible);
    EXPECT_FALSE(State(form.Label2()).invisible);
    EXPECT_FALSE(State(form.Picture1()).invisible);
    EXPECT_TRUE(State(form.Command1()).invisible);

    for (int i = 0; i < 3; ++i) { // (0, -5) lies on y = 3x - 5
        QTest::mouseClick(form.Picture1(), Qt::LeftButton, {}, QPoint(135, 167));
    }
    EXPECT_FALSE(State(form.Command1()).invisible);
    EXPECT_TRUE(State(form.Command1()).focused);

    random.Push(USlope(-1));
    random.Push(UIntercept(2));
    QTest::keyClick(form.Command1(), Qt::Key_Space);
    EXPECT_EQ(Text(form.Label1(), QAccessible::Name), QStringLiteral("第2問"));
    EXPECT_EQ(Text(form.Label2(), QAccessible::Name), QStringLiteral("y=-x +2"));
}

} // namespace
