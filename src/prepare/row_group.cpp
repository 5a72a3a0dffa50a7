#include "prepare/row_group.h"

bool openRowGroup(RowGroup& group, uint32_t width) {
    group.width = width;
    group.stride = uint64_t{width} + 2 * kGroupMargin;
    group.rows = 0;
    return allocateBuffer(group.values, group.stride * kGroupRows * 4, true) &&
           allocateBuffer(group.lights, group.stride * kGroupRows, true);
}

void fillRowGroup(RowGroup& group, BrightnessRows& rows, uint32_t count) {
    int32_t* values = reinterpret_cast<int32_t*>(group.values.data) + kGroupMargin;
    for (uint32_t r = 0; r < count; ++r) readBrightnessRow(rows, values + r * group.stride);
    group.rows = count;
}

void writeRowGroup(const RowGroup& group, bool invert, uint8_t* out) {
    const uint8_t flip = invert ? 1 : 0;
    const uint64_t w = group.width;
    for (uint32_t r = 0; r < group.rows; ++r, out += w) {
        const uint8_t* lights = group.lights.data + kGroupMargin + r * group.stride;
        for (uint64_t x = 0; x < w; ++x) out[x] = lights[x] ^ flip;
    }
}
