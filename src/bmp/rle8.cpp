#include "bmp/rle8.h"

#include <cstring>

namespace {

// How many of `n` pixels from index `at` on fit in the buffer.
uint64_t clip(uint64_t pixelCount, uint64_t at, uint64_t n) {
    if (at >= pixelCount) return 0;
    return n < pixelCount - at ? n : pixelCount - at;
}

}  // namespace

void decodeRle8(InputStream& in, uint32_t width, const Palette& palette, uint8_t* pixels,
                uint64_t pixelCount) {
    // x may run past the row end (runs continue into the next row); y only
    // grows, so once the row start passes the buffer nothing more can be
    // stored and decoding may stop.
    uint64_t x = 0;
    uint64_t y = 0;
    const uint64_t rows = width == 0 ? 0 : pixelCount / width;
    while (y < rows) {
        int count = readByte(in);
        int value = readByte(in);
        if (value < 0) return;  // end of file, or a record cut off by it
        uint64_t at = y * width + x;
        if (count > 0) {
            const uint8_t* rgba = palette.rgba[value];
            for (uint64_t i = 0, n = clip(pixelCount, at, uint64_t(count)); i < n; ++i)
                std::memcpy(pixels + (at + i) * 4, rgba, 4);
            x += static_cast<uint64_t>(count);
            continue;
        }
        switch (value) {
            case 0:  // end of line
                ++y;
                x = 0;
                break;
            case 1:  // end of bitmap
                return;
            case 2: {  // delta
                int dx = readByte(in);
                int dy = readByte(in);
                if (dy < 0) return;
                x += static_cast<uint64_t>(dx);
                y += static_cast<uint64_t>(dy);
                break;
            }
            default: {  // absolute run of `value` indices, padded to an even length
                uint8_t scratch[255];
                size_t got = 0;
                const uint8_t* indices = readSpan(in, scratch, static_cast<size_t>(value), got);
                for (uint64_t i = 0, n = clip(pixelCount, at, got); i < n; ++i)
                    std::memcpy(pixels + (at + i) * 4, palette.rgba[indices[i]], 4);
                if (got < static_cast<size_t>(value)) return;  // cut off by the end of the file
                x += static_cast<uint64_t>(value);
                if (value & 1) readByte(in);
                break;
            }
        }
    }
}
