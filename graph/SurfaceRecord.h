#pragma once

#include "DrawingSurface.h"
#include "Rgb.h"

#include <cstddef>
#include <cstdint>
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
    Rgb fillColor{0, 0, 0};                             // circles only; 0 for lines
    FillStyle fillStyle{};                              // circles only; Solid for lines
    bool operator==(const PaintOperation& other) const; // coordinates bit for bit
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

    // How many operations the record holds.
    std::size_t Size() const { return operations_.size() + (repeatNext_ - repeatFrom_); }

private:
    void StartRepeat(const PaintOperation& operation);
    void KeepPartialRepeat();

    std::vector<PaintOperation> operations_;
    // Operations from repeatFrom_ to the end are being drawn again, in order;
    // repeatNext_ is the next one expected. Both equal when no repeat is
    // under way.
    std::size_t repeatFrom_ = 0;
    std::size_t repeatNext_ = 0;
};
