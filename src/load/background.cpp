#include "load/background.h"

#include <cstring>

void layOverBackground(uint8_t* rgba, uint64_t count, uint8_t background) {
    const uint32_t grey = background;
    // No branches: the compiler turns the division by 255 into a multiplication
    // and runs the loop on several pixels at once.
    for (uint64_t i = 0; i < count; ++i) {
        uint8_t* p = rgba + i * 4;
        const uint32_t a = p[3];
        const uint32_t under = grey * (255 - a) + 127;
        p[0] = static_cast<uint8_t>((p[0] * a + under) / 255);
        p[1] = static_cast<uint8_t>((p[1] * a + under) / 255);
        p[2] = static_cast<uint8_t>((p[2] * a + under) / 255);
        p[3] = 255;
    }
}

void copyOverBackground(const uint8_t* from, uint8_t* to, uint64_t count, uint8_t background) {
    // Whole pixels as words and a select by a mask, no branch: the loop runs
    // on many pixels at once.
    const uint8_t opaqueBytes[4] = {0, 0, 0, 255};
    const uint8_t greyBytes[4] = {background, background, background, 255};
    uint32_t alpha, grey;
    std::memcpy(&alpha, opaqueBytes, 4);
    std::memcpy(&grey, greyBytes, 4);
    for (uint64_t i = 0; i < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, from + i * 4, 4);
        const uint32_t keep = (pixel & alpha) != 0 ? UINT32_MAX : 0;
        pixel = (pixel & keep) | (grey & ~keep);
        std::memcpy(to + i * 4, &pixel, 4);
    }
}
