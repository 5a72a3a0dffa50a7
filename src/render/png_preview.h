// The preview: what the display will show, as a PNG a person can look at.
// Grey, 1 bit a pixel, not interlaced; a 1 bit of the plane is white and a 0
// bit black, so the bits are the ones bin prints. Every pixel is repeated
// options.scale times across and down. The rows are made and encoded one at
// a time through libspng, so the scaled picture is never held whole.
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

// A row of bits written most significant bit first, run by run: for rows
// made of pieces that do not end on a byte (pictures side by side).
struct RowBits {
    explicit RowBits(uint8_t* start) : out(start) {}
    uint8_t* out;
    uint64_t pending = 0;  // the last `filled` bits written, not yet a whole byte
    unsigned filled = 0;
};

// Appends each of `width` plane bytes (0 or 1) as `scale` equal bits.
void putScaledPixels(RowBits& row, const uint8_t* bits, uint64_t width, uint32_t scale);

// Appends `count` bits of value `bit` (0 or 1).
void putBitRun(RowBits& row, unsigned bit, uint64_t count);

// Writes the last bits, padded with 0 bits to a whole byte.
void finishRow(RowBits& row);
