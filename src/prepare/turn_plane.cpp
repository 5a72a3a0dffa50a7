#include "prepare/turn_plane.h"

#include <algorithm>
#include <cstddef>

#include "platform/lanes.h"

namespace {

// Rows swapped top to bottom and/or each row reversed, without a copy.
void turnInPlace(BitPlane& plane, bool reverseAlong, bool reverseAcross) {
    const size_t w = plane.width;
    const size_t h = plane.height;
    uint8_t* bits = plane.bits.data;
    if (!reverseAcross) {
        for (size_t y = 0; y < h; ++y) std::reverse(bits + y * w, bits + (y + 1) * w);
        return;
    }
    for (size_t top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = bits + top * w;
        uint8_t* b = bits + bottom * w;
        if (reverseAlong) {
            for (size_t x = 0; x < w; ++x) std::swap(a[x], b[w - 1 - x]);
        } else {
            std::swap_ranges(a, a + w, b);
        }
    }
    if (reverseAlong && h % 2 == 1) std::reverse(bits + h / 2 * w, bits + (h / 2 + 1) * w);
}

// Turned row y' is picture column (reverseAcross ? W - 1 - y' : y'), read
// from the bottom when reverseAlong. Blocks of 16 x 16 pixels are turned
// over in vector registers, 4 x 4 blocks at a time so that every cache line
// read or written is used whole.
void transposeInto(const BitPlane& from, const Turning& t, uint8_t* out) {
    constexpr size_t kBlock = 16, kTile = 64;
    const size_t w = from.width;   // = turned height
    const size_t h = from.height;  // = turned width
    const uint8_t* in = from.bits.data;
    auto turnedRow = [&](size_t column) { return out + (t.reverseAcross ? w - 1 - column : column) * h; };
    auto turnedColumn = [&](size_t row) { return t.reverseAlong ? h - 1 - row : row; };
    const size_t fullRows = h / kBlock * kBlock, fullColumns = w / kBlock * kBlock;
    for (size_t ty = 0; ty < fullRows; ty += kTile)
        for (size_t tx = 0; tx < fullColumns; tx += kTile)
            for (size_t y = ty; y < std::min(ty + kTile, fullRows); y += kBlock)
                for (size_t x = tx; x < std::min(tx + kTile, fullColumns); x += kBlock) {
                    // Picture rows in the order they appear along the turned rows.
                    const uint8_t* rows[kBlock];
                    uint8_t* turned[kBlock];
                    for (size_t k = 0; k < kBlock; ++k) {
                        rows[k] = in + (t.reverseAlong ? y + kBlock - 1 - k : y + k) * w + x;
                        turned[k] = turnedRow(x + k) + (t.reverseAlong ? h - kBlock - y : y);
                    }
                    transposeBytes(rows, turned);
                }
    // The pixels beyond the last whole block, one by one.
    for (size_t y = 0; y < h; ++y) {
        const size_t from = y < fullRows ? fullColumns : 0;
        for (size_t x = from; x < w; ++x) turnedRow(x)[turnedColumn(y)] = in[y * w + x];
    }
}

}  // namespace

bool turnPlane(BitPlane& plane, const Turning& turning) {
    if (turnsNothing(turning) || plane.bits.size == 0) {
        plane.width = turning.width;
        plane.height = turning.height;
        return true;
    }
    if (!turning.transpose) {
        turnInPlace(plane, turning.reverseAlong, turning.reverseAcross);
        return true;
    }
    ByteBuffer turned;
    if (!allocateBuffer(turned, plane.bits.size, false)) return false;
    transposeInto(plane, turning, turned.data);
    plane.bits = static_cast<ByteBuffer&&>(turned);
    plane.width = turning.width;
    plane.height = turning.height;
    return true;
}
