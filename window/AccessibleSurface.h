#pragma once

#include <QAccessibleWidget>

// The graph surface as a screen reader sees it: a canvas whose value is the
// number of accepted presses of the open question, 0 to 3. A screen reader
// reads the focused canvas again, name first, whenever that value changes.
class AccessibleSurface final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSurface(QWidget* surface)
        : QAccessibleWidget(surface, QAccessible::Canvas) {}

    void* interface_cast(QAccessible::InterfaceType t) override;

    void SetPoints(int points) { points_ = points; }

    // QAccessibleValueInterface: the learner's progress, which only presses
    // on the surface change.
    QVariant currentValue() const override { return points_; }
    void setCurrentValue(const QVariant& /*value*/) override {}
    QVariant maximumValue() const override { return 3; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    int points_ = 0;
};
