/*
 * Turns plane pixels, four bytes each with quantised R, G, B and then alpha, into packed display
 * values and a 1-bit mask. Sizing and writing are separate steps: rgbRawSize tells how much room
 * is needed, then writeRgbRaw puts the values there and the mask right behind them. rgbValueOf and
 * putRgbValues state the same layouts twice, once as a number and once as bytes in memory, so a
 * change to a format has to be made in both.
 */
#include "render/rgb_bytes.h"

#include <algorithm>

#include "render/byte_layout.h"
#include "render/result_text.h"
#include "render/source_text.h"

namespace {

// Mask bits go through a buffer this long, so no row needs memory of its own.
constexpr uint64_t kPiecePixels = 4096;

// The channels must already be down to 5, 6 and 5 bits: nothing is masked here, so a larger value
// would spill into its neighbour. 31, 0, 0 gives 31 << 11 = 0xF800.
inline uint32_t rgb565Of(const uint8_t* p) { return uint32_t{p[0]} << 11 | uint32_t{p[1]} << 5 | p[2]; }

}  // namespace

uint32_t rgbValueBytes(RgbFormat format) {
    switch (format) {
        case RgbFormat::rgb332: return 1;
        case RgbFormat::rgb888: return 3;
        case RgbFormat::argb8888: return 4;
        default: return 2;
    }
}

uint32_t rgbValueOf(const uint8_t* p, RgbFormat format) {
    switch (format) {
        case RgbFormat::rgb565: return rgb565Of(p);
        case RgbFormat::rgb565Swapped: {
            const uint32_t v = rgb565Of(p);
            // Swaps the two bytes within 16 bits, so 0xF800 becomes 0x00F8.
            return (v >> 8) | (v & 0xFF) << 8;
        }
        case RgbFormat::rgb332: return uint32_t{p[0]} << 5 | uint32_t{p[1]} << 2 | p[2];
        case RgbFormat::argb8888: return uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        case RgbFormat::rgb888:
        case RgbFormat::none: break;
    }
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

void putRgbValues(const uint8_t* p, uint64_t count, RgbFormat format, uint8_t* out) {
    // One loop per format, each free of branches inside.
    switch (format) {
        case RgbFormat::rgb565:
            for (uint64_t i = 0; i < count; ++i, p += 4, out += 2) {
                const uint32_t v = rgb565Of(p);
                out[0] = uint8_t(v);
                out[1] = uint8_t(v >> 8);
            }
            return;
        case RgbFormat::rgb565Swapped:
            for (uint64_t i = 0; i < count; ++i, p += 4, out += 2) {
                const uint32_t v = rgb565Of(p);
                out[0] = uint8_t(v >> 8);
                out[1] = uint8_t(v);
            }
            return;
        case RgbFormat::rgb332:
            for (uint64_t i = 0; i < count; ++i, p += 4) *out++ = uint8_t(p[0] << 5 | p[1] << 2 | p[2]);
            return;
        case RgbFormat::rgb888:
            for (uint64_t i = 0; i < count; ++i, p += 4, out += 3) {
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
            }
            return;
        case RgbFormat::argb8888:
            for (uint64_t i = 0; i < count; ++i, p += 4, out += 4) {
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
                out[3] = p[3];
            }
            return;
        case RgbFormat::none: return;
    }
}

void maskBitsOf(const uint8_t* pixels, uint64_t count, uint8_t* bits) {
    // The top bit of alpha is the threshold itself: 127 >> 7 is 0 and 128 >> 7 is 1.
    for (uint64_t i = 0; i < count; ++i) bits[i] = pixels[4 * i + 3] >> 7;
}

uint64_t maskBytes(const PlaneSize& plane) { return packedByteCount(plane.width, plane.height, ByteLayout::rows); }

void putMask(const BitPlane& plane, uint8_t* out) {
    if (hasNoPixels(plane.width, plane.height)) return;  // however many empty rows it claims
    const uint64_t width = plane.width;
    const uint64_t rowBytes = (width + 7) / 8;
    uint8_t bits[kPiecePixels];
    const uint8_t* pixels = plane.bits.data;
    for (uint64_t y = 0; y < plane.height; ++y, out += rowBytes) {
        // The piece length is a multiple of 8, so a piece starts on a whole byte and x / 8 is
        // exact. A row of 5000 pixels goes as 4096 (512 bytes) and 904 (113 bytes), which fills
        // its 625 bytes.
        for (uint64_t x = 0; x < width; x += kPiecePixels) {
            const uint64_t count = std::min(kPiecePixels, width - x);
            maskBitsOf(pixels, count, bits);
            packRowPixels(bits, count, ByteLayout::rows, BitSense::light, out + x / 8);
            pixels += 4 * count;
        }
    }
}

uint64_t rgbRawSize(const PlaneSize& plane, const RenderOptions& options) {
    // The products saturate, so a size that does not fit stays UINT64_MAX through the sum below
    // instead of wrapping to a small number.
    const uint64_t values = sizeProduct(sizeProduct(plane.width, plane.height), rgbValueBytes(options.rgb));
    return options.mask ? sizeSum(values, maskBytes(plane)) : values;
}

void writeRgbRaw(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    const uint64_t count = uint64_t{plane.width} * plane.height;
    putRgbValues(plane.bits.data, count, options.rgb, out);
    // The mask has no header or padding before it: for 10 x 2 pixels in RGB565 it starts at byte
    // 40.
    if (options.mask) putMask(plane, out + count * rgbValueBytes(options.rgb));
}
