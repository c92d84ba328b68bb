#pragma once

#include <cstdint>

// What the page's script does for the program: the controls, the graph's
// canvas and the screen readers' live region. Texts are UTF-8.
extern "C" {

void PageShowSurface();
void PageSetQuestionText(const char* text);
void PageSetEquationText(const char* text);
void PageShowTexts();
// Hiding the ask button moves the keyboard focus to the graph; showing it
// gives the focus back to the button.
void PageSetAskVisible(bool visible);
// The canvas's backing store, in device pixels; resizing it clears it. Its
// box on the page is the graph's place, laid out by the page.
void PageResizeSurface(int width, int height);
// Copies the rectangle (x, y, w, h) of the drawing, row-major RGBA bytes of
// width × height pixels, onto the canvas.
void PagePresent(const std::uint32_t* pixels, int width, int height, int x, int y, int w, int h);
// Keeps the drawing, row-major RGBA bytes of width × height pixels, as the
// blank graph (the grid on a cleared canvas), until the canvas is resized.
void PageKeepBlank(const std::uint32_t* pixels, int width, int height);
// Puts the blank graph kept back on the rectangle (x, y, w, h) of the canvas.
void PageRestoreBlank(int x, int y, int w, int h);
// The graph's name and description, which a screen reader says when the
// graph takes the focus.
void PageNameSurface(const char* name, const char* description);
// The ask button's description, said when the button takes the focus.
void PageDescribeAsk(const char* description);
// Said by screen readers when they are free: polite, never interrupting.
void PageAnnounce(const char* text);
}
