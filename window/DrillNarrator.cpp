#include "DrillNarrator.h"

#include "AccessibleSurface.h"
#include "SpokenTexts.h"

#include <QAccessible>
#include <QWidget>

void DrillNarrator::QuestionOpened(const QString& question, const QString& equation) {
    narration_.QuestionOpened(question.toStdString(), equation.toStdString());
    surface_.setAccessibleDescription(QString::fromStdString(SpokenTask()));
    ShowProgress();
}

void DrillNarrator::PointAccepted() {
    narration_.PointAccepted();
    if (narration_.Solved()) {
        askButton_.setAccessibleDescription(QString::fromStdString(SpokenSolved()));
    }
    ShowProgress();
}

// The name first, so that the value's change has a screen reader read the new
// one.
void DrillNarrator::ShowProgress() {
    surface_.setAccessibleName(QString::fromStdString(narration_.Progress()));
    const int points = narration_.Points();
    if (auto* accessible =
            dynamic_cast<AccessibleSurface*>(QAccessible::queryAccessibleInterface(&surface_))) {
        accessible->SetPoints(points);
    }
    QAccessibleValueChangeEvent event(&surface_, points);
    QAccessible::updateAccessibility(&event);
}
