// Drawing within a clip: the pixels within it are those the same drawing
// gives without it, and nothing outside it changes or is told as changed.
#include "GraphFigures.h"
#include "SurfaceCanvas.h"
#include "support/LayoutPixels.h"
#include "support/PixelRectPrinter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A copy of the pixels, row by row, so it still holds the old picture after the canvas is drawn on
// again; pixel (x, y) is at index y * width + x.
std::vector<std::uint32_t> Snapshot(const SurfaceCanvas& canvas) {
    return {canvas.Pixels(), canvas.Pixels() + (canvas.Width() * canvas.Height())};
}

// A picture with something everywhere: the grid, an answer and a mark.
void DrawSomething(SurfaceCanvas& canvas) {
    canvas.Clear();
    GraphFigures::DrawGrid(canvas);
    GraphFigures::DrawAnswer(canvas, 2, 1);
    GraphFigures::DrawMark(canvas, -3, 4);
}

// Every figure, the clear first.
void DrawEveryFigure(SurfaceCanvas& canvas) {
    canvas.Clear();
    GraphFigures::DrawGrid(canvas);
    GraphFigures::DrawAnswer(canvas, -3, 2);
    GraphFigures::DrawMark(canvas, 1, 1);
    canvas.SetFillStyle(FillStyle::Transparent);
    canvas.Circle(0, 0, 4);
}

// The parameter is the device pixel ratio the canvases are made with.
class SurfaceClipTest : public testing::TestWithParam<double> {};

// Two canvases get the same drawing, one of them under a clip. Within the clip the unclipped
// canvas gives the expected pixel; outside it, the copy taken before the clipped drawing does.
TEST_P(SurfaceClipTest, ChangesThePixelsWithinAsWithoutIt) {
    const double ratio = GetParam();
    SurfaceCanvas whole(ratio);
    SurfaceCanvas clipped(ratio);
    DrawSomething(whole);
    DrawSomething(clipped);
    const std::vector<std::uint32_t> before = Snapshot(clipped);
    const int width = clipped.Width();
    const int height = clipped.Height();
    // Through the answer, the mark and the circle; then one at the image's corner.
    for (const PixelRect clip : {PixelRect{width / 3, height / 4, width / 3, height / 2},
                                 PixelRect{-10, -10, width / 5, height / 6}}) {
        // Empties the region told so far, so that the one taken after the drawing comes from the
        // clipped figures alone.
        clipped.TakeDirty();
        clipped.SetClip(clip);
        DrawEveryFigure(clipped);
        const DirtyRegion dirty = clipped.TakeDirty();
        clipped.ResetClip();
        DrawEveryFigure(whole);
        // The second clip starts at -10, off the image: on an image 273 by 225 it is 54 by 37, and
        // only the 44 by 27 pixels from (0, 0) can change.
        const PixelRect within = Intersected(clip, {0, 0, width, height});
        // Cutting the told bounds to the clip leaves them as they are only if they were already
        // inside it.
        EXPECT_EQ(Intersected(dirty.Bounds(), within), dirty.Bounds()) << "told beyond the clip";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t expected =
                    within.Contains(x, y) ? whole.Pixel(x, y)
                                          : before[(static_cast<std::size_t>(y) * width) + x];
                ASSERT_EQ(clipped.Pixel(x, y), expected)
                    << "pixel (" << x << ", " << y << ") at ratio " << ratio << ", clip "
                    << testing::PrintToString(clip);
                // This holds one way only: a changed pixel must be told, while a told pixel may
                // have kept its colour.
                if (within.Contains(x, y) &&
                    clipped.Pixel(x, y) != before[(static_cast<std::size_t>(y) * width) + x]) {
                    ASSERT_TRUE(dirty.Contains(x, y)) << "changed but not told: " << x << "," << y;
                }
            }
        }
        // Both canvases return to the picture held in the copy, so it serves for the next clip
        // too. This relies on the clip having been reset above; under it, the second canvas would
        // be restored only in part.
        DrawSomething(whole);
        DrawSomething(clipped);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, SurfaceClipTest, testing::Values(1.0, 1.5, 2.0, 5.143),
                         [](const testing::TestParamInfo<double>& info) {
                             // Test names take letters, digits and underscores but no decimal
                             // point, so the ratio is written in thousandths: 1.5 gives
                             // ratio_1500.
                             return "ratio_" + std::to_string(static_cast<int>(info.param * 1000));
                         });

TEST(SurfaceClip, OffTheImageNothingIsDrawn) {
    SurfaceCanvas canvas;
    DrawSomething(canvas);
    const std::vector<std::uint32_t> before = Snapshot(canvas);
    canvas.TakeDirty();
    // The clip lies wholly to the right of the image, so even the clear that opens the drawing
    // must leave the pixels and the told region alone.
    canvas.SetClip({300, 0, 50, 50});
    DrawEveryFigure(canvas);
    EXPECT_TRUE(canvas.TakeDirty().Empty());
    EXPECT_EQ(Snapshot(canvas), before);
}

TEST(SurfaceClip, ResetDrawsOnTheWholeImageAgain) {
    SurfaceCanvas canvas;
    canvas.SetClip({0, 0, 10, 10});
    canvas.ResetClip();
    // Drops what was told before, so the bounds checked below are those of this drawing, whose
    // clear covers the whole image.
    canvas.TakeDirty();
    DrawSomething(canvas);
    SurfaceCanvas unclipped;
    DrawSomething(unclipped);
    EXPECT_EQ(Snapshot(canvas), Snapshot(unclipped));
    EXPECT_EQ(canvas.TakeDirty().Bounds(),
              (PixelRect{0, 0, LayoutPixels::kSurface.width, LayoutPixels::kSurface.height}));
}

// A new buffer (another ratio) is drawn on whole.
TEST(SurfaceClip, ANewBufferHasNoClip) {
    SurfaceCanvas canvas;
    // Set before the ratio changes: were it kept, the drawing would reach only a corner of the new
    // buffer and the two pictures would differ.
    canvas.SetClip({0, 0, 10, 10});
    canvas.SetDevicePixelRatio(2);
    DrawSomething(canvas);
    SurfaceCanvas unclipped(2);
    DrawSomething(unclipped);
    EXPECT_EQ(Snapshot(canvas), Snapshot(unclipped));
}

} // namespace
