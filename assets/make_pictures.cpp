// Draws the window's pictures and the program's icons and writes them as PNG
// files into the folder given on the command line:
//   make_pictures assets/
// Run by hand when the artwork changes; the program embeds the results.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor kWindowGreen(192, 255, 192);
const QColor kDeepGreen(24, 110, 60);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kPaleYellow(255, 255, 128);

QFont Gothic(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies({"IPAPGothic", "IPAGothic"});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// A little graph: a grid with a rising red line, in the rectangle r.
void DrawLittleGraph(QPainter& p, const QRectF& r, int cells) {
    p.fillRect(r, kPaleYellow);
    p.setPen(QPen(QColor(150, 150, 110), 0));
    for (int i = 0; i <= cells; ++i) {
        const qreal x = r.left() + r.width() * i / cells;
        const qreal y = r.top() + r.height() * i / cells;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    p.setPen(QPen(Qt::black, qMax(1.0, r.width() / 40)));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.setPen(QPen(kRed, qMax(1.0, r.width() / 18), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.05),
               QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.05));
}

// A picture of the given logical size, drawn at `scale` device pixels a pixel.
QImage Blank(int width, int height, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(kWindowGreen);
    return image;
}

QImage Banner(int scale) {
    QImage image = Blank(271, 65, scale);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, 270, 64), 9, 9);
    p.fillPath(card, kDeepGreen);
    DrawLittleGraph(p, QRectF(209, 8, 50, 49), 6);

    p.setPen(Qt::white);
    p.setFont(Gothic(30, true));
    p.drawText(QRectF(12, 2, 195, 38), Qt::AlignLeft | Qt::AlignVCenter, "ヌビラオ");
    p.setPen(QColor(255, 255, 150));
    p.setFont(Gothic(14));
    p.drawText(QRectF(13, 38, 195, 22), Qt::AlignLeft | Qt::AlignVCenter, "一次関数のグラフ練習");
    return image;
}

QImage Footer(int scale) {
    QImage image = Blank(277, 26, scale);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath strip;
    strip.addRoundedRect(QRectF(0.5, 2.5, 276, 21), 5, 5);
    p.fillPath(strip, kDeepGreen);
    p.setBrush(kRed);
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 3; ++i) {
        p.drawEllipse(QPointF(14 + i * 11, 13), 3.5, 3.5);
    }
    p.setPen(Qt::white);
    p.setFont(Gothic(13));
    p.drawText(QRectF(50, 2, 222, 22), Qt::AlignLeft | Qt::AlignVCenter,
               "直線上の格子点を3つ押そう");
    return image;
}

// A small picture of the window: green, with the red and yellow strips and the
// yellow grid with its red line.
QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    QPainterPath window;
    window.addRoundedRect(QRectF(2 * s, 0.5 * s, 28 * s, 31 * s), 2.5 * s, 2.5 * s);
    p.fillPath(window, kWindowGreen);
    p.setPen(QPen(kDeepGreen, s));
    p.drawPath(window);
    p.fillRect(QRectF(4 * s, 2.5 * s, 24 * s, 4 * s), kDeepGreen);
    p.fillRect(QRectF(4 * s, 8 * s, 14 * s, 4 * s), kRed);
    p.fillRect(QRectF(4 * s, 13 * s, 24 * s, 3.5 * s), kYellow);
    DrawLittleGraph(p, QRectF(4 * s, 17.5 * s, 24 * s, 12 * s), 4);
    p.end();
    return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    const bool saved = image.save(path, "PNG");
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // draws without a display
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // 256 colours, as a classic 32 × 32 icon.
    const QImage icon = Icon(32).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    bool ok = Save(Banner(1), folder, "banner.png") && Save(Footer(1), folder, "footer.png") &&
              Save(icon, folder, "icon.png");
    // Twice as fine, for high-density screens: Qt picks them by the "@2x".
    ok = ok && Save(Banner(2), folder, "banner@2x.png") && Save(Footer(2), folder, "footer@2x.png");
    // Larger icons for the desktop's menus, from the same drawing.
    for (const int size : {64, 128, 256}) {
        ok = ok && Save(Icon(size), folder, QStringLiteral("icon-%1.png").arg(size));
    }
    return ok ? 0 : 1;
}
