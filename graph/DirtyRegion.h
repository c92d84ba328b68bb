#pragma once

#include "PixelRect.h"

#include <cstddef>
#include <vector>

// The pixels a drawing changed, as a few rectangles rather than one box
// around them all: the box of a slanted line is most of the surface, its
// bands a small part of it. Each rectangle added lies within the region.
//
// A rectangle is merged into one already there when the merged box holds at
// most as many pixels that nothing drew as were drawn, plus kSlack: a few
// more pixels cost less than one more rectangle (drawing the blank graph
// again within a rectangle costs about what clearing 6,000 pixels does).
// There are never more than kMaxRects; beyond, the two whose box grows
// least merge.
class DirtyRegion {
public:
    static constexpr long long kSlack = 64LL * 64;
    static constexpr std::size_t kMaxRects = 16;

    void Add(const PixelRect& rect);
    void Add(const DirtyRegion& other);
    // Merges the rectangles, those whose box grows least first, until there
    // are at most `count` (at least one): for a consumer to which each
    // rectangle costs more than its pixels.
    void MergeDownTo(std::size_t count);

    bool Empty() const { return rects_.empty(); }
    // None is empty; they may overlap.
    const std::vector<PixelRect>& Rects() const { return rects_; }
    PixelRect Bounds() const;
    bool Contains(int x, int y) const;
    // The pixels of all the rectangles, those in two counted twice.
    long long Area() const;

private:
    void Add(const PixelRect& rect, long long drawn);
    void Merge(std::size_t into, std::size_t from);
    std::size_t MergeNeighbour(std::size_t index);
    void MergeCheapestPair();

    std::vector<PixelRect> rects_;
    // For each rectangle, the pixels of the rectangles added to it: what it
    // may hold beyond them is bounded by that.
    std::vector<long long> drawn_;
    // The rectangle that took the last one added.
    std::size_t last_ = 0;
};
