/*
 * Produces LVGL image data in two forms, raw bytes and lines of hex literals, together with the
 * format names, stride and compile-time checks that describe it. Both forms take their bytes from
 * putPixels and putAlphas, so they agree on byte order. Where alpha goes depends on version and
 * format: behind each pixel, in a plane after the colours, or nowhere; alphaPlane and alphaByte
 * decide this for the sizes and the writers alike. As with the other renderers, the size functions
 * must match the writers byte for byte.
 */
#include "render/rgb_lvgl.h"

#include <algorithm>

#include "render/result_text.h"
#include "render/source_text.h"

namespace {

constexpr uint64_t kPiecePixels = 4096;  // pixels turned into bytes at a time
const char kNoPixelsLine[] = "    0x00,\n";  // C has no empty arrays

bool nine(const RenderOptions& options) { return options.lvglVersion == LvglVersion::v9; }

// RGB565A8 (LVGL 9) keeps its alpha in a plane of its own after the colours.
bool alphaPlane(const RenderOptions& options) { return nine(options) && options.rgb == RgbFormat::rgb565 && options.mask; }

// LVGL 8's RGB565 with alpha: three bytes a pixel.
bool alphaByte(const RenderOptions& options) { return !nine(options) && options.rgb == RgbFormat::rgb565 && options.mask; }

// Bytes a pixel in the colour part of the data.
uint64_t pixelBytes(const RenderOptions& options) {
    // Must agree with the bytes putPixels writes for a pixel, since the stride, the sizes and the
    // literal lines are computed from it. The alpha of RGB565A8 is not counted here, as it lies
    // outside the colour plane.
    switch (options.rgb) {
        case RgbFormat::rgb332: return 1;
        case RgbFormat::rgb888: return 3;
        case RgbFormat::argb8888: return 4;
        default: return alphaByte(options) ? 3 : 2;
    }
}

// The colour bytes of `count` plane pixels.
uint8_t* putPixels(const uint8_t* p, uint64_t count, const RenderOptions& options, uint8_t* out) {
    const bool withAlpha = alphaByte(options);
    switch (options.rgb) {
        case RgbFormat::rgb565:
        case RgbFormat::rgb565Swapped: {
            const bool swapped = options.rgb == RgbFormat::rgb565Swapped;
            for (uint64_t i = 0; i < count; ++i, p += 4) {
                // The pixel 31, 0, 0 is 0xF800: bytes 00 F8 as RGB565, F8 00 when swapped.
                const uint32_t v = uint32_t{p[0]} << 11 | uint32_t{p[1]} << 5 | p[2];
                *out++ = uint8_t(swapped ? v >> 8 : v);
                *out++ = uint8_t(swapped ? v : v >> 8);
                // The full 8-bit alpha is kept, not the on/off bit that the C header's mask has.
                if (withAlpha) *out++ = p[3];
            }
            return out;
        }
        case RgbFormat::rgb332:
            for (uint64_t i = 0; i < count; ++i, p += 4) *out++ = uint8_t(p[0] << 5 | p[1] << 2 | p[2]);
            return out;
        case RgbFormat::rgb888:
        case RgbFormat::argb8888: {
            const bool alpha = options.rgb == RgbFormat::argb8888;
            for (uint64_t i = 0; i < count; ++i, p += 4) {
                *out++ = p[2];
                *out++ = p[1];
                *out++ = p[0];
                if (alpha) *out++ = p[3];
            }
            return out;
        }
        case RgbFormat::none: break;
    }
    return out;
}

// Picks the fourth byte of each pixel, one byte out for four in.
uint8_t* putAlphas(const uint8_t* p, uint64_t count, uint8_t* out) {
    for (uint64_t i = 0; i < count; ++i, p += 4) *out++ = p[3];
    return out;
}

// A line of `count` byte literals: indent, literals, the last one's space a line feed.
uint64_t lineLength(uint64_t count) { return 4 + kHexLiteralLength * count; }

// One row's line, made a piece at a time.
template <typename Put>
uint8_t* putRowLine(const uint8_t* row, uint64_t width, uint64_t bytesEach, Put put, uint8_t* out) {
    uint8_t bytes[kPiecePixels * 4];
    out = putText("    ", out);
    for (uint64_t x = 0; x < width; x += kPiecePixels) {
        const uint64_t count = std::min(kPiecePixels, width - x);
        put(row + 4 * x, count, bytes);
        out = putHexLiterals(kUpperHexLiterals, bytes, count * bytesEach, out);
    }
    // Replaces the space after the last literal. This needs at least one pixel: with width 0 it
    // would overwrite the indent, so the caller handles pictures without pixels first.
    out[-1] = '\n';
    return out;
}

}  // namespace

const char* rgbLvglFormatName(const RenderOptions& options) {
    if (!nine(options))
        return options.rgb == RgbFormat::argb8888 || options.mask ? "LV_IMG_CF_TRUE_COLOR_ALPHA" : "LV_IMG_CF_TRUE_COLOR";
    switch (options.rgb) {
        case RgbFormat::rgb565Swapped: return "LV_COLOR_FORMAT_RGB565_SWAPPED";
        case RgbFormat::rgb888: return "LV_COLOR_FORMAT_RGB888";
        case RgbFormat::argb8888: return "LV_COLOR_FORMAT_ARGB8888";
        default: return options.mask ? "LV_COLOR_FORMAT_RGB565A8" : "LV_COLOR_FORMAT_RGB565";
    }
}

// Makes the same choice as the LVGL 9 names above, as an enum value, without looking at the
// version; a format added to one needs adding to the other.
LvglColourFormat rgbLvglColourFormat(const RenderOptions& options) {
    switch (options.rgb) {
        case RgbFormat::rgb565Swapped: return LvglColourFormat::rgb565Swapped;
        case RgbFormat::rgb888: return LvglColourFormat::rgb888;
        case RgbFormat::argb8888: return LvglColourFormat::argb8888;
        default: return options.mask ? LvglColourFormat::rgb565a8 : LvglColourFormat::rgb565;
    }
}

uint64_t rgbLvglStride(const PlaneSize& plane, const RenderOptions& options) {
    // Covers the colour part only: a width of 240 gives 480 for RGB565 and for RGB565A8.
    return uint64_t{plane.width} * pixelBytes(options);
}

std::string rgbLvglFormatWords(const RenderOptions& options) {
    if (nine(options)) {
        switch (options.rgb) {
            case RgbFormat::rgb565Swapped: return "RGB565_SWAPPED (LVGL 9.3 and later)";
            case RgbFormat::rgb888: return "RGB888 (bytes B, G, R)";
            case RgbFormat::argb8888: return "ARGB8888 (bytes B, G, R, A)";
            default: return options.mask ? "RGB565A8 (the RGB565 plane, then the alpha plane)" : "RGB565";
        }
    }
    switch (options.rgb) {
        case RgbFormat::rgb565Swapped: return "TRUE_COLOR, RGB565 swapped (LV_COLOR_DEPTH 16, LV_COLOR_16_SWAP 1)";
        case RgbFormat::rgb332: return "TRUE_COLOR, RGB332 (LV_COLOR_DEPTH 8)";
        case RgbFormat::argb8888: return "TRUE_COLOR_ALPHA, ARGB8888 (LV_COLOR_DEPTH 32)";
        default:
            return options.mask ? "TRUE_COLOR_ALPHA, RGB565 and alpha (LV_COLOR_DEPTH 16, LV_COLOR_16_SWAP 0)"
                                : "TRUE_COLOR, RGB565 (LV_COLOR_DEPTH 16, LV_COLOR_16_SWAP 0)";
    }
}

std::string rgbLvglChecks(const RenderOptions& options) {
    // In LVGL 9 the format stands in the image's own header, so there is no setting to compare.
    if (nine(options)) return std::string();
    std::string condition, settings;
    switch (options.rgb) {
        case RgbFormat::rgb332:
            condition = "LV_COLOR_DEPTH != 8";
            settings = "LV_COLOR_DEPTH 8";
            break;
        case RgbFormat::argb8888:
            condition = "LV_COLOR_DEPTH != 32";
            settings = "LV_COLOR_DEPTH 32";
            break;
        default: {
            const char* swap = options.rgb == RgbFormat::rgb565Swapped ? "1" : "0";
            // The preprocessor reads an undefined macro as 0, so these lines must come after the
            // include that brings in lv_conf.h's values; before it, the depth would be 0 and the
            // error would fire for any configuration.
            condition = std::string("LV_COLOR_DEPTH != 16 || LV_COLOR_16_SWAP != ") + swap;
            settings = std::string("LV_COLOR_DEPTH 16 and LV_COLOR_16_SWAP ") + swap;
        }
    }
    return "#if " + condition + "\n#error \"this image needs " + settings +
           " in lv_conf.h: convert it again with the --colors your lv_conf.h takes\"\n#endif\n";
}

uint64_t rgbLvglDataSize(const PlaneSize& plane, const RenderOptions& options) {
    const uint64_t count = uint64_t{plane.width} * plane.height;
    // 10 x 4 pixels of RGB565A8 take 80 + 40 = 120 bytes. LVGL 8's RGB565 with alpha comes to the
    // same 120 as 3 bytes a pixel, but interleaved.
    return count * pixelBytes(options) + (alphaPlane(options) ? count : 0);
}

void writeRgbLvglData(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    const uint64_t count = uint64_t{plane.width} * plane.height;
    out = putPixels(plane.bits.data, count, options, out);
    if (alphaPlane(options)) putAlphas(plane.bits.data, count, out);
}

uint64_t rgbLvglMapLinesSize(const PlaneSize& plane, const RenderOptions& options) {
    if (hasNoPixels(plane.width, plane.height)) return sizeof kNoPixelsLine - 1;
    // One line a row whatever the width, so the length is a plain product. It saturates at
    // UINT64_MAX, also through the sum with the alpha lines.
    const uint64_t colours = sizeProduct(plane.height, lineLength(rgbLvglStride(plane, options)));
    return alphaPlane(options) ? sizeSum(colours, sizeProduct(plane.height, lineLength(plane.width))) : colours;
}

uint8_t* putRgbLvglMapLines(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    if (hasNoPixels(plane.width, plane.height)) return putText(kNoPixelsLine, out);
    const uint64_t width = plane.width, rowBytes = 4 * width;
    // The end pointer of putPixels is dropped: putRowLine works out the byte count itself from
    // pixelBytes.
    const auto colours = [&options](const uint8_t* p, uint64_t count, uint8_t* to) { putPixels(p, count, options, to); };
    for (uint64_t y = 0; y < plane.height; ++y)
        out = putRowLine(plane.bits.data + y * rowBytes, width, pixelBytes(options), colours, out);
    if (!alphaPlane(options)) return out;
    const auto alphas = [](const uint8_t* p, uint64_t count, uint8_t* to) { putAlphas(p, count, to); };
    // A second pass over all rows, because the alpha plane follows the whole colour plane; writing
    // each row's alpha after its colours would break that layout.
    for (uint64_t y = 0; y < plane.height; ++y) out = putRowLine(plane.bits.data + y * rowBytes, width, 1, alphas, out);
    return out;
}
