#include "Fonts.h"

#include <QStringList>

namespace Fonts {

namespace {

// Japanese gothic faces common on Linux desktops, for when neither the
// classic face nor its IPA stand-in is installed.
const QStringList kAnyJapaneseGothic{"Noto Sans CJK JP", "Source Han Sans JP", "VL Gothic",
                                     "TakaoGothic", "Droid Sans Japanese"};

QFont Font(QStringList families, int pixelSize) {
    families << kAnyJapaneseGothic;
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

QFont Gothic(int pixelSize) {
    return Font({"ＭＳ ゴシック", "MS Gothic", "IPAGothic"}, pixelSize);
}

QFont ProportionalGothic(int pixelSize) {
    return Font({"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"}, pixelSize);
}

} // namespace Fonts
