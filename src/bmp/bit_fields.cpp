#include "bmp/bit_fields.h"

#include <cstring>

#include "bmp/byte_buffer.h"

ChannelMask makeChannelMask(uint32_t mask) {
    ChannelMask c;
    c.mask = mask;
    for (uint32_t m = mask; m != 0; m &= m - 1) ++c.bits;
    if (mask != 0)
        while (((mask >> c.shift) & 1u) == 0) ++c.shift;
    return c;
}

namespace {

// For a mask that is one run of ones (or empty), a channel is one shift and
// one lookup: the shift keeps at most the channel's top 8 bits and the table
// widens narrower channels.
struct ChannelTable {
    uint32_t mask = 0;
    uint32_t shift = 0;
    uint8_t expand[256] = {};
};

bool isContiguous(const ChannelMask& c) {
    uint32_t run = c.mask >> c.shift;
    return (run & (run + 1)) == 0;
}

ChannelTable makeChannelTable(const ChannelMask& c) {
    ChannelTable t;
    t.mask = c.mask;
    t.shift = c.shift + (c.bits > 8 ? c.bits - 8 : 0);
    for (uint32_t i = 0; i < 256; ++i) t.expand[i] = extractChannel(i << t.shift, c);
    return t;
}

}  // namespace

void decodeBitFields(InputStream& in, const BitmapInfoHeader& header, uint64_t stride,
                     uint8_t* rowBuffer, uint8_t* pixels) {
    const uint32_t bytesPerPixel = header.biBitCount / 8u;
    if (header.biBitCount != 16 && header.biBitCount != 32) return;
    const ChannelMask c[4] = {makeChannelMask(header.bV4RedMask), makeChannelMask(header.bV4GreenMask),
                              makeChannelMask(header.bV4BlueMask), makeChannelMask(header.bV4AlphaMask)};
    const uint32_t width = BitmapImage::magnitude(header.biWidth);
    const uint32_t height = BitmapImage::magnitude(header.biHeight);

    // A 16-bit value has only 65536 possible pixels: one table lookup each.
    ByteBuffer table;
    if (bytesPerPixel == 2 && allocateBuffer(table, 65536 * 4, false)) {
        for (uint32_t v = 0; v < 65536; ++v)
            for (int k = 0; k < 4; ++k) table.data[v * 4 + k] = extractChannel(v, c[k]);
    }
    const bool fast32 = bytesPerPixel == 4 && isContiguous(c[0]) && isContiguous(c[1]) && isContiguous(c[2]) &&
                        isContiguous(c[3]);
    ChannelTable t[4];
    if (fast32)
        for (int k = 0; k < 4; ++k) t[k] = makeChannelTable(c[k]);

    for (uint64_t y = 0; y < height; ++y) {
        size_t got = readBytes(in, rowBuffer, static_cast<size_t>(stride));
        std::memset(rowBuffer + got, 0, static_cast<size_t>(stride) - got);
        uint8_t* out = pixels + y * width * 4;
        const uint8_t* row = rowBuffer;
        if (table.data) {
            for (uint32_t x = 0; x < width; ++x, row += 2, out += 4)
                std::memcpy(out, &table.data[(row[0] | unsigned{row[1]} << 8) * 4u], 4);
            continue;
        }
        if (fast32) {
            for (uint32_t x = 0; x < width; ++x, row += 4, out += 4) {
                uint32_t v = row[0] | uint32_t{row[1]} << 8 | uint32_t{row[2]} << 16 | uint32_t{row[3]} << 24;
                const uint32_t rgba = uint32_t{t[0].expand[(v & t[0].mask) >> t[0].shift]} |
                                      uint32_t{t[1].expand[(v & t[1].mask) >> t[1].shift]} << 8 |
                                      uint32_t{t[2].expand[(v & t[2].mask) >> t[2].shift]} << 16 |
                                      uint32_t{t[3].expand[(v & t[3].mask) >> t[3].shift]} << 24;
                out[0] = uint8_t(rgba);  // merged into one store by the compiler
                out[1] = uint8_t(rgba >> 8);
                out[2] = uint8_t(rgba >> 16);
                out[3] = uint8_t(rgba >> 24);
            }
            continue;
        }
        for (uint32_t x = 0; x < width; ++x, row += bytesPerPixel, out += 4) {
            uint32_t v = row[0] | uint32_t{row[1]} << 8;
            if (bytesPerPixel == 4) v |= uint32_t{row[2]} << 16 | uint32_t{row[3]} << 24;
            for (int k = 0; k < 4; ++k) out[k] = extractChannel(v, c[k]);
        }
    }
}
