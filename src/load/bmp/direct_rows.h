// Uncompressed 16-, 24- and 32-bit rows: each pixel holds its own colour.
#pragma once

#include <cstdint>

// Decodes `width` pixels from `row` into `out` (4 bytes per pixel, R G B A).
// 16 bits: 5-5-5 with the top bit ignored, A = 255. 24 bits: B G R, A = 255.
// 32 bits: B G R A. Other bit counts write nothing.
void decodeDirectRow(const uint8_t* row, uint32_t width, uint32_t bitCount, uint8_t* out);
