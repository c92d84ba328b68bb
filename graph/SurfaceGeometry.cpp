#include "SurfaceGeometry.h"

namespace SurfaceGeometry {

SurfacePoint ToSurface(double logicalX, double logicalY) {
    const float twipsX = static_cast<float>(logicalX) * kTwipsPerPixel;
    const float twipsY = static_cast<float>(logicalY) * kTwipsPerPixel;
    return {(twipsX / kTwipsPerUnitX) + kLeft, (twipsY / kTwipsPerUnitY) + kTop};
}

DevicePoint ToDevice(SurfacePoint surface, double devicePixelRatio) {
    const double scale = devicePixelRatio / kTwipsPerPixel;
    return {(static_cast<double>(surface.x) - kLeft) * kTwipsPerUnitX * scale,
            (static_cast<double>(surface.y) - kTop) * kTwipsPerUnitY * scale};
}

} // namespace SurfaceGeometry
