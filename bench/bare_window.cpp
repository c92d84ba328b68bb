// An empty Qt window of the drill's size and background: what any Qt Widgets
// program costs to start, for comparison with the drill.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(287, 420);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 255, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
