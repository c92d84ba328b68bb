#include "SurfaceRecord.h"

#include <cstdint>
#include <cstring>

namespace {

// Bit for bit, so that equal operations set the same pixels, whatever the
// floating point values (a NaN equals itself here).
// (memcpy rather than std::bit_cast, which Debian 12's emscripten lacks.)
bool Same(float a, float b) {
    std::uint32_t bitsA = 0;
    std::uint32_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

} // namespace

bool PaintOperation::operator==(const PaintOperation& other) const {
    return kind == other.kind && Same(a, other.a) && Same(b, other.b) && Same(c, other.c) &&
           Same(d, other.d) && drawWidth == other.drawWidth && foreColor == other.foreColor &&
           fillColor == other.fillColor && fillStyle == other.fillStyle;
}

void SurfaceRecord::Clear() {
    operations_.clear();
    repeatFrom_ = repeatNext_ = 0;
}

void SurfaceRecord::Add(const PaintOperation& operation) {
    if (repeatNext_ < operations_.size() && operations_[repeatNext_] == operation) {
        ++repeatNext_;
        if (repeatNext_ == operations_.size()) {
            // The last operations have all been drawn again: the picture is
            // as recorded, and they may be drawn again once more.
            repeatNext_ = repeatFrom_;
        }
        return;
    }
    KeepPartialRepeat();
    StartRepeat(operation);
}

// A repeat that broke off is part of the picture after all.
void SurfaceRecord::KeepPartialRepeat() {
    const std::size_t from = repeatFrom_;
    const std::size_t next = repeatNext_;
    operations_.reserve(operations_.size() + (next - from)); // no move while copying
    for (std::size_t i = from; i < next; ++i) {
        operations_.push_back(operations_[i]);
    }
    repeatFrom_ = repeatNext_ = operations_.size();
}

// The operation may begin a repeat of the operations from its last earlier
// occurrence on; if it has none, it is new to the picture.
void SurfaceRecord::StartRepeat(const PaintOperation& operation) {
    for (std::size_t i = operations_.size(); i-- > 0;) {
        if (operations_[i] == operation) {
            repeatFrom_ = i;
            repeatNext_ = i + 1 == operations_.size() ? i : i + 1;
            return;
        }
    }
    operations_.push_back(operation);
    repeatFrom_ = repeatNext_ = operations_.size();
}
