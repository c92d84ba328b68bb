// Reference windows for the start-up benchmark, of the drill's size and
// background:
//   bare_window         an empty Qt window: what any Qt Widgets program costs;
//   bare_window --text  the same with one push button "出題" in the drill's
//                       gothic face: what showing Japanese text adds to that.
#include "support/LayoutRects.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(LayoutRects::FormSize());
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 255, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (withText) {
        auto* button = new QPushButton(QStringLiteral("出題"), &window);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(24);
        button->setFont(font);
        button->setGeometry(LayoutRects::Of(LayoutPixels::kCommand1));
    }
    window.show();
    return QApplication::exec();
}
