#include "prepare/bit_plane.h"

#include <cstddef>

bool buildBitPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane) {
    const uint32_t w = picture.width;
    const uint32_t h = picture.height;
    plane.width = w;
    plane.height = h;
    const uint64_t count = picture.pixelCount();
    if (!allocateBuffer(plane.bits, count, false)) return false;
    if (count == 0) return true;

    const uint8_t light = options.invert ? 0 : 1;
    const unsigned threshold = options.threshold;
    const uint8_t* in = picture.pixels.data;
    uint8_t* out = plane.bits.data;
    for (uint64_t i = 0; i < count; ++i, in += 4) {
        unsigned sum = unsigned{in[0]} + in[1] + in[2];
        out[i] = static_cast<uint8_t>((sum > threshold) == light);
    }
    picture.pixels.release();
    return true;
}
