/*
 * Packs each row of a bit plane into hexadecimal digits, full groups of four first and then the
 * shorter remainder. Every row starts a new group, so digits do not span rows.
 */
#include "mono/hex_rows.h"

#include <cstddef>

namespace {

const char kDigits[] = "0123456789ABCDEF";

}  // namespace

bool renderHexRows(const BitPlane& plane, bool prefix, ResultText& text) {
    const uint64_t w = plane.width;
    const uint64_t rows = w == 0 ? 0 : plane.height;
    // Rounded up: width 10 needs 3 digits, two whole groups and one for the remaining 2 pixels.
    const uint64_t digits = (w + 3) / 4;
    const uint64_t line = (prefix ? 2 : 0) + digits + 1;
    if (!allocateRows(text, rows, line)) return false;
    if (rows == 0) return true;

    const size_t whole = static_cast<size_t>(w / 4);
    const unsigned rest = static_cast<unsigned>(w % 4);
    const uint8_t* bits = plane.bits.data;
    uint8_t* out = text.bytes.data;
    for (uint64_t k = 0; k < rows; ++k) {
        if (prefix) {
            *out++ = '0';
            *out++ = 'x';
        }
        for (size_t j = 0; j < whole; ++j, bits += 4)
            *out++ = static_cast<uint8_t>(kDigits[bits[0] << 3 | bits[1] << 2 | bits[2] << 1 | bits[3]]);
        if (rest != 0) {
            unsigned nibble = 0;
            // Filled from the top bit down: two remaining pixels 1, 1 give 8 + 4 = 12, the digit
            // C.
            for (unsigned i = 0; i < rest; ++i) nibble |= unsigned{bits[i]} << (3 - i);
            bits += rest;
            *out++ = static_cast<uint8_t>(kDigits[nibble]);
        }
        *out++ = '\n';
    }
    terminateRows(text);
    return true;
}
