#pragma once

#include "FormLayout.h"

// The graph surface's size and its coordinate system. Sizes are in twips
// (1/1440 inch) as laid out, and in logical pixels at 15 twips a pixel.
namespace SurfaceGeometry {

inline constexpr int kTwipsPerPixel = FormLayout::kTwipsPerPixel;
inline constexpr int kWidthTwips = FormLayout::kPicture1.width;
inline constexpr int kHeightTwips = FormLayout::kPicture1.height;
inline constexpr int kLogicalWidth = kWidthTwips / kTwipsPerPixel;   // 273
inline constexpr int kLogicalHeight = kHeightTwips / kTwipsPerPixel; // 225

inline constexpr float kLeft = -10.0f;  // x at the left edge
inline constexpr float kTop = -10.0f;   // y at the top edge
inline constexpr float kExtent = 20.1f; // units across, both ways

// Twips per unit, single precision as the surface holds them.
inline constexpr float kTwipsPerUnitX = kWidthTwips / kExtent;
inline constexpr float kTwipsPerUnitY = kHeightTwips / kExtent;

// A point in surface coordinates.
struct SurfacePoint {
    float x;
    float y;
};

// A position in device pixels from the surface's top-left corner.
struct DevicePoint {
    double x;
    double y;
};

// A position in logical pixels from the surface's top-left corner, as a
// surface point.
SurfacePoint ToSurface(double logicalX, double logicalY);

// A surface point as a position in device pixels at the given pixel ratio.
DevicePoint ToDevice(SurfacePoint surface, double devicePixelRatio);

// A length of horizontal units, such as a circle's radius, in device pixels
// at the given pixel ratio.
double ToDeviceLengthX(float units, double devicePixelRatio);

} // namespace SurfaceGeometry
