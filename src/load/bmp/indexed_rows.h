// Uncompressed 1-, 4- and 8-bit rows: each pixel is an index into the palette.
#pragma once

#include <cstdint>

#include "load/bmp/palette.h"

// Decodes exactly `width` pixels of `row` (leftmost pixel in the highest bits
// of each byte) into `out` (4 bytes per pixel, R G B A). Bits past the width
// in the row's last byte are not stored.
void decodeIndexedRow(const uint8_t* row, uint32_t width, uint32_t bitCount, const Palette& palette, uint8_t* out);
