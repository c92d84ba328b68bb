#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <ostream>

// Qt's points, sizes and rectangles in a test's failure as their numbers,
// not as bytes: GoogleTest finds these by the types' namespace.
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << ", " << point.y() << ")";
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " × " << size.height();
}

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << " × " << rect.height() << " at (" << rect.x() << ", " << rect.y()
         << ")";
}
