#include "render/png_preview.h"

#include <spng.h>

#include <cstring>

#include "render/byte_layout.h"
#include "prepare/palette_index_plane.h"
#include "render/level_packing.h"
#include "render/rgb_png.h"

namespace {

// PNG's own limit on a side.
constexpr uint64_t kMaxPngSide = 0x7FFFFFFF;

// libspng writes its chunks through a buffer of this size; zlib's deflate
// state at the default window and memory level takes about 268 KiB, and the
// context itself a few KiB. Three scanline buffers come on top.
constexpr uint64_t kSpngFixedBytes = uint64_t{512} << 10;
constexpr uint64_t kIdatDataBytes = 8192;  // libspng's IDAT chunk size
constexpr uint64_t kPngFrameBytes = 8 + 25 + 33 + 12 + 64;  // signature, IHDR, PLTE of up to 7, IEND, slack

struct Scaled {
    uint64_t width, height, rowBytes;
};

Scaled scaledOf(const PlaneSize& plane, const RenderOptions& options) {
    const uint64_t width = uint64_t{plane.width} * options.scale;
    return {width, uint64_t{plane.height} * options.scale, (width * previewSampleDepth(options) + 7) / 8};
}

// The largest PNG the rows can make: every scanline is a filter byte and the
// row, deflate may grow incompressible data by its stored or fixed-code block
// overhead (zlib's bound for any parameters), and every IDAT chunk has 12
// bytes of length, type and CRC.
uint64_t pngBytesBound(const Scaled& s) {
    const uint64_t raw = sizeProduct(s.height, s.rowBytes + 1);
    if (raw == UINT64_MAX || raw > (uint64_t{1} << 56)) return UINT64_MAX;
    const uint64_t deflated = raw + (raw + 7) / 8 + (raw + 63) / 64 + 5 + 6;
    return deflated + 12 * (deflated / kIdatDataBytes + 2) + kPngFrameBytes;
}

// Where libspng's stream goes: the text, up to `end`.
struct Sink {
    uint8_t* at;
    uint8_t* end;
};

int writeToSink(spng_ctx*, void* user, void* data, size_t length) {
    Sink& sink = *static_cast<Sink*>(user);
    if (length > static_cast<size_t>(sink.end - sink.at)) return SPNG_IO_ERROR;
    std::memcpy(sink.at, data, length);
    sink.at += length;
    return 0;
}

struct Encoder {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    ~Encoder() { spng_ctx_free(ctx); }
};

// A PNG being written into a text's room: libspng's stream up to the most the
// rows can make, the row they are encoded from right after it.
struct PngWriter {
    Encoder encoder;
    Sink sink{nullptr, nullptr};
    uint8_t* row = nullptr;
    int status = 0;
};

// Starts a PNG of `s` (its palette, if any, before the image): false when the
// text's room is too small or libspng refuses.
bool startPng(const Scaled& s, unsigned depth, uint8_t colourType, spng_plte* palette, ResultText& text,
              PngWriter& w) {
    const uint64_t bound = pngBytesBound(s);
    const uint64_t room = text.length;
    text.length = 0;
    text.bytes.data[0] = '\0';
    if (s.width > kMaxPngSide || s.height > kMaxPngSide || bound == UINT64_MAX || room < bound + s.rowBytes)
        return false;
    w.sink = {text.bytes.data, text.bytes.data + bound};
    w.row = text.bytes.data + bound;
    spng_ctx* ctx = w.encoder.ctx;
    if (ctx == nullptr) return false;
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(s.width);
    ihdr.height = static_cast<uint32_t>(s.height);
    ihdr.bit_depth = static_cast<uint8_t>(depth);
    ihdr.color_type = colourType;
    if (spng_set_png_stream(ctx, writeToSink, &w.sink) != 0 || spng_set_ihdr(ctx, &ihdr) != 0) return false;
    if (palette != nullptr && spng_set_plte(ctx, palette) != 0) return false;
    return spng_encode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE) == 0;
}

// Encodes the row in w.row; false when libspng fails.
bool putPngRow(const Scaled& s, PngWriter& w) {
    w.status = spng_encode_row(w.encoder.ctx, w.row, static_cast<size_t>(s.rowBytes));
    return w.status == 0 || w.status == SPNG_EOI;
}

// The last row ends the image and, with SPNG_ENCODE_FINALIZE, the file: the
// text is what was written.
bool finishPng(const PngWriter& w, ResultText& text) {
    if (w.status != SPNG_EOI) return false;
    text.length = static_cast<uint64_t>(w.sink.at - text.bytes.data);
    text.bytes.data[text.length] = '\0';
    return true;
}

}  // namespace

unsigned previewSampleDepth(const RenderOptions& options) {
    if (options.indexed != IndexedPalette::none) return 4;
    if (options.colours != ColourPalette::none) return 2;
    return options.levels != 0 ? bitsPerLevel(options.levels) : 1;
}

void putSampleRun(RowBits& row, unsigned value, uint64_t count) {
    // The value in every slot of 64 bits; 56 bits (whole samples) go at a time.
    const uint64_t pattern = uint64_t{value} * (UINT64_MAX / ((uint64_t{1} << row.depth) - 1));
    uint64_t bits = count * row.depth;
    while (bits > 0) {
        // Fewer than 8 bits wait, so 56 more always fit the 64.
        const unsigned take = bits < 56 ? static_cast<unsigned>(bits) : 56;
        row.pending = row.pending << take | pattern >> (64 - take);
        row.filled += take;
        bits -= take;
        while (row.filled >= 8) {
            row.filled -= 8;
            *row.out++ = static_cast<uint8_t>(row.pending >> row.filled);
        }
        row.pending &= (uint64_t{1} << row.filled) - 1;
    }
}

void putScaledPixels(RowBits& row, const uint8_t* values, uint64_t width, uint32_t scale) {
    if (scale == 1 && row.filled == 0) {
        // Whole bytes from the start: the packers do a byte's pixels at once.
        const uint64_t perByte = 8 / row.depth;
        const uint64_t whole = width - width % perByte;
        if (row.depth == 1)
            packRowPixels(values, whole, ByteLayout::rows, BitSense::light, row.out);
        else
            packLevelRow(values, whole, row.depth == 2 ? 4 : 16, ByteLayout::rows, row.out);
        row.out += whole / perByte;
        for (uint64_t x = whole; x < width; ++x) putSampleRun(row, values[x], 1);
        return;
    }
    for (uint64_t x = 0; x < width; ++x) putSampleRun(row, values[x], scale);
}

void finishRow(RowBits& row) {
    if (row.filled > 0) *row.out++ = static_cast<uint8_t>(row.pending << (8 - row.filled));
    row.pending = 0;
    row.filled = 0;
}

std::string pngPreviewSizeProblem(const PlaneSize& plane, const RenderOptions& options) {
    if (uint64_t{plane.width} * plane.height == 0) return "a picture without pixels makes no PNG";
    const Scaled s = scaledOf(plane, options);
    if (s.width <= kMaxPngSide && s.height <= kMaxPngSide) return std::string();
    return "the preview would be " + std::to_string(s.width) + " x " + std::to_string(s.height) +
           " pixels; a PNG holds at most " + std::to_string(kMaxPngSide) + " a side (use a smaller --scale)";
}

uint64_t truecolourPngSize(uint64_t width, uint64_t height, bool alpha) {
    if (width > kMaxPngSide || height > kMaxPngSide) return UINT64_MAX;
    const Scaled s{width, height, width * (alpha ? 4 : 3)};
    const uint64_t spng = sizeSum(kSpngFixedBytes, sizeProduct(3, s.rowBytes + 1 + 32));
    return sizeSum(sizeSum(pngBytesBound(s), s.rowBytes), spng);
}

bool encodeTruecolourPng(const TruecolourPng& png, ResultText& text) {
    const Scaled s{png.width, png.height, png.width * (png.alpha ? 4 : 3)};
    PngWriter w;
    const uint8_t type = png.alpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    if (!startPng(s, 8, type, nullptr, text, w)) return false;
    for (uint64_t y = 0; y < s.height; ++y) {
        png.fill(png.context, y, w.row);
        if (!putPngRow(s, w)) return false;
    }
    return finishPng(w, text);
}

uint64_t pngPreviewSize(const PlaneSize& plane, const RenderOptions& options) {
    if (options.rgb != RgbFormat::none) return rgbPngSize(plane, options);
    const Scaled s = scaledOf(plane, options);
    if (s.width > kMaxPngSide || s.height > kMaxPngSide) return UINT64_MAX;
    // The PNG, then the row it is encoded from; libspng's own buffers besides.
    const uint64_t spng = sizeSum(kSpngFixedBytes, sizeProduct(3, s.rowBytes + 1 + 32));
    return sizeSum(sizeSum(pngBytesBound(s), s.rowBytes), spng);
}

bool encodePngPreview(const BitPlane& plane, const RenderOptions& options, ResultText& text) {
    if (options.rgb != RgbFormat::none) return encodeRgbPng(plane, options, text);
    const Scaled s = scaledOf(plane, options);
    const unsigned depth = previewSampleDepth(options);
    spng_plte plte{};
    if (options.colours != ColourPalette::none) {
        // Index = the plane's colour: black, white, then red or yellow.
        plte.n_entries = 3;
        plte.entries[1] = {255, 255, 255, 0};
        plte.entries[2] = {255, static_cast<uint8_t>(options.colours == ColourPalette::bwy ? 255 : 0), 0, 0};
    } else if (options.indexed != IndexedPalette::none) {
        // Index = the palette's own; an unused one is black.
        const PaletteColour* table = paletteColours(options.indexed);
        plte.n_entries = kPaletteSlots;
        for (uint32_t k = 0; k < kPaletteSlots; ++k) plte.entries[k] = {table[k].r, table[k].g, table[k].b, 0};
    }
    const bool palette = plte.n_entries > 0;
    PngWriter w;
    const bool started = startPng(s, depth, palette ? SPNG_COLOR_TYPE_INDEXED : SPNG_COLOR_TYPE_GRAYSCALE,
                                  palette ? &plte : nullptr, text, w);
    if (!started || !pngPreviewSizeProblem(plane, options).empty()) return false;
    const uint8_t* bits = plane.bits.data;
    for (uint32_t y = 0; y < plane.height; ++y, bits += plane.width) {
        RowBits row(w.row, depth);
        putScaledPixels(row, bits, plane.width, options.scale);
        finishRow(row);
        for (uint32_t k = 0; k < options.scale; ++k)
            if (!putPngRow(s, w)) return false;
    }
    return finishPng(w, text);
}
