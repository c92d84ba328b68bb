#include "SurfaceRecord.h"

namespace {

// One of SurfaceRecord::kSeenBits for the operation; equal operations have
// the same one.
std::size_t SeenBit(const PaintOperation& operation) {
    auto mix = static_cast<std::uint32_t>(operation.drawWidth);
    for (const float value : {operation.a, operation.b, operation.c, operation.d}) {
        mix = ((mix << 5U) | (mix >> 27U)) ^ PaintOperation::FloatBits(value);
        mix *= 0x9E3779B1U;
    }
    mix ^= mix >> 16U; // the high bits, mixed into the low ones
    mix *= 0x85EBCA6BU;
    mix ^= mix >> 13U;
    return mix % SurfaceRecord::kSeenBits;
}

} // namespace

void SurfaceRecord::Clear() {
    operations_.clear();
    repeatFrom_ = repeatNext_ = 0;
    seen_.reset();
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
    if (repeatFrom_ == repeatNext_) {
        repeatFrom_ = repeatNext_ = operations_.size();
        return;
    }
    const std::size_t from = repeatFrom_;
    const std::size_t next = repeatNext_;
    operations_.reserve(operations_.size() + (next - from)); // no move while copying
    for (std::size_t i = from; i < next; ++i) {
        operations_.push_back(operations_[i]);
    }
    repeatFrom_ = repeatNext_ = operations_.size();
}

// The operation may begin a repeat of the operations from its last earlier
// occurrence on; if it has none, it is new to the picture. Most are new (the
// grid's lines after a clear): those the record has surely not seen are
// added without a search.
void SurfaceRecord::StartRepeat(const PaintOperation& operation) {
    const std::size_t bit = SeenBit(operation);
    for (std::size_t i = seen_[bit] ? operations_.size() : 0; i-- > 0;) {
        if (operations_[i] == operation) {
            repeatFrom_ = i;
            repeatNext_ = i + 1 == operations_.size() ? i : i + 1;
            return;
        }
    }
    operations_.push_back(operation);
    seen_.set(bit);
    repeatFrom_ = repeatNext_ = operations_.size();
}
