#include "render/binary_rows.h"

#include <cstddef>

#include "render/renderers.h"

uint64_t binaryRowsSize(const PlaneSize& plane, const RenderOptions& options) {
    return rowTextSize(plane.width == 0 ? 0 : plane.height, (options.prefix ? 2 : 0) + uint64_t{plane.width} + 1);
}

void writeBinaryRows(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    const uint64_t w = plane.width;
    const uint64_t rows = w == 0 ? 0 : plane.height;
    const uint8_t* bits = plane.bits.data;
    for (uint64_t k = 0; k < rows; ++k, bits += w) {
        if (k > 0) *out++ = '\n';
        if (options.prefix) {
            *out++ = '0';
            *out++ = 'b';
        }
        for (size_t x = 0; x < w; ++x) out[x] = static_cast<uint8_t>('0' + bits[x]);
        out += w;
    }
}

bool renderBinaryRows(const BitPlane& plane, bool prefix, ResultText& text) {
    RenderOptions options;
    options.prefix = prefix;
    return renderText(rendererFor(OutputFormat::bin), plane, options, text);
}
