/*
 * Expands one stored row of uncompressed pixels to four bytes each, choosing the layout once per
 * row so that the loops hold no test per pixel.
 */
#include "load/bmp/direct_rows.h"

#include <cstddef>

void decodeDirectRow(const uint8_t* row, uint32_t width, uint32_t bitCount, uint8_t* out) {
    switch (bitCount) {
        case 16:
            for (size_t x = 0; x < width; ++x, row += 2, out += 4) {
                // The bytes are joined low byte first. 0x7C00 gives 31 for the first field, stored
                // as 31 << 3 = 248, the highest value a 5-bit field reaches.
                unsigned v = row[0] | unsigned{row[1]} << 8;
                out[0] = static_cast<uint8_t>(((v >> 10) & 31) << 3);
                out[1] = static_cast<uint8_t>(((v >> 5) & 31) << 3);
                out[2] = static_cast<uint8_t>((v & 31) << 3);
                out[3] = 255;
            }
            break;
        case 24:
            for (size_t x = 0; x < width; ++x, row += 3, out += 4) {
                out[0] = row[2];
                out[1] = row[1];
                out[2] = row[0];
                out[3] = 255;
            }
            break;
        case 32:
            for (size_t x = 0; x < width; ++x, row += 4, out += 4) {
                out[0] = row[2];
                out[1] = row[1];
                out[2] = row[0];
                out[3] = row[3];
            }
            break;
        default:
            break;
    }
}
