/*
 * Compares two canvases and words the first mismatch for a test's failure message, checking size
 * before pixels.
 */
#pragma once

#include "SurfaceCanvas.h"

#include <cstdio>
#include <string>

// Empty when both canvases hold the same pixels, else where they first differ.
inline std::string FirstDifference(const SurfaceCanvas& actual, const SurfaceCanvas& expected) {
    char text[160];
    // Must come first: the loops below run over the expected size and would otherwise read beyond
    // a smaller actual canvas.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        std::snprintf(text, sizeof text, "%d×%d pixels, expected %d×%d", actual.Width(),
                      actual.Height(), expected.Width(), expected.Height());
        return text;
    }
    // Goes row by row from the top, so the first difference is the leftmost in the highest
    // differing row.
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
                const Rgb is = actual.Color(x, y);
                const Rgb should = expected.Color(x, y);
                std::snprintf(text, sizeof text,
                              "pixel (%d, %d) is #%02x%02x%02x, expected #%02x%02x%02x", x, y, is.r,
                              is.g, is.b, should.r, should.g, should.b);
                return text;
            }
        }
    }
    return {};
}
