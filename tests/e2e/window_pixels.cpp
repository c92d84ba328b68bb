// Prints, as shell assignments, the window's size and where the end-to-end
// tests look and click in it: the controls' rectangles (left top width
// height) and the window pixel of every lattice point, as the window's layout
// puts them (support/window_geometry.json), the same as for every other test.
//   window_pixels
#include "support/LayoutPixels.h"

#include <cstdio>

namespace {

void PrintBox(const char* name, LayoutPixels::Box box) {
    std::printf("%s=(%d %d %d %d)\n", name, box.left, box.top, box.width, box.height);
}

} // namespace

int main() {
    std::printf("form_width=%d\nform_height=%d\n", LayoutPixels::kFormWidth,
                LayoutPixels::kFormHeight);
    PrintBox("Label1", LayoutPixels::kLabel1);
    PrintBox("Command1", LayoutPixels::kCommand1);
    PrintBox("Label2", LayoutPixels::kLabel2);
    PrintBox("Picture1", LayoutPixels::kPicture1);
    // The surface's axes are independent: a column's x and a row's y.
    for (int i = -10; i <= 10; ++i) {
        std::printf("lattice_x[%d]=%d\nlattice_y[%d]=%d\n", i,
                    LayoutPixels::kSurface.left + LayoutPixels::LatticeColumn(i), i,
                    LayoutPixels::kSurface.top + LayoutPixels::LatticeRow(i));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
