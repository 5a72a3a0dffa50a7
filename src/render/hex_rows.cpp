#include "render/hex_rows.h"

#include <cstddef>

#include "render/renderers.h"

namespace {

const char kDigits[] = "0123456789ABCDEF";

// The nibble of four plane bytes (each 0 or 1), first byte in the top bit.
// One multiplication moves the four bits side by side into bits 24 to 27:
// they come from bit positions 0, 8, 16 and 24 and no other partial product
// lands there.
inline unsigned nibbleOf(const uint8_t* b) {
    uint32_t v = b[0] | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return (v * 0x08040201u) >> 24 & 15u;
}

}  // namespace

uint64_t hexRowsSize(const PlaneSize& plane, const RenderOptions& options) {
    const uint64_t digits = options.levels != 0 ? plane.width : (uint64_t{plane.width} + 3) / 4;
    return rowTextSize(plane.width == 0 ? 0 : plane.height, (options.prefix ? 2 : 0) + digits + 1);
}

void writeHexRows(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    const uint64_t w = plane.width;
    const uint64_t rows = w == 0 ? 0 : plane.height;
    if (options.levels != 0) {  // one digit a pixel, its level
        const uint8_t* levels = plane.bits.data;
        for (uint64_t k = 0; k < rows; ++k, levels += w) {
            if (k > 0) *out++ = '\n';
            if (options.prefix) {
                *out++ = '0';
                *out++ = 'x';
            }
            for (uint64_t x = 0; x < w; ++x) out[x] = static_cast<uint8_t>(kDigits[levels[x] & 15]);
            out += w;
        }
        return;
    }
    const size_t whole = static_cast<size_t>(w / 4);
    const unsigned rest = static_cast<unsigned>(w % 4);
    const uint8_t* bits = plane.bits.data;
    for (uint64_t k = 0; k < rows; ++k) {
        if (k > 0) *out++ = '\n';
        if (options.prefix) {
            *out++ = '0';
            *out++ = 'x';
        }
        for (size_t j = 0; j < whole; ++j, bits += 4)
            *out++ = static_cast<uint8_t>(kDigits[nibbleOf(bits)]);
        if (rest != 0) {
            unsigned nibble = 0;
            for (unsigned i = 0; i < rest; ++i) nibble |= unsigned{bits[i]} << (3 - i);
            bits += rest;
            *out++ = static_cast<uint8_t>(kDigits[nibble]);
        }
    }
}

bool renderHexRows(const BitPlane& plane, bool prefix, ResultText& text) {
    RenderOptions options;
    options.prefix = prefix;
    return renderText(rendererFor(OutputFormat::hex), plane, options, text);
}
