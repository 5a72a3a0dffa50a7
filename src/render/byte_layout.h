// Packing the bit plane into the bytes a display library draws as they are,
// in one of the four byte layouts, eight pixels to a byte.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

// What a set bit stands for in the packed bytes. The plane holds 1 for a
// light pixel (already flipped by --invert); `dark` bytes hold the opposite.
// Padding bits are 0 either way.
enum class BitSense { light, dark };

// Bytes of a width x height picture in `layout`: ceil(width / 8) per row for
// the row layouts, width per page of 8 rows for the page layouts. Always fits
// 64 bits.
uint64_t packedByteCount(uint32_t width, uint32_t height, ByteLayout layout);

// Writes packedByteCount(plane.width, plane.height, layout) bytes to `out`.
void packBytes(const BitPlane& plane, ByteLayout layout, BitSense sense, uint8_t* out);

// Packs `count` pixels of one row, from `bits`, as a row layout (rows or
// rows-lsb) does: (count + 7) / 8 bytes, a short last byte padded with 0 bits.
// For packing a long row piece by piece, every piece but the last must have
// a multiple of 8 pixels.
void packRowPixels(const uint8_t* bits, uint64_t count, ByteLayout layout, BitSense sense, uint8_t* out);

// The layout's name as in --layout:NAME, and the words that tell which bit
// holds which pixel ("bit 7 = leftmost pixel").
const char* layoutName(ByteLayout layout);
const char* layoutBitOrder(ByteLayout layout);

inline bool isRowLayout(ByteLayout layout) { return layout == ByteLayout::rows || layout == ByteLayout::rowsLsb; }
