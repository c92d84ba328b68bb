#pragma once

#include "Lattice.h"

#include <array>
#include <cstdint>

class DrillView;
class PictureView;
class RandomSource;

// The state and rules of the drill: poses a question, judges presses on the
// graph and decides when the question is solved. Acts only through DrillView.
class Drill {
public:
    static constexpr int kHitsToSolve = 3;

    Drill(DrillView& view, RandomSource& random);

    // The window has been loaded.
    void Start();
    // The ask button has been pressed.
    void AskQuestion();
    // A mouse button went down on the graph at surface point (x, y).
    void SurfaceMouseDown(float x, float y);

    // Draws the whole present picture from the state alone: the cleared
    // surface, then, once a question is asked, its grid, the accepted marks
    // in the order they were pressed, and the answer once solved. For a
    // redraw (a new pixel ratio): nothing else of the view is told.
    void DrawPicture(PictureView& picture) const;

    // Counts on past 32767 without wrapping: a learner never sees it reset.
    std::int64_t QuestionNo() const { return questionNo_; }
    int Slope() const { return slope_; }
    int Intercept() const { return intercept_; }
    int HitCount() const { return hitCount_; }
    bool QuestionOpen() const { return questionNo_ > 0 && hitCount_ < kHitsToSolve; }

private:
    bool IsOnLine(LatticePoint point) const;

    DrillView& view_;
    RandomSource& random_;
    std::int64_t questionNo_ = 0;
    int slope_ = 0;
    int intercept_ = 0;
    int hitCount_ = 0;
    // The lattice points of the open question's accepted presses: the first
    // hitCount_ of them.
    std::array<LatticePoint, kHitsToSolve> marks_{};
};
