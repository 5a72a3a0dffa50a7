/*
 * Reduces four-byte pixels to one byte of 0 or 1 each, turning the row order over on the way.
 */
#include "mono/bit_plane.h"

#include <cstddef>

bool buildBitPlane(const BitmapImage& image, bool invert, BitPlane& plane) {
    const uint32_t w = image.width();
    const uint32_t h = image.height();
    plane.width = w;
    plane.height = h;
    const uint64_t count = image.pixelCount;
    if (!allocateBuffer(plane.bits, count, false)) return false;
    if (count == 0) return true;

    const uint8_t light = invert ? 0 : 1;
    const uint8_t* pixels = image.pixels.data;
    uint8_t* out = plane.bits.data;
    for (uint64_t k = 0; k < h; ++k, out += w) {
        // With h = 3, output row 0 reads stored row 2.
        const uint8_t* in = pixels + (h - 1 - k) * w * 4;
        for (size_t x = 0; x < w; ++x, in += 4) {
            unsigned sum = unsigned{in[0]} + in[1] + in[2];
            // Inverting flips the comparison: a sum of 383 gives 1 normally, 0 inverted.
            out[x] = static_cast<uint8_t>((sum > kBrightnessThreshold) == light);
        }
    }
    return true;
}
