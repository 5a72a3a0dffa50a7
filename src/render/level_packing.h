// Packing grey levels into bytes: 2 bits a pixel for 4 levels, 4 for 16,
// each row ceil(W b / 8) bytes, pixels left to right; `rows` puts the
// leftmost pixel in the high bits of its byte, `rows-lsb` in the low bits.
// Padding bits are 0.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

// Bits a pixel takes with `levels` levels (4 or 16).
inline uint32_t bitsPerLevel(uint32_t levels) { return levels == 4 ? 2 : 4; }

// Bytes of one packed row of `width` pixels; always fits 64 bits.
inline uint64_t levelRowBytes(uint32_t width, uint32_t levels) {
    return (uint64_t{width} * bitsPerLevel(levels) + 7) / 8;
}

// Packs `count` levels of one row (a row layout: rows or rows-lsb). For a
// long row packed piece by piece, every piece but the last must fill whole
// bytes.
void packLevelRow(const uint8_t* levels, uint64_t count, uint32_t levelCount, ByteLayout layout, uint8_t* out);

// Packs the whole plane, levelRowBytes() a row.
void packLevels(const BitPlane& plane, uint32_t levelCount, ByteLayout layout, uint8_t* out);
