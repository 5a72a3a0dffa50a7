/*
 * Turns rows of 16- or 32-bit pixels with freely placed channel masks into R G B A bytes. Each
 * mask is first reduced to shift amounts, which are then applied to every pixel value. Rows are
 * read one after another and take one of three paths: a lookup table for 16 bits, direct
 * extraction for 32 bits, or a slower 16-bit loop when the table could not be allocated.
 */
#include "bmp/bit_fields.h"

#include <cstring>

#include "bmp/byte_buffer.h"

// The red mask of a 5-6-5 pixel, 0xF800, gives bits 5, shift 11, down 0, up 3 and fill 7.
ChannelMask makeChannelMask(uint32_t mask) {
    ChannelMask c;
    c.mask = mask;
    for (uint32_t m = mask; m != 0; m &= m - 1) ++c.bits;
    // A zero mask has no lowest set bit, so without this test the search would never end.
    if (mask != 0)
        while (((mask >> c.shift) & 1u) == 0) ++c.shift;
    c.down = c.bits > 8 ? c.bits - 8 : 0;
    c.up = c.bits < 8 ? 8 - c.bits : 0;
    c.fill = (1u << c.up) - 1;
    return c;
}

namespace {

// Every channel with the same shifts for the whole row: no branch and no
// lookup per pixel, so the compiler can process several pixels at once.
void decodeRow32(const uint8_t* row, uint32_t width, const ChannelMask (&c)[4], uint8_t* out) {
    const ChannelMask r = c[0], g = c[1], b = c[2], a = c[3];
    for (uint32_t x = 0; x < width; ++x, row += 4, out += 4) {
        const uint32_t v = row[0] | uint32_t{row[1]} << 8 | uint32_t{row[2]} << 16 | uint32_t{row[3]} << 24;
        out[0] = extractChannel(v, r);
        out[1] = extractChannel(v, g);
        out[2] = extractChannel(v, b);
        out[3] = extractChannel(v, a);
    }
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
    // A failed allocation costs only speed: table.data stays null and the last loop below does the
    // work.
    if (bytesPerPixel == 2 && allocateBuffer(table, 65536 * 4, false)) {
        for (uint32_t v = 0; v < 65536; ++v)
            for (int k = 0; k < 4; ++k) table.data[v * 4 + k] = extractChannel(v, c[k]);
    }

    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = readRow(in, rowBuffer, static_cast<size_t>(stride));
        // y is 64-bit, which keeps this offset from wrapping at 32 bits in large pictures.
        uint8_t* out = pixels + y * width * 4;
        if (table.data) {
            for (uint32_t x = 0; x < width; ++x, row += 2, out += 4)
                std::memcpy(out, &table.data[(row[0] | unsigned{row[1]} << 8) * 4u], 4);
            continue;
        }
        if (bytesPerPixel == 4) {
            decodeRow32(row, width, c, out);
            continue;
        }
        for (uint32_t x = 0; x < width; ++x, row += 2, out += 4) {  // 16-bit, had no table
            const uint32_t v = row[0] | uint32_t{row[1]} << 8;
            for (int k = 0; k < 4; ++k) out[k] = extractChannel(v, c[k]);
        }
    }
}
