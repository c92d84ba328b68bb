#include "DrillNarrator.h"

#include "AccessibleSurface.h"
#include "SpokenTexts.h"

#include <QAccessible>
#include <QWidget>

void DrillNarrator::QuestionOpened(const QString& question, const QString& equation) {
    narration_.QuestionOpened(question.toStdString(), equation.toStdString());
    surface_.setAccessibleDescription(QString::fromStdString(SpokenTask()));
    ShowProgress(true);
}

// The solving press is told by the ask button, which takes the focus at once.
void DrillNarrator::PointAccepted() {
    narration_.PointAccepted();
    if (narration_.Solved()) {
        askButton_.setAccessibleDescription(QString::fromStdString(SpokenSolved()));
    }
    ShowProgress(!narration_.Solved());
}

// The name first, so that the value's change has a screen reader read the new
// one; without that change it is read only when the surface is looked at.
void DrillNarrator::ShowProgress(bool announce) {
    surface_.setAccessibleName(QString::fromStdString(narration_.Progress()));
    const int points = narration_.Points();
    if (auto* accessible =
            dynamic_cast<AccessibleSurface*>(QAccessible::queryAccessibleInterface(&surface_))) {
        accessible->SetPoints(points);
    }
    if (announce) {
        QAccessibleValueChangeEvent event(&surface_, points);
        QAccessible::updateAccessibility(&event);
    }
}
