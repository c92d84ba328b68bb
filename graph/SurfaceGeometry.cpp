/*
 * Converts between logical pixels, surface units and device pixels, with twips as the common
 * measure.
 */
#include "SurfaceGeometry.h"

namespace SurfaceGeometry {

SurfacePoint ToSurface(double logicalX, double logicalY) {
    const float twipsX = static_cast<float>(logicalX) * kTwipsPerPixel;
    const float twipsY = static_cast<float>(logicalY) * kTwipsPerPixel;
    return {(twipsX / kTwipsPerUnitX) + kLeft, (twipsY / kTwipsPerUnitY) + kTop};
}

DevicePoint ToDevice(SurfacePoint surface, double devicePixelRatio) {
    // Device pixels per twip: 2/15 at ratio 2.
    const double scale = devicePixelRatio / kTwipsPerPixel;
    // The origin comes off first, so (-10, -10) lands on (0, 0).
    return {(static_cast<double>(surface.x) - kLeft) * kTwipsPerUnitX * scale,
            (static_cast<double>(surface.y) - kTop) * kTwipsPerUnitY * scale};
}

// A length has no origin to subtract, unlike a point in ToDevice.
double ToDeviceLengthX(float units, double devicePixelRatio) {
    // Logical pixels a unit in single precision, as the marks were always drawn.
    constexpr float kPixelsPerUnitX = kTwipsPerUnitX / kTwipsPerPixel;
    return static_cast<double>(units) * kPixelsPerUnitX * devicePixelRatio;
}

} // namespace SurfaceGeometry
