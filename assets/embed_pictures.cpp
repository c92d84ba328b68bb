// Writes the window's pictures as C++ arrays of pixels, so that the program
// shows them without decoding PNG files (and loading Qt's image plugins to
// find the decoder) while it starts.
//   embed_pictures OUTPUT.cpp NAME=PICTURE.png...
// Each NAME becomes a Pictures::Pixels constant in Qt's RGB32 order, or
// ARGB32 where the picture has transparent pixels.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: embed_pictures OUTPUT.cpp NAME=PICTURE.png...\n", stderr);
        return 2;
    }
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "embed_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&output);
    out << "// Made by embed_pictures from the PNG files in assets/.\n"
           "#include \"PicturePixels.h\"\n\nnamespace Pictures {\n";
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.left(equals);
        const QImage read(argument.mid(equals + 1));
        if (equals <= 0 || read.isNull()) {
            std::fprintf(stderr, "embed_pictures: cannot read %s\n", argv[i]);
            return 1;
        }
        const bool alpha = read.hasAlphaChannel();
        const QImage image =
            read.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        out << "\nnamespace {\nconst std::uint32_t k" << name << "Words[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                out << ((x % 8) == 0 ? "\n    " : " ") << "0x" << Qt::hex << row[x] << Qt::dec
                    << "U,";
            }
        }
        out << "\n};\n} // namespace\n\nconst Pixels " << name << "{" << image.width() << ", "
            << image.height() << ", " << (alpha ? "true" : "false") << ", k" << name << "Words};\n";
    }
    out << "\n} // namespace Pictures\n";
    out.flush();
    return output.error() == QFile::NoError ? EXIT_SUCCESS : EXIT_FAILURE;
}
