#pragma once

#include "DrawingSurface.h"
#include "Rgb.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// One line or circle as drawn, with the pen it was drawn with: all it takes
// to draw it again at any pixel ratio.
struct PaintOperation {
    enum class Kind : std::uint8_t { Line, Circle };

    Kind kind = Kind::Line;
    // Line: x1, y1, x2, y2. Circle: cx, cy, r, 0.
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
    int drawWidth = 1;
    Rgb foreColor{0, 0, 0};
    Rgb fillColor{0, 0, 0}; // circles only; 0 for lines
    FillStyle fillStyle{};  // circles only; Solid for lines

    // Coordinates bit for bit, so that equal operations set the same pixels
    // whatever the values (a NaN equals itself here). Inline, as the record
    // compares many for each operation drawn.
    bool operator==(const PaintOperation& other) const {
        return FloatBits(a) == FloatBits(other.a) && FloatBits(b) == FloatBits(other.b) &&
               kind == other.kind && FloatBits(c) == FloatBits(other.c) &&
               FloatBits(d) == FloatBits(other.d) && drawWidth == other.drawWidth &&
               foreColor == other.foreColor && fillColor == other.fillColor &&
               fillStyle == other.fillStyle;
    }

    // (memcpy rather than std::bit_cast, which Debian 12's emscripten lacks.)
    static std::uint32_t FloatBits(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        return bits;
    }
};

// What is on the surface since it was last cleared, as the operations that
// draw it again: drawn in order on a cleared surface they give the same
// pixels at any pixel ratio, since every pixel an operation sets is an
// opaque pen colour and the last operation over a pixel decides it.
//
// It stays bounded when the same drawing is repeated: operations that draw
// again, in order, the last ones recorded (a figure drawn twice in a row, or
// the last figures again) cannot change the picture, and are not added.
class SurfaceRecord {
public:
    void Clear();
    void Add(const PaintOperation& operation);

    // Calls paint(operation) for each operation of the picture, in order.
    template <typename Paint> void ForEach(Paint paint) const {
        for (const PaintOperation& operation : operations_) {
            paint(operation);
        }
        // A repeat under way so far: drawn, and part of the picture.
        for (std::size_t i = repeatFrom_; i < repeatNext_; ++i) {
            paint(operations_[i]);
        }
    }

    // The size of the filter that spares most searches of the record.
    static constexpr std::size_t kSeenBits = 256;

    // How many operations the record holds.
    std::size_t Size() const { return operations_.size() + (repeatNext_ - repeatFrom_); }

private:
    void StartRepeat(const PaintOperation& operation);
    void KeepPartialRepeat();

    std::vector<PaintOperation> operations_;
    // A bit for each operation recorded, by SeenBit: an operation whose bit
    // is not set is surely not in the record.
    std::bitset<kSeenBits> seen_;
    // Operations from repeatFrom_ to the end are being drawn again, in order;
    // repeatNext_ is the next one expected. Both equal when no repeat is
    // under way.
    std::size_t repeatFrom_ = 0;
    std::size_t repeatNext_ = 0;
};
