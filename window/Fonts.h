#pragma once

#include <QFont>

// The window's Japanese fonts: the classic gothic faces where installed,
// otherwise faces drawn to their metrics (IPA), otherwise any Japanese gothic.
namespace Fonts {

// Fixed-pitch gothic ("ＭＳ ゴシック") at a size in logical pixels.
QFont Gothic(int pixelSize);

// Proportional gothic ("ＭＳ Ｐゴシック") at a size in logical pixels.
QFont ProportionalGothic(int pixelSize);

} // namespace Fonts
