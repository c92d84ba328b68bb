// Draws the window's pictures and the program's icons and writes them as PNG
// files into the folder given on the command line, and the window's pictures
// also as SVG files, for the page, which shows them at any size:
//   make_pictures assets/
// Run by hand when the artwork changes; the program embeds the results.
// The window's and the graph's colours, the pictures' sizes and the texts
// they show (their names for screen readers) come from where the program
// takes them.
#include "ControlTexts.h"
#include "FormLayout.h"
#include "GraphFigures.h"
#include "Pictures.h"
#include "SurfaceCanvas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr QColor Of(FormLayout::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

constexpr QColor Of(Rgb colour) {
    return {colour.r, colour.g, colour.b};
}

// The window's and the graph's colours, and the pictures' own deep green.
const QColor kWindowGreen = Of(FormLayout::kBackground);
const QColor kNumberRed = Of(FormLayout::kLabel1Background);
const QColor kEquationYellow = Of(FormLayout::kLabel2Background);
const QColor kGraphYellow = Of(SurfaceCanvas::kBackground);
const QColor kGraphRed = Of(GraphFigures::kRed);
const QColor kGraphBlack = Of(GraphFigures::kBlack);
const QColor kDeepGreen(24, 110, 60);

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The banner shows the title over its subtitle, and screen readers know it
// by both: its name is the title, a space and the subtitle.
QString BannerSubtitle() {
    const QString name = Text(ControlTexts::kImage1Name);
    const QString title = Text(ControlTexts::kTitle) + u' ';
    if (!name.startsWith(title)) {
        std::fprintf(stderr, "make_pictures: the banner's name does not begin with the title\n");
        std::exit(1);
    }
    return name.mid(title.size());
}

QFont Gothic(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies({"IPAPGothic", "IPAGothic"});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Text in a rectangle, aligned left and centred vertically. Outlined, it is
// drawn as the glyphs' shapes, so that a picture that keeps its figures
// (SVG) needs no font where it is shown.
void DrawText(QPainter& p, const QRectF& r, const QFont& font, const QString& text, bool outlined) {
    p.setFont(font);
    if (!outlined) {
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
        return;
    }
    const QFontMetricsF metrics(font);
    const qreal baseline = r.top() + ((r.height() - metrics.height()) / 2) + metrics.ascent();
    QPainterPath glyphs;
    glyphs.addText(r.left(), baseline, font, text);
    p.fillPath(glyphs, p.pen().color());
}

// A little graph: a grid with a rising red line, in the rectangle r.
void DrawLittleGraph(QPainter& p, const QRectF& r, int cells) {
    p.fillRect(r, kGraphYellow);
    p.setPen(QPen(QColor(150, 150, 110), 0));
    for (int i = 0; i <= cells; ++i) {
        const qreal x = r.left() + r.width() * i / cells;
        const qreal y = r.top() + r.height() * i / cells;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    p.setPen(QPen(kGraphBlack, qMax(1.0, r.width() / 40)));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.setPen(QPen(kGraphRed, qMax(1.0, r.width() / 18), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.05),
               QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.05));
}

// A picture of the given logical size, drawn at `scale` device pixels a pixel.
QImage Blank(QSize size, int scale) {
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(kWindowGreen);
    return image;
}

// The pictures are drawn on any QPainter, its unit one pixel of the window.
using Drawing = std::function<void(QPainter&, bool outlined)>;

void DrawBanner(QPainter& p, bool outlined) {
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, 270, 64), 9, 9);
    p.fillPath(card, kDeepGreen);
    DrawLittleGraph(p, QRectF(209, 8, 50, 49), 6);

    p.setPen(Qt::white);
    DrawText(p, QRectF(12, 2, 195, 38), Gothic(30, true), Text(ControlTexts::kTitle), outlined);
    p.setPen(QColor(255, 255, 150));
    DrawText(p, QRectF(13, 38, 195, 22), Gothic(14), BannerSubtitle(), outlined);
}

void DrawFooter(QPainter& p, bool outlined) {
    QPainterPath strip;
    strip.addRoundedRect(QRectF(0.5, 2.5, 276, 21), 5, 5);
    p.fillPath(strip, kDeepGreen);
    // The three marks a question asks for, as the graph draws them.
    p.setBrush(kGraphRed);
    p.setPen(QPen(kGraphBlack, 1));
    for (int i = 0; i < 3; ++i) {
        p.drawEllipse(QPointF(14 + i * 11, 13), 3.5, 3.5);
    }
    p.setPen(Qt::white);
    DrawText(p, QRectF(50, 2, 222, 22), Gothic(13), Text(ControlTexts::kImage2Name), outlined);
}

// A picture of the window's pixels, `scale` device pixels each.
QImage Raster(const Drawing& draw, QSize size, int scale) {
    QImage image = Blank(size, scale);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, false);
    return image;
}

QImage Banner(int scale) {
    return Raster(DrawBanner, Pictures::kBannerSize, scale);
}

QImage Footer(int scale) {
    return Raster(DrawFooter, Pictures::kFooterSize, scale);
}

// The same picture as SVG, its coordinates to a hundredth of a pixel.
QByteArray Vector(const Drawing& draw, QSize size, const QString& title) {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setTitle(title);
    svg.setDescription(title);
    svg.setResolution(96); // its size in CSS pixels
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    {
        QPainter p(&svg);
        p.fillRect(QRect(QPoint(0, 0), size), kWindowGreen);
        draw(p, true);
    }
    QString text = QString::fromUtf8(buffer.data());
    static const QRegularExpression number(R"((\d+\.\d\d)\d+)");
    text.replace(number, "\\1");
    return text.toUtf8();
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
    p.fillRect(QRectF(4 * s, 8 * s, 14 * s, 4 * s), kNumberRed);
    p.fillRect(QRectF(4 * s, 13 * s, 24 * s, 3.5 * s), kEquationYellow);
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

bool Save(const QByteArray& svg, const QDir& folder, const QString& name) {
    QFile file(folder.filePath(name));
    const bool saved = file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size();
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "could not write",
                 qPrintable(file.fileName()));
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
    // Any size, for the page, which fills the screen.
    ok = ok &&
         Save(Vector(DrawBanner, Pictures::kBannerSize, Text(ControlTexts::kImage1Name)), folder,
              "banner.svg") &&
         Save(Vector(DrawFooter, Pictures::kFooterSize, Text(ControlTexts::kImage2Name)), folder,
              "footer.svg");
    // Larger icons for the desktop's menus, from the same drawing.
    for (const int size : {64, 128, 256}) {
        ok = ok && Save(Icon(size), folder, QStringLiteral("icon-%1.png").arg(size));
    }
    return ok ? 0 : 1;
}
