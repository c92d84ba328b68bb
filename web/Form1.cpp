#include "Form1.h"

#include "GraphFigures.h"
#include "Page.h"
#include "SurfaceGeometry.h"

namespace {

// What a screen reader hears after an accepted press: "2/3", and at the last
// one that the question is solved.
std::string HitText(int hitCount) {
    std::string text = std::to_string(hitCount) + "/" + std::to_string(Drill::kHitsToSolve);
    if (hitCount == Drill::kHitsToSolve) {
        text += " 正解です";
    }
    return text;
}

} // namespace

Form1::Form1(RandomSource& random, double devicePixelRatio)
    : picture1_(devicePixelRatio), drill_(*this, random) {}

void Form1::Load() {
    PresentAll();
    drill_.Start();
}

void Form1::Command1Click() {
    drill_.AskQuestion();
    PresentChanges();
    PageAnnounce((questionText_ + " " + equationText_).c_str());
}

void Form1::Picture1MouseDown(double x, double y) {
    const int hitsBefore = drill_.HitCount();
    const SurfaceGeometry::SurfacePoint point = SurfaceGeometry::ToSurface(x, y);
    drill_.SurfaceMouseDown(point.x, point.y);
    PresentChanges();
    if (drill_.HitCount() > hitsBefore) {
        PageAnnounce(HitText(drill_.HitCount()).c_str());
    }
}

void Form1::SetDevicePixelRatio(double devicePixelRatio) {
    picture1_.SetDevicePixelRatio(devicePixelRatio);
    PresentAll();
}

// A new backing store for the canvas, with the whole drawing on it.
void Form1::PresentAll() {
    picture1_.TakeDirty();
    PageResizeSurface(picture1_.Width(), picture1_.Height());
    PagePresent(picture1_.Pixels(), picture1_.Width(), picture1_.Height(), 0, 0, picture1_.Width(),
                picture1_.Height());
}

// Only the pixels drawn since the last time reach the canvas.
void Form1::PresentChanges() {
    const PixelRect dirty = picture1_.TakeDirty();
    if (dirty.width <= 0 || dirty.height <= 0) {
        return;
    }
    PagePresent(picture1_.Pixels(), picture1_.Width(), picture1_.Height(), dirty.x, dirty.y,
                dirty.width, dirty.height);
}

void Form1::ShowSurface() {
    PageShowSurface();
}

void Form1::ClearSurface() {
    picture1_.Clear();
}

void Form1::DrawGrid() {
    GraphFigures::DrawGrid(picture1_);
}

void Form1::DrawMark(int x, int y) {
    GraphFigures::DrawMark(picture1_, static_cast<float>(x), static_cast<float>(y));
}

void Form1::DrawAnswer(int a, int b) {
    GraphFigures::DrawAnswer(picture1_, a, b);
}

void Form1::SetQuestionText(const std::string& text) {
    questionText_ = text;
    PageSetQuestionText(text.c_str());
}

void Form1::SetEquationText(const std::string& text) {
    equationText_ = text;
    PageSetEquationText(text.c_str());
}

void Form1::ShowTexts() {
    PageShowTexts();
}

void Form1::SetAskVisible(bool visible) {
    PageSetAskVisible(visible);
}
