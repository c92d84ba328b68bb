#include "DirtyRegion.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace {

long long AreaOf(const PixelRect& rect) {
    return rect.Empty() ? 0 : static_cast<long long>(rect.width) * rect.height;
}

bool Holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Whether a box around pixels of which `drawn` were drawn is worth showing
// whole rather than in parts.
bool WorthMerging(const PixelRect& merged, long long drawn) {
    return AreaOf(merged) <= (2 * drawn) + DirtyRegion::kSlack;
}

} // namespace

void DirtyRegion::Add(const PixelRect& rect) {
    Add(rect, AreaOf(rect));
}

// Another region's rectangles, with what was drawn in each: merging them
// again as if they were all drawn would let the boxes grow without bound.
void DirtyRegion::Add(const DirtyRegion& other) {
    for (std::size_t i = 0; i < other.rects_.size(); ++i) {
        Add(other.rects_[i], other.drawn_[i]);
    }
}

void DirtyRegion::Add(const PixelRect& rect, long long drawn) {
    if (rect.Empty()) {
        return;
    }
    // A figure's rectangles come one after another, each mostly beside the
    // last: tried first, the rectangle that took the last one is enough.
    if (last_ < rects_.size()) {
        const PixelRect merged = United(rects_[last_], rect);
        if (merged == rects_[last_]) {
            return;
        }
        if (WorthMerging(merged, drawn_[last_] + drawn)) {
            rects_[last_] = merged;
            drawn_[last_] = std::min(drawn_[last_] + drawn, AreaOf(merged));
            return;
        }
    }
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        if (Holds(rects_[i], rect)) {
            last_ = i; // what follows it likely lies there too
            return;
        }
    }
    // Into the rectangle whose box grows least, if any is worth it: a line's
    // runs, added one after another, gather into bands.
    std::size_t best = rects_.size();
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const PixelRect merged = United(rects_[i], rect);
        const long long growth = AreaOf(merged) - AreaOf(rects_[i]);
        if (growth < bestGrowth && WorthMerging(merged, drawn_[i] + drawn)) {
            best = i;
            bestGrowth = growth;
        }
    }
    if (best < rects_.size()) {
        rects_[best] = United(rects_[best], rect);
        drawn_[best] = std::min(drawn_[best] + drawn, AreaOf(rects_[best]));
        for (std::size_t grown = best; grown < rects_.size(); grown = MergeNeighbour(grown)) {
            last_ = grown;
        }
        return;
    }
    rects_.push_back(rect);
    drawn_.push_back(drawn);
    last_ = rects_.size() - 1;
    if (rects_.size() > kMaxRects) {
        MergeCheapestPair();
    }
}

void DirtyRegion::MergeDownTo(std::size_t count) {
    while (rects_.size() > std::max<std::size_t>(count, 1)) {
        MergeCheapestPair();
    }
}

PixelRect DirtyRegion::Bounds() const {
    PixelRect bounds;
    for (const PixelRect& rect : rects_) {
        bounds = United(bounds, rect);
    }
    return bounds;
}

bool DirtyRegion::Contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [x, y](const PixelRect& rect) { return rect.Contains(x, y); });
}

long long DirtyRegion::Area() const {
    long long area = 0;
    for (const PixelRect& rect : rects_) {
        area += AreaOf(rect);
    }
    return area;
}

void DirtyRegion::Merge(std::size_t into, std::size_t from) {
    rects_[into] = United(rects_[into], rects_[from]);
    drawn_[into] = std::min(drawn_[into] + drawn_[from], AreaOf(rects_[into]));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(from));
    drawn_.erase(drawn_.begin() + static_cast<std::ptrdiff_t>(from));
    last_ = into;
}

// A rectangle that grew may now hold another, or be worth merging with it:
// merges one such, giving the merged rectangle's index (past the end when
// none merged).
std::size_t DirtyRegion::MergeNeighbour(std::size_t index) {
    for (std::size_t other = 0; other < rects_.size(); ++other) {
        if (other == index) {
            continue;
        }
        const PixelRect merged = United(rects_[index], rects_[other]);
        if (merged == rects_[index] || WorthMerging(merged, drawn_[index] + drawn_[other])) {
            const std::size_t first = std::min(index, other);
            Merge(first, std::max(index, other));
            return first;
        }
    }
    return rects_.size();
}

void DirtyRegion::MergeCheapestPair() {
    std::pair<std::size_t, std::size_t> cheapest{0, 1};
    long long leastGrowth = std::numeric_limits<long long>::max();
    for (std::size_t a = 0; a < rects_.size(); ++a) {
        for (std::size_t b = a + 1; b < rects_.size(); ++b) {
            const long long growth =
                AreaOf(United(rects_[a], rects_[b])) - AreaOf(rects_[a]) - AreaOf(rects_[b]);
            if (growth < leastGrowth) {
                cheapest = {a, b};
                leastGrowth = growth;
            }
        }
    }
    Merge(cheapest.first, cheapest.second);
}
