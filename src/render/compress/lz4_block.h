// One raw LZ4 block (no frame around it), made by liblz4's high-compression
// encoder at its highest level: what LVGL's LZ4_decompress_safe reads.
#pragma once

#include <cstdint>

// The most bytes the block of `size` bytes takes; UINT64_MAX above the
// largest input LZ4 takes (about 2 GiB).
uint64_t lz4Bound(uint64_t size);

// The working memory the encoder needs: its state, with room to align it.
uint64_t lz4WorkBytes();

// Writes the block of `size` bytes from `data` to `out`, which has room for
// lz4Bound() bytes, with the encoder's state in `work` (lz4WorkBytes()
// bytes). Returns the bytes written, or 0 when the encoder fails.
uint64_t lz4Encode(const uint8_t* data, uint64_t size, uint8_t* work, uint8_t* out);
