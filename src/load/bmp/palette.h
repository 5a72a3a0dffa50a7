// A colour table already converted to pixel order (R G B A). It always has
// room for 256 entries; entries the file does not supply stay zero, so any
// 8-bit index is safe to look up.
#pragma once

#include <cstdint>

struct Palette {
    uint8_t rgba[256][4] = {};
};

// Entries the palette can hold for a bit count: 2, 16, 256, or none.
inline uint32_t paletteCapacity(uint32_t bitCount) {
    switch (bitCount) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}
