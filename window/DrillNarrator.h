#pragma once

#include "Narration.h"

#include <QString>

class QWidget;

// Tells a screen reader how a question goes, in the drill's spoken words
// (Narration), through the controls that hold the focus. While a question is
// open the graph surface holds it: its name is the question, and after each
// accepted press the progress with the question, and its value counts those
// presses; a screen reader reads the name when the surface takes the focus
// and again whenever the value changes. When the question is solved the ask
// button takes the focus back and says so.
class DrillNarrator {
public:
    DrillNarrator(QWidget& surface, QWidget& askButton)
        : surface_(surface), askButton_(askButton) {}

    // A new question, before the surface takes the focus for it.
    void QuestionOpened(const QString& question, const QString& equation);
    // A press on the line was accepted; the third one solves the question.
    void PointAccepted();

private:
    void ShowProgress(bool announce);

    QWidget& surface_;
    QWidget& askButton_;
    Narration narration_;
};
