// The program's entry points, called by the page's script.
#include "ClockRandomSource.h"
#include "Form1.h"

#include <emscripten/emscripten.h>

namespace {

// The one window, created when the page loads and kept while it is open.
Form1& TheForm(double devicePixelRatio = 1.0, double scale = 1.0) {
    static ClockRandomSource random;
    static Form1 form(random, devicePixelRatio, scale);
    return form;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void Form1Load(double devicePixelRatio, double scale) {
    TheForm(devicePixelRatio, scale).Load();
}

EMSCRIPTEN_KEEPALIVE void Picture1Prepare() {
    TheForm().PrepareSurface();
}

EMSCRIPTEN_KEEPALIVE void Picture1ShowBlank() {
    TheForm().ShowPreparedSurface();
}

EMSCRIPTEN_KEEPALIVE void Command1Click() {
    TheForm().Command1Click();
}

EMSCRIPTEN_KEEPALIVE void Picture1MouseDown(double x, double y) {
    TheForm().Picture1MouseDown(x, y);
}

EMSCRIPTEN_KEEPALIVE void Picture1Scale(double devicePixelRatio, double scale) {
    TheForm().SetScale(devicePixelRatio, scale);
}
}
