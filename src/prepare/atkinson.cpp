#include "prepare/atkinson.h"

#include <utility>

#include "prepare/brightness.h"

bool atkinson(BrightnessRows& rows, int32_t threshold, bool invert, BitPlane& plane) {
    const uint32_t w = plane.width;
    const uint64_t stride = uint64_t{w} + 2;  // a spare entry at each end takes the shares that fall off
    ByteBuffer buffer;
    ByteBuffer row;
    if (!allocateBuffer(buffer, stride * 3 * 4, true) || !allocateBuffer(row, uint64_t{w} * 4, false)) return false;
    int32_t* base = reinterpret_cast<int32_t*>(buffer.data) + 1;
    int32_t* here = base;                // errors carried to the row being decided
    int32_t* next = base + stride;      // ... to the row below it
    int32_t* after = base + 2 * stride;  // ... to the row below that one
    uint8_t* out = plane.bits.data;
    for (uint32_t y = 0; y < plane.height; ++y, out += w) {
        int32_t* v = reinterpret_cast<int32_t*>(row.data);
        readBrightnessRow(rows, v);
        next[-1] = next[w] = 0;  // only ever added to: keep them from growing without end
        int32_t previous = 0;  // the share of (x - 1, y)
        int32_t earlier = 0;   // the share of (x - 2, y)
        for (uint32_t x = 0; x < w; ++x) {
            const int32_t u = v[x] + here[x] + earlier + previous;
            const bool light = u > threshold;
            const int32_t share = (light ? u - kFullScale : u) / 8;
            next[int64_t{x} - 1] += share;
            next[x] += share;
            next[x + 1] += share;
            after[x] = share;  // the first share for (x, y + 2)
            earlier = previous;
            previous = share;
            out[x] = static_cast<uint8_t>(light != invert);
        }
        // The row just decided is used up; it becomes the one two rows down.
        std::swap(here, next);
        std::swap(next, after);
    }
    return true;
}
