#include "load/bmp/rle8.h"

#include <cstring>

namespace {

// Where the pixels of the stream go: the stream counts pixel indices from
// the first stored row on, which is the last row printed.
struct Target {
    uint8_t* pixels;
    uint64_t width;
    uint64_t height;
    uint64_t count;  // width * height

    // Stores `n` pixels from stream index `at` on, each the colour `colourOf(i)`,
    // a row at a time; pixels past the picture's end are dropped.
    template <typename ColourOf>
    void store(uint64_t at, uint64_t n, ColourOf colourOf) const {
        uint64_t i = 0;
        while (i < n && at + i < count) {
            const uint64_t index = at + i;
            const uint64_t row = index / width;
            const uint64_t column = index % width;
            uint64_t take = width - column;
            if (take > n - i) take = n - i;
            uint8_t* out = pixels + ((height - 1 - row) * width + column) * 4;
            for (uint64_t k = 0; k < take; ++k, out += 4) std::memcpy(out, colourOf(i + k), 4);
            i += take;
        }
    }
};

}  // namespace

bool decodeRle8(InputStream& in, uint32_t width, uint32_t height, const Palette& palette, uint8_t* pixels) {
    const Target target{pixels, width, height, uint64_t{width} * height};
    // x may run past the row end (runs continue into the next row); y only
    // grows, so once the row start passes the buffer nothing more can be
    // stored and decoding may stop.
    uint64_t x = 0;
    uint64_t y = 0;
    while (y < height) {
        int count = readByte(in);
        int value = readByte(in);
        // The end of the file, or a record cut off by it: a loss only when
        // pixels are left that the stream never reached.
        if (value < 0) return y * width + x >= target.count;
        uint64_t at = y * width + x;
        if (count > 0) {
            const uint8_t* rgba = palette.rgba[value];
            target.store(at, static_cast<uint64_t>(count), [rgba](uint64_t) { return rgba; });
            x += static_cast<uint64_t>(count);
            continue;
        }
        switch (value) {
            case 0:  // end of line
                ++y;
                x = 0;
                break;
            case 1:  // end of bitmap
                return true;
            case 2: {  // delta
                int dx = readByte(in);
                int dy = readByte(in);
                if (dy < 0) return y * width + x >= target.count;
                x += static_cast<uint64_t>(dx);
                y += static_cast<uint64_t>(dy);
                break;
            }
            default: {  // absolute run of `value` indices, padded to an even length
                uint8_t scratch[255];
                size_t got = 0;
                const uint8_t* indices = readSpan(in, scratch, static_cast<size_t>(value), got);
                target.store(at, got, [&](uint64_t i) { return palette.rgba[indices[i]]; });
                if (got < static_cast<size_t>(value)) return at + got >= target.count;  // cut off by the end of the file
                x += static_cast<uint64_t>(value);
                if (value & 1) readByte(in);
                break;
            }
        }
    }
    return true;
}
