#include "DrillNarrator.h"

#include "AccessibleSurface.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kPoints = 3;

QString Progress(int points) {
    if (points < kPoints) {
        return QStringLiteral("%1つ目の点 正解 %1/3").arg(points);
    }
    return QStringLiteral("正解 3/3 グラフが描けました");
}

} // namespace

void DrillNarrator::QuestionOpened(const QString& question, const QString& equation) {
    question_ = question + u' ' + equation.trimmed();
    surface_.setAccessibleName(question_);
    surface_.setAccessibleDescription(QStringLiteral("直線上の格子点を3つ押してください"));
    SetPoints(0);
}

// The progress comes first, so that it is heard at once.
void DrillNarrator::PointAccepted() {
    const int points = std::min(points_ + 1, kPoints);
    if (points == kPoints) {
        askButton_.setAccessibleDescription(
            QStringLiteral("グラフが描けました 次の問題を出します"));
    }
    surface_.setAccessibleName(Progress(points) + u' ' + question_);
    SetPoints(points);
}

void DrillNarrator::SetPoints(int points) {
    points_ = points;
    if (auto* accessible =
            dynamic_cast<AccessibleSurface*>(QAccessible::queryAccessibleInterface(&surface_))) {
        accessible->SetPoints(points);
    }
    QAccessibleValueChangeEvent event(&surface_, points);
    QAccessible::updateAccessibility(&event);
}
