#include "load/bmp/bit_fields.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/byte_buffer.h"

// 32-bit pixels are loaded and stored as whole host words below.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the bit-field decoder assumes a little-endian host"
#endif

ChannelMask makeChannelMask(uint32_t mask) {
    ChannelMask c;
    c.mask = mask;
    for (uint32_t m = mask; m != 0; m &= m - 1) ++c.bits;
    if (mask != 0)
        while (((mask >> c.shift) & 1u) == 0) ++c.shift;
    c.down = c.bits > 8 ? c.bits - 8 : 0;
    c.up = c.bits < 8 ? 8 - c.bits : 0;
    c.fill = (1u << c.up) - 1;
    return c;
}

namespace {

// A channel at least 8 bits wide (or empty) needs no widening: its byte is
// the masked value shifted down to its top 8 bits.
template <bool Narrow>
inline uint32_t channel32(uint32_t v, const ChannelMask& c) {
    if (Narrow) return extractChannel32(v, c);
    return ((v & c.mask) >> (c.shift + c.down)) & 0xFFu;
}

// Every channel with the same shifts for the whole row, and one 32-bit value
// in and one out per pixel: no branch, no lookup and no byte shuffling, so
// the compiler processes several pixels at once. Bit k of `Narrow` says that
// channel k is narrower than 8 bits.
template <unsigned Narrow>
void decodeRow32(const uint8_t* row, uint32_t width, const ChannelMask (&c)[4], uint8_t* out) {
    const ChannelMask r = c[0], g = c[1], b = c[2], a = c[3];
    for (size_t x = 0; x < width; ++x) {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        const uint32_t rgba = channel32<(Narrow & 1) != 0>(v, r) | channel32<(Narrow & 2) != 0>(v, g) << 8 |
                              channel32<(Narrow & 4) != 0>(v, b) << 16 | channel32<(Narrow & 8) != 0>(v, a) << 24;
        std::memcpy(out + 4 * x, &rgba, 4);
    }
}

using RowDecoder = void (*)(const uint8_t*, uint32_t, const ChannelMask (&)[4], uint8_t*);

template <size_t... N>
constexpr std::array<RowDecoder, sizeof...(N)> rowDecoders(std::index_sequence<N...>) {
    return {&decodeRow32<N>...};
}

RowDecoder rowDecoderFor(const ChannelMask (&c)[4]) {
    static constexpr auto decoders = rowDecoders(std::make_index_sequence<16>());
    unsigned narrow = 0;
    for (unsigned k = 0; k < 4; ++k)
        if (c[k].bits > 0 && c[k].bits < 8) narrow |= 1u << k;
    return decoders[narrow];
}

}  // namespace

void decodeBitFields(InputStream& in, const BitmapInfoHeader& header, uint64_t stride,
                     uint8_t* rowBuffer, uint8_t* pixels) {
    const uint32_t bytesPerPixel = header.biBitCount / 8u;
    if (header.biBitCount != 16 && header.biBitCount != 32) return;
    const ChannelMask c[4] = {makeChannelMask(header.bV4RedMask), makeChannelMask(header.bV4GreenMask),
                              makeChannelMask(header.bV4BlueMask), makeChannelMask(header.bV4AlphaMask)};
    const uint32_t width = magnitude(header.biWidth);
    const uint32_t height = magnitude(header.biHeight);

    // A 16-bit value has only 65536 possible pixels: one table lookup each.
    ByteBuffer table;
    if (bytesPerPixel == 2 && allocateWorkBuffer(table, bitFieldsWorkBytes(header), false)) {
        for (uint32_t v = 0; v < 65536; ++v)
            for (int k = 0; k < 4; ++k) table.data[v * 4 + k] = extractChannel(v, c[k]);
    }

    const RowDecoder decodeRow = rowDecoderFor(c);
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = readRow(in, rowBuffer, static_cast<size_t>(stride));
        uint8_t* out = pixels + (height - 1 - y) * width * 4;  // last stored row prints first
        if (table.data) {
            for (uint32_t x = 0; x < width; ++x, row += 2, out += 4)
                std::memcpy(out, &table.data[(row[0] | unsigned{row[1]} << 8) * 4u], 4);
            continue;
        }
        if (bytesPerPixel == 4) {
            decodeRow(row, width, c, out);
            continue;
        }
        for (uint32_t x = 0; x < width; ++x, row += 2, out += 4) {  // 16-bit, had no table
            const uint32_t v = row[0] | uint32_t{row[1]} << 8;
            for (int k = 0; k < 4; ++k) out[k] = extractChannel(v, c[k]);
        }
    }
}

uint64_t bitFieldsWorkBytes(const BitmapInfoHeader& header) { return header.biBitCount == 16 ? 65536 * 4 : 0; }
