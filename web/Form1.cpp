#include "Form1.h"

#include "Page.h"
#include "SpokenTexts.h"
#include "SurfaceGeometry.h"

#include <cstddef>

Form1::Form1(RandomSource& random, double devicePixelRatio, double scale)
    : devicePixelRatio_(devicePixelRatio), scale_(scale), drill_(*this, random) {}

void Form1::Load() {
    drill_.Start();
}

// The blank graph is drawn and kept by the page here, and then copied onto
// the hidden canvas (ShowPreparedSurface), each in a task of its own after
// the page's first frame, before any question: the first question then finds
// it there and changes nothing on the canvas, rather than copying the whole
// graph in as it opens (a third of its time on a slow device at a 4K
// projector's scale). Two tasks, so that a press waits for neither long.
void Form1::PrepareSurface() {
    if (!picture1_) {
        picture1_.emplace(CanvasRatio());
        drawing_.emplace(*picture1_);
        KeepBlankGraph();
    }
}

void Form1::ShowPreparedSurface() {
    PrepareSurface();
    if (!blankShown_) {
        ShowBlankGraph();
    }
}

// A new backing store for the canvas, at each size of the drawing. The page
// gives the canvas a box of as many device pixels, by the same rule (as far
// as the ratio is within what the canvas draws at: beyond, its pixels are
// stretched).
void Form1::KeepBlankGraph() {
    drawing_->Reset(); // the drawing's buffer is new too
    drawing_->ClearSurface();
    drawing_->DrawGrid();
    drawing_->TakeChanged();
    PageResizeSurface(picture1_->Width(), picture1_->Height());
    PageKeepBlank(picture1_->Pixels(), picture1_->Width(), picture1_->Height());
    blankShown_ = false;
}

// The canvas, new, takes the blank graph whole from the kept copy, as the
// drawing holds it: one whole copy on each new canvas, and nothing put on it
// before (WebKitGTK 2.50 once showed a canvas put whole twice without its
// grid after the next put).
void Form1::ShowBlankGraph() {
    PageRestoreBlank(0, 0, picture1_->Width(), picture1_->Height());
    blankShown_ = true;
}

SurfaceCanvas& Form1::Picture1() {
    PrepareSurface();
    return *picture1_;
}

IncrementalPicture& Form1::Drawing() {
    PrepareSurface();
    return *drawing_;
}

void Form1::Command1Click() {
    ShowPreparedSurface();
    drill_.AskQuestion();
    PresentBlankGraph();
}

void Form1::Picture1MouseDown(double x, double y) {
    PrepareSurface();
    const SurfaceGeometry::SurfacePoint point = SurfaceGeometry::ToSurface(x / scale_, y / scale_);
    drill_.SurfaceMouseDown(point.x, point.y);
    PresentChanges();
}

void Form1::SetScale(double devicePixelRatio, double scale) {
    devicePixelRatio_ = devicePixelRatio;
    scale_ = scale;
    if (picture1_) {
        picture1_->SetDevicePixelRatio(CanvasRatio());
        // The blank graph is kept anew at the new ratio, so that every later
        // question copies it in as before.
        KeepBlankGraph();
        if (!surfaceShown_) {
            ShowBlankGraph();
            return;
        }
        // From the drill's state, past this view's DrawMark: nothing is told
        // to a screen reader. The canvas takes it whole, in one put.
        drawing_->Reset();
        drill_.DrawPicture(*drawing_);
        PresentChanges();
        blankShown_ = true;
    }
}

namespace {

DirtyRegion FewRectangles(DirtyRegion changed) {
    changed.MergeDownTo(Form1::kPutsPerEvent);
    return changed;
}

} // namespace

// A question opens on the blank graph, drawn again where the last question
// drew: the page copies those pixels from the blank graph it keeps at the
// canvas's size, on the engine's side, rather than taking them from the
// drawing's memory (which some engines copy whole for any rectangle put).
void Form1::PresentBlankGraph() {
    const DirtyRegion changed = FewRectangles(Drawing().TakeChanged());
    for (const PixelRect& rect : changed.Rects()) {
        PageRestoreBlank(rect.x, rect.y, rect.width, rect.height);
    }
}

// Only the pixels changed since the last time reach the canvas: after a
// question's answer, the next question puts back the blank graph where the
// answer was, rather than the whole drawing.
void Form1::PresentChanges() {
    PresentChanges(FewRectangles(Drawing().TakeChanged()));
}

void Form1::PresentChanges(const DirtyRegion& changed) {
    const SurfaceCanvas& picture1 = Picture1();
    for (const PixelRect& rect : changed.Rects()) {
        PagePresent(picture1.Pixels(), picture1.Width(), picture1.Height(), rect.x, rect.y,
                    rect.width, rect.height);
    }
}

void Form1::ShowSurface() {
    surfaceShown_ = true;
    PageShowSurface();
}

void Form1::ClearSurface() {
    Drawing().ClearSurface();
}

void Form1::DrawGrid() {
    Drawing().DrawGrid();
}

void Form1::DrawMark(int x, int y) {
    Drawing().DrawMark(x, y);
    // A mark is drawn for each accepted press. The solving one is told by the
    // ask button, which takes the focus next.
    narration_.PointAccepted();
    if (narration_.Solved()) {
        PageDescribeAsk(SpokenSolved().c_str());
    } else {
        PageAnnounce(narration_.Progress().c_str());
    }
}

void Form1::DrawAnswer(int a, int b) {
    Drawing().DrawAnswer(a, b);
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
    if (!visible) { // a question opens
        narration_.QuestionOpened(questionText_, equationText_);
        PageNameSurface(narration_.Question().c_str(), SpokenTask().c_str());
    }
    PageSetAskVisible(visible);
}
