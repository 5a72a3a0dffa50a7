// One picture row as a line of C source, as the c and lvgl files show it:
// four spaces, the row's bytes as upper-case literals ("0xHH, " each), then
// "// " and a drawing of the row's bits ('#' for a 1 bit, '.' for a 0 bit)
// and a line feed. A row of grey levels is drawn as one upper-case
// hexadecimal digit a pixel, its level.
#pragma once

#include <cstdint>

#include "render/byte_layout.h"

// Bytes of the line of a `width`-pixel row, line feed included.
uint64_t rowLineLength(uint64_t width);

// Writes the line of the row `bits` (plane bytes, 0 or 1) packed in the row
// layout `layout` with `sense`; returns the end of the line.
uint8_t* putRowLine(const uint8_t* bits, uint64_t width, ByteLayout layout, BitSense sense, uint8_t* out);

// The same for a row of `width` grey levels (levelCount 4 or 16) packed in
// the row layout `layout` (rows or rows-lsb).
uint64_t levelRowLineLength(uint64_t width, uint32_t levelCount);
uint8_t* putLevelRowLine(const uint8_t* levels, uint64_t width, uint32_t levelCount, ByteLayout layout, uint8_t* out);

// The drawing of a row alone: '#' for a 1 bit, '.' for a 0 bit (each bit
// flipped first when `flip` is 1); returns its end.
uint8_t* drawRow(const uint8_t* bits, uint64_t width, uint8_t flip, uint8_t* out);
