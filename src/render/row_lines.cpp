#include "render/row_lines.h"

#include <algorithm>

#include "render/level_packing.h"
#include "render/source_text.h"

namespace {

const char kIndent[] = "    ";
const char kDrawing[] = "// ";

// A row's bytes as literals. The row is packed a piece at a time into a
// buffer that stays in the fastest cache, so the plane row is read from
// memory once for its bytes and its drawing together.
constexpr uint64_t kPiecePixels = 4096;

uint8_t* putRowLiterals(const uint8_t* bits, uint64_t width, ByteLayout layout, BitSense sense, uint8_t* out) {
    uint8_t packed[kPiecePixels / 8];
    for (uint64_t x = 0; x < width; x += kPiecePixels) {
        const uint64_t count = std::min(kPiecePixels, width - x);
        packRowPixels(bits + x, count, layout, sense, packed);
        out = putHexLiterals(kUpperHexLiterals, packed, (count + 7) / 8, out);
    }
    return out;
}

}  // namespace

// '#' for a 1 bit, '.' for a 0 bit, without a branch (the loop vectorises).
// `flip` is 1 when the bytes hold the plane's bits flipped.
uint8_t* drawRow(const uint8_t* bits, uint64_t width, uint8_t flip, uint8_t* out) {
    static_assert('.' - '#' == 11, "drawing characters");
    for (uint64_t x = 0; x < width; ++x) out[x] = static_cast<uint8_t>('.' - 11 * (bits[x] ^ flip));
    return out + width;
}

uint64_t rowLineLength(uint64_t width) {
    return sizeof kIndent - 1 + kHexLiteralLength * ((width + 7) / 8) + sizeof kDrawing - 1 + width + 1;
}

uint8_t* putRowLine(const uint8_t* bits, uint64_t width, ByteLayout layout, BitSense sense, uint8_t* out) {
    out = putText(kIndent, out);
    out = putRowLiterals(bits, width, layout, sense, out);
    out = putText(kDrawing, out);
    out = drawRow(bits, width, sense == BitSense::dark ? 1 : 0, out);
    *out++ = '\n';
    return out;
}

namespace {

const char kLevelDigits[] = "0123456789ABCDEF";

}  // namespace

uint64_t levelRowLineLength(uint64_t width, uint32_t levelCount) {
    return sizeof kIndent - 1 + kHexLiteralLength * levelRowBytes(uint32_t(width), levelCount) + sizeof kDrawing - 1 +
           width + 1;
}

uint8_t* putLevelRowLine(const uint8_t* levels, uint64_t width, uint32_t levelCount, ByteLayout layout, uint8_t* out) {
    uint8_t packed[kPiecePixels / 2];
    out = putText(kIndent, out);
    for (uint64_t x = 0; x < width; x += kPiecePixels) {
        const uint64_t count = std::min(kPiecePixels, width - x);
        packLevelRow(levels + x, count, levelCount, layout, packed);
        out = putHexLiterals(kUpperHexLiterals, packed, levelRowBytes(uint32_t(count), levelCount), out);
    }
    out = putText(kDrawing, out);
    for (uint64_t x = 0; x < width; ++x) out[x] = static_cast<uint8_t>(kLevelDigits[levels[x] & 15]);
    out[width] = '\n';
    return out + width + 1;
}
