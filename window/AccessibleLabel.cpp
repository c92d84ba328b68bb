/*
 * Answers a screen reader's questions about a label from the widget's present state, keeping no
 * copy of it. Whether a pixmap is set decides the role and whether the text interface is offered,
 * and LabelText feeds the name, the character count and the text ranges. Hit testing goes through
 * characterRect, so the two agree on where a character stands.
 */
#include "AccessibleLabel.h"

#include <QFontMetrics>
#include <QLabel>

AccessibleLabel::AccessibleLabel(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QLabel* AccessibleLabel::Label() const {
    return static_cast<QLabel*>(widget());
}

bool AccessibleLabel::ShowsPicture() const {
    return !Label()->pixmap().isNull();
}

QString AccessibleLabel::LabelText() const {
    return ShowsPicture() ? QString() : Label()->text();
}

QAccessible::Role AccessibleLabel::role() const {
    return ShowsPicture() ? QAccessible::Graphic : QAccessible::StaticText;
}

QAccessible::State AccessibleLabel::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

// A text label is named by its text unless it was given a name.
QString AccessibleLabel::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && Label()->accessibleName().isEmpty()) {
        return LabelText();
    }
    return QAccessibleWidget::text(t);
}

void* AccessibleLabel::interface_cast(QAccessible::InterfaceType t) {
    // The cast moves the pointer to the text base, which cannot be done once it is a void pointer.
    if (t == QAccessible::TextInterface && !ShowsPicture()) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleLabel::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessibleLabel::text(int startOffset, int endOffset) const {
    // Offsets 2 to 5 take three characters from the third on; mid cuts a range that runs past the
    // end.
    return LabelText().mid(startOffset, endOffset - startOffset);
}

int AccessibleLabel::characterCount() const {
    return static_cast<int>(LabelText().size());
}

// The line stands centred at the top of the label, cut off at its edges;
// rectangles are on the screen.
QRect AccessibleLabel::characterRect(int offset) const {
    const QString line = LabelText();
    if (offset < 0 || offset >= line.size()) {
        return {};
    }
    const QFontMetrics metrics(Label()->font());
    // A 60 pixel line in a 100 pixel label starts at 20; a line wider than the label starts at a
    // negative place.
    const int left = (Label()->width() - metrics.horizontalAdvance(line)) / 2;
    const QRect character(left + metrics.horizontalAdvance(line.left(offset)), 0,
                          metrics.horizontalAdvance(line.at(offset)), metrics.height());
    // A character wholly outside the label ends as an empty rectangle, which offsetAtPoint can
    // never hit.
    return (character & Label()->rect()).translated(Label()->mapToGlobal(QPoint(0, 0)));
}

int AccessibleLabel::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

QString AccessibleLabel::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    // No formatting is reported, so the whole text is one run.
    return {};
}
