// Reference windows for the start-up benchmark, of the drill's size and
// background:
//   bare_window         an empty Qt window: what any Qt Widgets program costs;
//   bare_window --text  the same with one push button "出題" in the drill's
//                       gothic face: what showing Japanese text adds to that.
#include "ControlTexts.h"
#include "FormLayout.h"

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
    const FormLayout::Box client = FormLayout::InPixels(FormLayout::kClient);
    window.setFixedSize(client.width, client.height);
    const FormLayout::Colour background = FormLayout::kBackground;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(background.red, background.green, background.blue));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (withText) {
        auto* button = new QPushButton(QString::fromUtf8(ControlTexts::kCommand1Caption), &window);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(FormLayout::kCommand1FontPixels);
        button->setFont(font);
        const FormLayout::Box place = FormLayout::InPixels(FormLayout::kCommand1);
        button->setGeometry(place.left, place.top, place.width, place.height);
    }
    window.show();
    return QApplication::exec();
}
