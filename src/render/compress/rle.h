// LVGL's run-length code. The data is cut into blocks of `blockBytes` bytes,
// the last one padded with 0 bytes; the stream is packets of a control byte c:
// c >= 0x80 is followed by c - 0x80 blocks copied as they are (1 to 127),
// 1 <= c <= 0x7F by one block that is repeated c times.
//
// The encoder writes the shortest stream that LVGL's decoder turns back into
// the data: every way of cutting the blocks into packets is weighed at once
// (a shortest path over the block boundaries), in time linear in the data.
// LVGL's decoder leaves a padded last block unwritten when a repeat carries
// it, so that block always goes in a copied packet. Among streams of the same
// length the choice is fixed: for the packet that ends at each boundary a
// repeat before a copy, and the longer packet of each kind first (so the last
// packets are the long ones); the bytes are the same on every machine.
#pragma once

#include <cstdint>

// The most bytes the stream of `size` bytes takes (every block copied).
uint64_t rleBound(uint64_t size, uint32_t blockBytes);

// The working memory the encoder needs: one byte a block.
uint64_t rleWorkBytes(uint64_t size, uint32_t blockBytes);

// Writes the stream of `size` bytes from `data` (blockBytes 1 to 8) to `out`,
// which has room for rleBound() bytes, using `work` (rleWorkBytes() bytes).
// Returns the bytes written.
uint64_t rleEncode(const uint8_t* data, uint64_t size, uint32_t blockBytes, uint8_t* work, uint8_t* out);
