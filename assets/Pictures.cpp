/*
 * Serves each picture as an image over its built-in pixel words, with no decoding, except that a
 * fine banner or footer is decoded from its PNG resource on each call.
 */
#include "Pictures.h"

#include "PicturePixels.h"

namespace Pictures {

namespace {

QImage Wrap(const Pixels& pixels) {
    // Through the const pointer QImage copies the pixels before any write; a row is width × 4
    // bytes, so 271 pixels take 1084.
    return {reinterpret_cast<const uchar*>(pixels.words), pixels.width, pixels.height,
            static_cast<qsizetype>(pixels.width) * 4,
            pixels.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32};
}

} // namespace

QImage Banner(bool fine) {
    return fine ? QImage(QStringLiteral(":/pictures/banner@2x.png"), "png") : Wrap(kBanner);
}

QImage Footer(bool fine) {
    return fine ? QImage(QStringLiteral(":/pictures/footer@2x.png"), "png") : Wrap(kFooter);
}

QImage Icon() {
    return Wrap(kIcon);
}

} // namespace Pictures
