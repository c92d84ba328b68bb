#include "Drill.h"

#include "DrillView.h"
#include "PictureView.h"
#include "ProblemTexts.h"
#include "RandomSource.h"

#include <cmath>
#include <cstddef>

namespace {

// floor(u * scale + offset) in double precision, where u * scale is exact.
int ScaledFloor(float u, int scale, int offset) {
    return static_cast<int>(std::floor(static_cast<double>(u) * scale + offset));
}

} // namespace

Drill::Drill(DrillView& view, RandomSource& random) : view_(view), random_(random) {}

void Drill::Start() {
    random_.SeedFromClock();
    hitCount_ = 0;
}

void Drill::AskQuestion() {
    view_.ShowSurface();
    ++questionNo_;
    hitCount_ = 0;
    view_.ClearSurface();
    view_.DrawGrid();

    slope_ = ScaledFloor(random_.Next(), 16, -8);
    if (slope_ == 0) {
        slope_ = 3; // never a horizontal line
    }
    intercept_ = ScaledFloor(random_.Next(), 20, -10);

    view_.SetEquationText(EquationText(slope_, intercept_));
    view_.SetQuestionText(QuestionText(questionNo_));
    view_.ShowTexts();
    view_.SetAskVisible(false);
}

void Drill::SurfaceMouseDown(float x, float y) {
    const std::optional<LatticePoint> point = SnapToLattice(x, y);
    if (hitCount_ < kHitsToSolve && point && IsOnLine(*point)) {
        marks_.at(static_cast<std::size_t>(hitCount_)) = *point;
        ++hitCount_;
        view_.DrawMark(point->x, point->y); // on the lattice point, not the raw press
    }
    if (hitCount_ == kHitsToSolve) {
        view_.DrawAnswer(slope_, intercept_);
        view_.SetAskVisible(true);
    }
}

// After solving, every press draws the answer again; drawn once here, it
// leaves the same pixels, as each figure's pixels are opaque.
void Drill::DrawPicture(PictureView& picture) const {
    picture.ClearSurface();
    if (questionNo_ == 0) {
        return;
    }
    picture.DrawGrid();
    for (std::size_t i = 0; i < static_cast<std::size_t>(hitCount_); ++i) {
        picture.DrawMark(marks_.at(i).x, marks_.at(i).y);
    }
    if (hitCount_ == kHitsToSolve) {
        picture.DrawAnswer(slope_, intercept_);
    }
}

// Before the first question there is no line for a press to lie on.
bool Drill::IsOnLine(LatticePoint point) const {
    const int mathY = -point.y; // surface y grows downwards, mathematical y upwards
    return questionNo_ > 0 && slope_ * point.x + intercept_ == mathY;
}
