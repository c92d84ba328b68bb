#pragma once

#include <QString>

// Where the embedded pictures are found among the program's resources.
namespace Pictures {

QString Banner(); // the title banner, 271 × 65
QString Footer(); // the footer strip, 277 × 26
QString Icon();   // the window icon, 32 × 32 in 256 colours

} // namespace Pictures
