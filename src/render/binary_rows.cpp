/*
 * Writes a plane as rows of binary digits, straight into a buffer the caller has sized.
 * binaryRowsSize and both writers share digitsPerPixel and treat a plane of zero width as having
 * no rows; a change to the row format must be made in all three.
 */
#include "render/binary_rows.h"

#include <cstddef>

#include "render/level_packing.h"
#include "render/renderers.h"

namespace {

uint32_t digitsPerPixel(const RenderOptions& options) { return options.levels != 0 ? bitsPerLevel(options.levels) : 1; }

// The binary digits of each level, most significant first: 4 bits of
// '0' / '1' in one slot per level.
void writeLevelRows(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    const uint64_t w = plane.width;
    const uint64_t rows = w == 0 ? 0 : plane.height;
    const uint32_t b = digitsPerPixel(options);
    const uint8_t* levels = plane.bits.data;
    for (uint64_t k = 0; k < rows; ++k, levels += w) {
        // The newline goes before each row but the first, so the text ends without one.
        if (k > 0) *out++ = '\n';
        if (options.prefix) {
            *out++ = '0';
            *out++ = 'b';
        }
        // With 4 levels b is 2, and level 2 gives bit 1 and then bit 0: "10".
        for (uint64_t x = 0; x < w; ++x, out += b)
            for (uint32_t i = 0; i < b; ++i) out[i] = static_cast<uint8_t>('0' + ((levels[x] >> (b - 1 - i)) & 1));
    }
}

}  // namespace

uint64_t binaryRowsSize(const PlaneSize& plane, const RenderOptions& options) {
    const uint64_t digits = uint64_t{plane.width} * digitsPerPixel(options);
    // The length per row counts its newline: 8 one-bit pixels with the prefix take 2 + 8 + 1 = 11.
    return rowTextSize(plane.width == 0 ? 0 : plane.height, (options.prefix ? 2 : 0) + digits + 1);
}

void writeBinaryRows(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    if (options.levels != 0) {
        writeLevelRows(plane, options, out);
        return;
    }
    const uint64_t w = plane.width;
    const uint64_t rows = w == 0 ? 0 : plane.height;
    const uint8_t* bits = plane.bits.data;
    for (uint64_t k = 0; k < rows; ++k, bits += w) {
        if (k > 0) *out++ = '\n';
        if (options.prefix) {
            *out++ = '0';
            *out++ = 'b';
        }
        // Relies on plane bytes being 0 or 1; any other value would give a character that is no
        // binary digit.
        for (size_t x = 0; x < w; ++x) out[x] = static_cast<uint8_t>('0' + bits[x]);
        out += w;
    }
}

bool renderBinaryRows(const BitPlane& plane, bool prefix, ResultText& text) {
    // Only the prefix is set here; the other options keep their defaults.
    RenderOptions options;
    options.prefix = prefix;
    return renderText(rendererFor(OutputFormat::bin), plane, options, text);
}
