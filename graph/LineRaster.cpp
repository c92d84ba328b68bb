#include "LineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

using Int = std::int64_t;

// n / d rounded down and up, for d > 0.
Int FloorDiv(Int n, Int d) {
    const Int q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}
Int CeilDiv(Int n, Int d) {
    const Int q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

// The quotient n / d, for d > 0, as n grows by a step of at most d at a
// time: kept up to date without dividing, as Bresenham does.
class SteppedQuotient {
public:
    SteppedQuotient(Int numerator, Int step, Int divisor)
        : step_(step), divisor_(divisor), floor_(FloorDiv(numerator, divisor)),
          remainder_(numerator - (floor_ * divisor)) {}

    Int Floor() const { return floor_; }
    Int Ceil() const { return floor_ + (remainder_ != 0 ? 1 : 0); }

    void Next() {
        remainder_ += step_;
        if (remainder_ >= divisor_) {
            remainder_ -= divisor_;
            ++floor_;
        } else if (remainder_ < 0) {
            remainder_ += divisor_;
            --floor_;
        }
    }

private:
    Int step_;
    Int divisor_;
    Int floor_;
    Int remainder_; // 0 to divisor - 1
};

Int Bounded(int coordinate) {
    return std::clamp(coordinate, -kMaxLineCoordinate, kMaxLineCoordinate);
}

// Wider pens than this cover any surface anyway.
constexpr int kMaxWidth = 1 << 16;

} // namespace

// The line is walked along its major axis u (x for lines nearer horizontal,
// y otherwise), from the end of smaller u; v is the other axis. A pixel
// centre at offset (a, b) from the first end's centre, along (du, dv), lies
// in the rectangle when
//   its distance from the line, c / length with c = b·du - a·dv, is in
//   (-width/2, width/2], and
//   its projection on the line, a·du + b·dv, is in [0, length²].
// Both are solved for b in each column (or row) u: exact integer arithmetic
// but for one square root per line.
void RasteriseLine(PixelPoint from, PixelPoint to, int width, const PixelRect& clip,
                   const std::function<void(const PixelRect&)>& fill) {
    const bool steep =
        std::abs(Bounded(to.y) - Bounded(from.y)) > std::abs(Bounded(to.x) - Bounded(from.x));
    Int u0 = Bounded(steep ? from.y : from.x);
    Int v0 = Bounded(steep ? from.x : from.y);
    Int u1 = Bounded(steep ? to.y : to.x);
    Int v1 = Bounded(steep ? to.x : to.y);
    if (u1 < u0) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const Int du = u1 - u0;
    const Int dv = v1 - v0;
    if (du == 0 || clip.Empty()) {
        return; // a single point has no direction
    }
    const Int lengthSquared = (du * du) + (dv * dv);
    const Int pen = std::clamp(width, 1, kMaxWidth);
    const double halfSpan =
        0.5 * static_cast<double>(pen) * std::sqrt(static_cast<double>(lengthSquared));
    const Int crossLow = static_cast<Int>(std::floor(-halfSpan)) + 1;
    const Int crossHigh = static_cast<Int>(std::floor(halfSpan));

    const Int clipU0 = steep ? clip.y : clip.x;
    const Int clipU1 = clipU0 + (steep ? clip.height : clip.width) - 1;
    const Int clipV0 = steep ? clip.x : clip.y;
    const Int clipV1 = clipV0 + (steep ? clip.width : clip.height) - 1;

    // Further than |dv|·halfSpan / length² from either end (at most half the
    // width), the flat ends cut nothing off a column: no need to work them out.
    const Int capMargin = static_cast<Int>(std::ceil(static_cast<double>(std::abs(dv)) * halfSpan /
                                                     static_cast<double>(lengthSquared))) +
                          1;

    // The flat ends reach at most half the width beyond the end pixels' u.
    const Int first = std::max(u0 - pen, clipU0);
    const Int last = std::min(u1 + pen, clipU1);
    // b·du lies in [a·dv + crossLow, a·dv + crossHigh].
    SteppedQuotient lowEdge(((first - u0) * dv) + crossLow, dv, du);
    SteppedQuotient highEdge(((first - u0) * dv) + crossHigh, dv, du);
    for (Int u = first; u <= last; ++u, lowEdge.Next(), highEdge.Next()) {
        const Int a = u - u0;
        Int low = lowEdge.Ceil();
        Int high = highEdge.Floor();
        if (a < capMargin || a > du - capMargin) {
            if (dv > 0) {
                low = std::max(low, CeilDiv(-a * du, dv));
                high = std::min(high, FloorDiv(lengthSquared - (a * du), dv));
            } else if (dv < 0) {
                low = std::max(low, CeilDiv((a * du) - lengthSquared, -dv));
                high = std::min(high, FloorDiv(a * du, -dv));
            } else if (a < 0 || a > du) {
                continue;
            }
        }
        low = std::max(v0 + low, clipV0);
        high = std::min(v0 + high, clipV1);
        if (low > high) {
            continue;
        }
        const auto at = static_cast<int>(u);
        const auto start = static_cast<int>(low);
        const auto count = static_cast<int>(high - low + 1);
        fill(steep ? PixelRect{start, at, count, 1} : PixelRect{at, start, 1, count});
    }
}
