#include "SurfaceGeometry.h"

namespace SurfaceGeometry {

QPointF ToSurface(QPointF logical) {
    const float twipsX = static_cast<float>(logical.x()) * kTwipsPerPixel;
    const float twipsY = static_cast<float>(logical.y()) * kTwipsPerPixel;
    return {twipsX / kTwipsPerUnitX + kLeft, twipsY / kTwipsPerUnitY + kTop};
}

QPointF ToDevice(QPointF surface, qreal devicePixelRatio) {
    const qreal scale = devicePixelRatio / kTwipsPerPixel;
    return {(surface.x() - kLeft) * kTwipsPerUnitX * scale,
            (surface.y() - kTop) * kTwipsPerUnitY * scale};
}

} // namespace SurfaceGeometry
