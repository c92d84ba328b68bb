// The region of changed pixels: every rectangle added lies within it, in a
// few rectangles, and where they lie apart in far fewer pixels than the box
// around them.
#include "DirtyRegion.h"
#include "LineRaster.h"
#include "support/PixelRectPrinter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The first pixel of `rect` outside the region, as text; empty when none is.
std::string Outside(const DirtyRegion& region, const PixelRect& rect) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            if (!region.Contains(x, y)) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return {};
}

long long AreaOf(const PixelRect& rect) {
    return static_cast<long long>(rect.width) * rect.height;
}

TEST(DirtyRegion, StartsEmptyAndEmptyRectanglesAddNothing) {
    DirtyRegion region;
    EXPECT_TRUE(region.Empty());
    region.Add(PixelRect{});
    region.Add(PixelRect{5, 5, 0, 3});
    region.Add(PixelRect{5, 5, 3, -1});
    EXPECT_TRUE(region.Empty());
    EXPECT_TRUE(region.Bounds().Empty());
    EXPECT_FALSE(region.Contains(5, 5));
}

TEST(DirtyRegion, HoldsEveryPixelAddedInFewRectangles) {
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> place(-20, 400);
    std::uniform_int_distribution<int> size(1, 40);
    DirtyRegion region;
    std::vector<PixelRect> added;
    PixelRect box;
    for (int i = 0; i < 300; ++i) {
        const PixelRect rect{place(random), place(random), size(random), size(random)};
        region.Add(rect);
        added.push_back(rect);
        box = United(box, rect);
        ASSERT_LE(region.Rects().size(), DirtyRegion::kMaxRects) << "after " << i + 1;
    }
    for (const PixelRect& rect : added) {
        const std::string outside = Outside(region, rect);
        ASSERT_TRUE(outside.empty()) << outside << " of an added rectangle is outside";
    }
    EXPECT_EQ(region.Bounds(), box);
    for (const PixelRect& rect : region.Rects()) {
        EXPECT_FALSE(rect.Empty());
    }
}

TEST(DirtyRegion, ARectangleWithinItAddsNothing) {
    DirtyRegion region;
    region.Add({0, 0, 100, 100});
    region.Add({10, 10, 5, 5});
    region.Add({0, 0, 100, 100});
    EXPECT_EQ(region.Rects(), (std::vector<PixelRect>{{0, 0, 100, 100}}));
}

// Showing a few more pixels costs less than showing another rectangle; the
// marks in two corners of a projector's graph are two rectangles.
TEST(DirtyRegion, NeighboursMergeAndDistantRectanglesStayApart) {
    DirtyRegion near;
    near.Add({0, 0, 9, 9});
    near.Add({9, 0, 9, 9});
    EXPECT_EQ(near.Rects(), (std::vector<PixelRect>{{0, 0, 18, 9}}));

    DirtyRegion apart;
    apart.Add({0, 0, 43, 43});
    apart.Add({1361, 1114, 43, 43});
    EXPECT_EQ(apart.Rects(), (std::vector<PixelRect>{{0, 0, 43, 43}, {1361, 1114, 43, 43}}));
    EXPECT_EQ(apart.Area(), 2 * 43 * 43);
}

// A slanted line's runs, added one by one, gather into bands along it: a
// small part of its box, which on a 4K projector's graph is most of it.
TEST(DirtyRegion, ASlantedLineIsBandsAlongItNotItsBox) {
    const PixelRect image{0, 0, 1404, 1157};
    for (const PixelPoint to :
         {PixelPoint{700, 1156}, PixelPoint{1403, 1156}, PixelPoint{1403, 600}}) {
        DirtyRegion region;
        std::vector<PixelRect> runs;
        long long drawn = 0;
        RasteriseLine({0, 0}, to, 10, image, [&](const PixelRect& run) {
            region.Add(run);
            runs.push_back(run);
            drawn += AreaOf(run);
        });
        for (const PixelRect& run : runs) {
            const std::string outside = Outside(region, run);
            ASSERT_TRUE(outside.empty())
                << outside << " of the line to (" << to.x << ", " << to.y << ") is outside";
        }
        EXPECT_LE(region.Rects().size(), DirtyRegion::kMaxRects);
        EXPECT_LT(region.Area(), AreaOf(region.Bounds()) / 4)
            << "the line to (" << to.x << ", " << to.y << ") as " << region.Rects().size()
            << " rectangles of " << region.Area() << " pixels, " << drawn << " drawn";
    }
}

// Merged down to two rectangles, a slanted line's bands still hold it, in
// far fewer pixels than its box; merged down to one, they are its box.
TEST(DirtyRegion, MergedDownToFewerRectanglesItStillHoldsEveryPixel) {
    const PixelRect image{0, 0, 1404, 1157};
    for (const PixelPoint to : {PixelPoint{1403, 1156}, PixelPoint{1403, 600}}) {
        DirtyRegion region;
        std::vector<PixelRect> runs;
        RasteriseLine({0, 0}, to, 10, image, [&](const PixelRect& run) {
            region.Add(run);
            runs.push_back(run);
        });
        const PixelRect box = region.Bounds();
        DirtyRegion two = region;
        two.MergeDownTo(2);
        EXPECT_EQ(two.Rects().size(), 2U);
        for (const PixelRect& run : runs) {
            const std::string outside = Outside(two, run);
            ASSERT_TRUE(outside.empty()) << outside << " of the line to (" << to.x << ", " << to.y
                                         << ") is outside the two rectangles";
        }
        EXPECT_LT(two.Area(), AreaOf(box) * 3 / 4) << "two rectangles of " << two.Area();
        DirtyRegion one = region;
        one.MergeDownTo(0);
        EXPECT_EQ(one.Rects(), (std::vector<PixelRect>{box})) << "at least one rectangle";
    }
    DirtyRegion few;
    few.Add({0, 0, 10, 10});
    few.MergeDownTo(2);
    EXPECT_EQ(few.Rects(), (std::vector<PixelRect>{{0, 0, 10, 10}}))
        << "fewer are left as they are";
}

TEST(DirtyRegion, RegionsAddUp) {
    DirtyRegion a;
    a.Add({0, 0, 10, 10});
    DirtyRegion b;
    b.Add({500, 500, 10, 10});
    a.Add(b);
    EXPECT_TRUE(a.Contains(0, 0));
    EXPECT_TRUE(a.Contains(509, 509));
    EXPECT_FALSE(a.Contains(200, 200));
    EXPECT_EQ(a.Bounds(), (PixelRect{0, 0, 510, 510}));
}

} // namespace
