#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace Fonts {

namespace {

// Japanese gothic faces common on Linux desktops, for when neither the
// classic face nor its IPA stand-in is installed.
const QStringList kAnyJapaneseGothic{"Noto Sans CJK JP", "Source Han Sans JP", "VL Gothic",
                                     "TakaoGothic", "Droid Sans Japanese"};

// The first installed face of the preferred ones, named alone: a font with a
// single family resolves and draws faster than one with a list to search.
// Installed faces are looked up in the list of families, read once: asking
// for each name by itself also has fontconfig resolve it as an alias, which
// costs start-up several milliseconds for faces that are not there.
QFont Font(const QStringList& preferred, int pixelSize) {
    static const QStringList families = QFontDatabase::families();
    QFont font;
    const auto installed = std::find_if(preferred.begin(), preferred.end(), [](const QString& f) {
        return families.contains(f, Qt::CaseInsensitive);
    });
    if (installed != preferred.end()) {
        font.setFamily(*installed);
    } else {
        font.setFamilies(preferred + kAnyJapaneseGothic);
    }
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
