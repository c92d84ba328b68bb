// The bare window with one push button captioned "出題" in the drill's gothic
// face: what any Qt Widgets program that shows Japanese text costs to start.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare text"));
    window.setFixedSize(287, 420);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 255, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* button = new QPushButton(QStringLiteral("出題"), &window);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(24);
    button->setFont(font);
    button->setGeometry(200, 80, 81, 33);
    window.show();
    return QApplication::exec();
}
