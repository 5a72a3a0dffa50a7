/*
 * Unpacks the indices of one row and copies the four-byte palette entry of each.
 */
#include "load/bmp/indexed_rows.h"

#include <cstddef>
#include <cstring>

void decodeIndexedRow(const uint8_t* row, uint32_t width, uint32_t bitCount, const Palette& palette, uint8_t* out) {
    switch (bitCount) {
        case 8:
            for (size_t x = 0; x < width; ++x) std::memcpy(out + 4 * x, palette.rgba[row[x]], 4);
            break;
        case 4:
            for (size_t x = 0; x < width; ++x) {
                unsigned byte = row[x >> 1];
                // An even x takes the high half: byte 0x3A gives index 3, then 10.
                unsigned index = (x & 1) ? (byte & 15) : (byte >> 4);
                std::memcpy(out + 4 * x, palette.rgba[index], 4);
            }
            break;
        case 1: {
            size_t whole = width / 8;
            for (size_t i = 0; i < whole; ++i, out += 32) {
                unsigned byte = row[i];
                for (unsigned b = 0; b < 8; ++b)
                    std::memcpy(out + 4 * b, palette.rgba[(byte >> (7 - b)) & 1], 4);
            }
            // With a width of 10, one whole byte is drawn and then the top 2 bits of row[1]. With
            // a width of 8 the rest is 0, so row[1], past the row's end, is not read.
            unsigned rest = width % 8;
            for (unsigned b = 0; b < rest; ++b)
                std::memcpy(out + 4 * b, palette.rgba[(row[whole] >> (7 - b)) & 1], 4);
            break;
        }
        default:
            break;
    }
}
