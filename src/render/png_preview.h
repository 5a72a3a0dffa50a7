// The preview: what the display will show, as a PNG a person can look at.
// Grey, 1 bit a pixel, not interlaced; a 1 bit of the plane is white and a 0
// bit black, so the bits are the ones bin prints. Grey levels are grey
// samples of 2 or 4 bits, the level itself (inverted when the plane is).
// E-paper colours are palette indices of 2 bits into black, white and red
// (yellow): the colours the panel shows, which --invert does not change (it
// only flips the bits the panel is sent). Colour e-paper indices are
// palette indices of 4 bits into the panel's 7 or 6 colours. Every pixel
// is repeated options.scale times across and down. The rows are made and
// encoded one at a time through libspng, so the scaled picture is never
// held whole.
#pragma once

#include <string>

#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/result_text.h"

// The most encoding holds: the largest PNG the rows can make (deflate's
// bound when nothing compresses), one scaled row, and libspng's and zlib's
// working memory. UINT64_MAX when that cannot be held.
uint64_t pngPreviewSize(const PlaneSize& plane, const RenderOptions& options);

// Encodes the plane into `text`, which has room for pngPreviewSize() bytes
// and the NUL: the PNG at its start, its length in text.length. Returns false
// when libspng fails (it is out of memory).
bool encodePngPreview(const BitPlane& plane, const RenderOptions& options, ResultText& text);

// Empty when the preview can be made; otherwise why not, as the user reads
// it (a picture without pixels, or a scaled side beyond what PNG holds).
std::string pngPreviewSizeProblem(const PlaneSize& plane, const RenderOptions& options);

// An 8-bit RGB (or with alpha RGBA) PNG whose rows `fill` makes, one at a
// time, each width * (3 or 4) bytes: the colour display's preview.
struct TruecolourPng {
    uint64_t width = 0;
    uint64_t height = 0;
    bool alpha = false;
    const void* context = nullptr;
    void (*fill)(const void* context, uint64_t y, uint8_t* row) = nullptr;
};

// The most its encoding holds, as pngPreviewSize counts it; UINT64_MAX when
// that cannot be held.
uint64_t truecolourPngSize(uint64_t width, uint64_t height, bool alpha);

// Encodes it into `text` (room for truecolourPngSize() bytes and the NUL).
bool encodeTruecolourPng(const TruecolourPng& png, ResultText& text);

// A row of samples of `depth` bits (1, 2 or 4) written most significant bit
// first, run by run: scaled pixels do not end on a byte.
struct RowBits {
    explicit RowBits(uint8_t* start, unsigned sampleDepth = 1) : out(start), depth(sampleDepth) {}
    uint8_t* out;
    unsigned depth;
    uint64_t pending = 0;  // the last `filled` bits written, not yet a whole byte
    unsigned filled = 0;
};

// Bits a sample of the preview of `options`' plane: 1, 2 or 4.
unsigned previewSampleDepth(const RenderOptions& options);

// Appends each of `width` plane bytes (each below 2^depth) as `scale` equal samples.
void putScaledPixels(RowBits& row, const uint8_t* values, uint64_t width, uint32_t scale);

// Appends `count` samples of `value` (below 2^depth).
void putSampleRun(RowBits& row, unsigned value, uint64_t count);

// Writes the last bits, padded with 0 bits to a whole byte.
void finishRow(RowBits& row);
