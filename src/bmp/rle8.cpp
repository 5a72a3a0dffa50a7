#include "bmp/rle8.h"

#include <cstring>

namespace {

// Stores `n` pixels of one colour at index `at`, clipped to the buffer.
void fillRun(uint8_t* pixels, uint64_t pixelCount, uint64_t at, uint64_t n, const uint8_t* rgba) {
    if (at >= pixelCount) return;
    if (n > pixelCount - at) n = pixelCount - at;
    uint8_t* out = pixels + at * 4;
    for (uint64_t i = 0; i < n; ++i) std::memcpy(out + 4 * i, rgba, 4);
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
            fillRun(pixels, pixelCount, at, static_cast<uint64_t>(count), palette.rgba[value]);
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
                for (int i = 0; i < value; ++i, ++at) {
                    int index = readByte(in);
                    if (index < 0) return;
                    if (at < pixelCount) std::memcpy(pixels + at * 4, palette.rgba[index], 4);
                }
                x += static_cast<uint64_t>(value);
                if (value & 1) readByte(in);
                break;
            }
        }
    }
}
