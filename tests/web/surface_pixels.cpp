// The desktop's graph surface, offscreen, with figures drawn on it: writes its
// device pixels, the picture the browser's canvas must show.
//   surface_pixels RATIO FIGURE...
// FIGURE: grid | mark X Y | answer A B, drawn in that order after a clear.
// Output: "WIDTH HEIGHT\n", then the pixels row by row as R, G, B, A bytes.
// Qt holds a screen's ratio to 1/65536 (0.67 becomes 0.6699982): at a ratio
// it cannot hold, such as a browser's 0.67, the surface's canvas, whose
// pixels the widget shows, is drawn alone at exactly RATIO.
#include "GraphFigures.h"
#include "GraphSurface.h"
#include "SurfaceCanvas.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fputs("usage: surface_pixels RATIO [grid | mark X Y | answer A B]...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        return Usage();
    }
    // The surface draws at its screen's pixel ratio.
    qputenv("QT_SCALE_FACTOR", argv[1]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::vector<std::string> figures(argv + 2, argv + argc);
    QApplication app(argc, argv);

    const auto draw = [&figures](DrawingSurface& surface) {
        surface.Clear();
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const std::size_t left = figures.size() - i - 1;
            if (figures[i] == "grid") {
                GraphFigures::DrawGrid(surface);
            } else if (figures[i] == "mark" && left >= 2) {
                GraphFigures::DrawMark(surface, std::stof(figures[i + 1]),
                                       std::stof(figures[i + 2]));
                i += 2;
            } else if (figures[i] == "answer" && left >= 2) {
                GraphFigures::DrawAnswer(surface, std::stoi(figures[i + 1]),
                                         std::stoi(figures[i + 2]));
                i += 2;
            } else {
                return false;
            }
        }
        return true;
    };

    GraphSurface surface;
    const double ratio = std::stod(argv[1]);
    if (surface.devicePixelRatioF() != ratio) {
        SurfaceCanvas canvas(ratio);
        if (!draw(canvas)) {
            return Usage();
        }
        std::printf("%d %d\n", canvas.Width(), canvas.Height());
        std::fwrite(canvas.Pixels(), 4, static_cast<std::size_t>(canvas.Width()) * canvas.Height(),
                    stdout);
        return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (!draw(surface)) {
        return Usage();
    }

    const QImage image = surface.Image().convertToFormat(QImage::Format_RGBA8888);
    std::printf("%d %d\n", image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        std::fwrite(image.constScanLine(y), 4, static_cast<std::size_t>(image.width()), stdout);
    }
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
