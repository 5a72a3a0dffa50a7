/*
 * Renders a bit plane as rows of the characters 0 and 1, sizing the text before filling it through
 * one moving pointer.
 */
#include "mono/binary_rows.h"

#include <cstddef>

bool renderBinaryRows(const BitPlane& plane, bool prefix, ResultText& text) {
    const uint64_t w = plane.width;
    const uint64_t rows = w == 0 ? 0 : plane.height;
    // Prefix, digits and line feed: width 5 with the prefix takes 2 + 5 + 1 = 8 bytes.
    const uint64_t line = (prefix ? 2 : 0) + w + 1;
    if (!allocateRows(text, rows, line)) return false;
    if (rows == 0) return true;

    const uint8_t* bits = plane.bits.data;
    uint8_t* out = text.bytes.data;
    for (uint64_t k = 0; k < rows; ++k, bits += w) {
        if (prefix) {
            *out++ = '0';
            *out++ = 'b';
        }
        for (size_t x = 0; x < w; ++x) out[x] = static_cast<uint8_t>('0' + bits[x]);
        out += w;
        *out++ = '\n';
    }
    terminateRows(text);
    return true;
}
