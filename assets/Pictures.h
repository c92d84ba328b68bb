#pragma once

#include <QSize>
#include <QString>

// Where the embedded pictures are found among the program's resources, and
// their sizes in logical pixels. The banner and the footer also come twice
// as fine ("@2x") for high-density screens.
namespace Pictures {

inline constexpr QSize kBannerSize{271, 65};
inline constexpr QSize kFooterSize{277, 26};

QString Banner(); // the title banner
QString Footer(); // the footer strip
QString Icon();   // the window icon, 32 × 32 in 256 colours

} // namespace Pictures
