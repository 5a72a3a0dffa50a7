#include "prepare/row_group.h"

#include <algorithm>

void startRowGroup(RowGroup& group, BrightnessRows& rows, BitPlane& plane, bool invert, uint32_t y) {
    group.width = plane.width;
    group.rows = std::min(kGroupRows, plane.height - y);
    // Levels 0 ... N - 1 with N a power of two: N - 1 - L is L XOR (N - 1).
    const int32_t highest = plane.values == PlaneValues::levels ? int32_t(plane.levels) - 1 : 1;
    group.flip = invert ? highest : 0;
    const int32_t* band = rows.kind == RowKind::values ? gatherRows(rows, y, group.rows) : nullptr;
    for (uint32_t r = 0; r < kGroupRows; ++r) {
        // Spare rows below the picture's last repeat that row; they decide
        // nothing that is kept and pass nothing on.
        const uint32_t k = std::min(r, group.rows - 1);
        if (band != nullptr) {
            group.values[r] = band + k * rows.bandStride;
        } else {
            group.pixels[r] = pictureRowOf(rows, y + k);
        }
        group.out[r] = r < group.rows ? plane.bits.data + uint64_t{y + r} * plane.width : nullptr;
    }
}
