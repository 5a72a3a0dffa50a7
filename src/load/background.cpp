#include "load/background.h"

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
