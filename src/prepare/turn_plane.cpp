#include "prepare/turn_plane.h"

#include <algorithm>
#include <cstddef>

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
// from the bottom when reverseAlong. Copied in square tiles so that both
// planes are walked through a few cache lines at a time.
void transposeInto(const BitPlane& from, const Turning& t, uint8_t* out) {
    constexpr size_t kTile = 64;
    const size_t w = from.width;   // = turned height
    const size_t h = from.height;  // = turned width
    const uint8_t* in = from.bits.data;
    for (size_t ty = 0; ty < w; ty += kTile) {
        const size_t yEnd = std::min(ty + kTile, w);
        for (size_t tx = 0; tx < h; tx += kTile) {
            const size_t xEnd = std::min(tx + kTile, h);
            for (size_t y = ty; y < yEnd; ++y) {
                const size_t column = t.reverseAcross ? w - 1 - y : y;
                uint8_t* row = out + y * h;
                if (t.reverseAlong) {
                    for (size_t x = tx; x < xEnd; ++x) row[x] = in[(h - 1 - x) * w + column];
                } else {
                    for (size_t x = tx; x < xEnd; ++x) row[x] = in[x * w + column];
                }
            }
        }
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
