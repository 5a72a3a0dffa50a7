/*
 * Packs palette indices, held one byte a pixel, into nibbles, for a whole plane or for one text
 * line of the c header. Both ways end in packIndexRow, so binary and text agree on the order and
 * on the last nibble of an odd row. Nothing here checks an index: the caller gives values that fit
 * a nibble, and a single decimal digit for the text. putIndexRowLine writes exactly the bytes that
 * indexRowLineLength counts.
 */
#include "render/epaper_indices.h"

#include <algorithm>

#include "prepare/palette_index_plane.h"
#include "render/source_text.h"

namespace {

const char kIndent[] = "    ";
const char kDrawing[] = "// ";
constexpr uint8_t kBlankPaper = 1;  // white: what a missing last pixel shows

// Long rows are packed a piece at a time into a buffer that stays in the
// fastest cache; every piece but the last fills whole bytes.
constexpr uint64_t kPiecePixels = 4096;

}  // namespace

void packIndexRow(const uint8_t* indices, uint64_t count, uint8_t* out) {
    const uint64_t pairs = count / 2;
    // Indices 3 and 5 give 0x35. A right index of 16 or more would spill into the left pixel's
    // nibble.
    for (uint64_t i = 0; i < pairs; ++i) out[i] = static_cast<uint8_t>(indices[2 * i] << 4 | indices[2 * i + 1]);
    // Three pixels ending in index 4 give a last byte of 0x41.
    if (count % 2 != 0) out[pairs] = static_cast<uint8_t>(indices[count - 1] << 4 | kBlankPaper);
}

void packIndices(const BitPlane& plane, uint8_t* out) {
    const uint64_t perRow = indexRowBytes(plane.width);
    const uint8_t* row = plane.bits.data;
    for (uint32_t y = 0; y < plane.height && perRow > 0; ++y, row += plane.width, out += perRow)
        packIndexRow(row, plane.width, out);
}

std::string indexContentWords(IndexedPalette palette) {
    const PaletteColour* colours = paletteColours(palette);
    std::string words = palette == IndexedPalette::sixColour ? "6color palette (" : "7color palette (";
    for (uint32_t k = 0; k < kPaletteSlots; ++k) {
        if (!colours[k].used) continue;
        if (k > 0) words += ", ";
        words += std::to_string(k) + " = " + colours[k].name;
    }
    return words + "), 2 pixels a byte (left pixel in the high nibble)";
}

uint64_t indexRowLineLength(uint64_t width) {
    // Each sizeof less 1 drops the closing zero byte; the final 1 is the line feed. Width 3 takes
    // 4 + 2 literals + 3 + 3 + 1 bytes.
    return sizeof kIndent - 1 + kHexLiteralLength * ((width + 1) / 2) + sizeof kDrawing - 1 + width + 1;
}

uint8_t* putIndexRowLine(const uint8_t* indices, uint64_t width, uint8_t* out) {
    uint8_t packed[kPiecePixels / 2];
    out = putText(kIndent, out);
    for (uint64_t x = 0; x < width; x += kPiecePixels) {
        // kPiecePixels is even, so only the last piece can be odd and get the blank nibble; an odd
        // piece earlier would shift the rest of the row.
        const uint64_t count = std::min(kPiecePixels, width - x);
        packIndexRow(indices + x, count, packed);
        out = putHexLiterals(kUpperHexLiterals, packed, (count + 1) / 2, out);
    }
    out = putText(kDrawing, out);
    for (uint64_t x = 0; x < width; ++x) out[x] = static_cast<uint8_t>('0' + indices[x]);
    out[width] = '\n';
    return out + width + 1;
}
