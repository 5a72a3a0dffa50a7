// Colour e-paper indices as the panels take them: two pixels a byte, the
// left one in the high nibble, each row ceil(W / 2) bytes; a row of odd
// width ends with index 1 (white, blank paper) in its last low nibble. The
// c header draws each row as one index digit a pixel.
#pragma once

#include <cstdint>
#include <string>

#include "prepare/bit_plane.h"
#include "prepare/prepare_options.h"

// Bytes of one packed row of `width` pixels.
inline uint64_t indexRowBytes(uint32_t width) { return (uint64_t{width} + 1) / 2; }

// Packs `count` indices of one row, indexRowBytes(count) bytes.
void packIndexRow(const uint8_t* indices, uint64_t count, uint8_t* out);

// Packs the whole plane, indexRowBytes() a row.
void packIndices(const BitPlane& plane, uint8_t* out);

// What the c header's first line says of the bytes after the picture's size:
// the palette with its index values, and the packing.
std::string indexContentWords(IndexedPalette palette);

// Bytes of the c line of a `width`-pixel row, line feed included, and the
// line itself (four spaces, the bytes, "// " and the row's indices); returns
// the end of the line.
uint64_t indexRowLineLength(uint64_t width);
uint8_t* putIndexRowLine(const uint8_t* indices, uint64_t width, uint8_t* out);
