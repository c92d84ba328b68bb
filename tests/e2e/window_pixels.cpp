// Prints, as shell assignments, where the end-to-end test looks and clicks in
// the window: the controls' rectangles (left top width height) and the
// window pixel of every lattice point, from the window's own layout and the
// tests' one lattice-point-to-pixel helper. Runs on the offscreen platform.
//   window_pixels
#include "Form1.h"
#include "GraphSurface.h"
#include "support/LatticePixels.h"
#include "support/ScriptedRandom.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace {

void PrintRect(const char* name, const QWidget* widget) {
    const QRect r = widget->geometry();
    std::printf("%s=(%d %d %d %d)\n", name, r.left(), r.top(), r.width(), r.height());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    ScriptedRandom random;
    const Form1 form(random);
    PrintRect("Label1", form.Label1());
    PrintRect("Command1", form.Command1());
    PrintRect("Label2", form.Label2());
    PrintRect("Picture1", form.Picture1());
    // The surface's axes are independent: a column's x and a row's y.
    const QPoint surface = form.Picture1()->pos();
    for (int i = -10; i <= 10; ++i) {
        const QPoint pixel = surface + LatticePixel(i, i);
        std::printf("lattice_x[%d]=%d\nlattice_y[%d]=%d\n", i, pixel.x(), i, pixel.y());
    }
    return 0;
}
