// 16- and 32-bit pixels whose channels are picked out by bit masks.
#pragma once

#include <cstdint>

#include "load/bmp/bmp_headers.h"
#include "load/input_stream.h"

// How one channel is cut out of a pixel value and widened to 8 bits.
struct ChannelMask {
    uint32_t mask = 0;
    uint32_t shift = 0;  // position of the lowest set bit (0 for an empty mask)
    uint32_t bits = 0;   // number of set bits
    // Derived from `bits`, so that widening needs no branch:
    uint32_t down = 0;  // bits - 8 for channels wider than 8, else 0
    uint32_t up = 0;    // 8 - bits for channels narrower than 8, else 0
    uint32_t fill = 0;  // (1 << up) - 1: the low bits a non-zero value gets set
};

ChannelMask makeChannelMask(uint32_t mask);

// The channel's 8-bit value: its top 8 bits when wider than 8, otherwise
// shifted up with the freed low bits set to 1 for any non-zero value.
// Kept in the low 8 bits of a 32-bit value, for lane-wide arithmetic.
inline uint32_t extractChannel32(uint32_t v, const ChannelMask& c) {
    uint32_t value = (v & c.mask) >> c.shift;
    return (((value >> c.down) << c.up) | (value != 0 ? c.fill : 0)) & 0xFFu;
}

inline uint8_t extractChannel(uint32_t v, const ChannelMask& c) {
    return static_cast<uint8_t>(extractChannel32(v, c));
}

// Bytes of working memory decodeBitFields takes besides the row buffer.
uint64_t bitFieldsWorkBytes(const BitmapInfoHeader& header);

// Reads |biHeight| rows of `stride` bytes from the stream and decodes them
// with the header's four masks into `pixels` in print order (last stored
// row first). A bit count other than 16 or 32 gives
// all-zero pixels.
void decodeBitFields(InputStream& in, const BitmapInfoHeader& header, uint64_t stride,
                     uint8_t* rowBuffer, uint8_t* pixels);
