#pragma once

#include <QImage>
#include <QSize>

// The window's pictures, built into the program, and their sizes in logical
// pixels. The banner and the footer also come twice as fine for
// high-density screens.
namespace Pictures {

inline constexpr QSize kBannerSize{271, 65};
inline constexpr QSize kFooterSize{277, 26};

// The pictures at scale 1, images over the built-in pixels (read-only, not
// copied), or (fine) at scale 2.
QImage Banner(bool fine); // the title banner
QImage Footer(bool fine); // the footer strip
QImage Icon();            // the window icon, 32 × 32 in 256 colours

} // namespace Pictures
