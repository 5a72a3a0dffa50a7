/*
 * Packs grey levels held one per byte into 2-bit or 4-bit pixels: packLevels walks the rows,
 * packLevelRow picks one of four packRow instances, and each row starts on a fresh byte.
 */
#include "render/level_packing.h"

namespace {

// Pixel k of a byte sits at bit (8 - bits) - bits k when the leftmost goes
// high, at bits k when it goes low.
template <uint32_t bits, bool lowFirst>
void packRow(const uint8_t* in, uint64_t count, uint8_t* out) {
    constexpr uint32_t perByte = 8 / bits;
    // With 2 bits, the levels 3, 0, 2, 1 become 0xC9 when the leftmost goes high and 0x63 when it
    // goes low. Levels are not masked, so one too large for its bits would spill into a neighbour.
    auto shift = [](uint32_t k) { return lowFirst ? bits * k : 8 - bits - bits * k; };
    uint64_t x = 0;
    for (; x + perByte <= count; x += perByte, in += perByte) {
        uint32_t byte = 0;
        for (uint32_t k = 0; k < perByte; ++k) byte |= uint32_t{in[k]} << shift(k);
        *out++ = static_cast<uint8_t>(byte);
    }
    // A short last group still takes a whole byte, its unused bits left 0.
    if (x < count) {
        uint32_t byte = 0;
        for (uint32_t k = 0; x + k < count; ++k) byte |= uint32_t{in[k]} << shift(k);
        *out = static_cast<uint8_t>(byte);
    }
}

}  // namespace

void packLevelRow(const uint8_t* levels, uint64_t count, uint32_t levelCount, ByteLayout layout, uint8_t* out) {
    const bool lowFirst = layout == ByteLayout::rowsLsb;
    if (levelCount == 4) {
        lowFirst ? packRow<2, true>(levels, count, out) : packRow<2, false>(levels, count, out);
    } else {
        lowFirst ? packRow<4, true>(levels, count, out) : packRow<4, false>(levels, count, out);
    }
}

void packLevels(const BitPlane& plane, uint32_t levelCount, ByteLayout layout, uint8_t* out) {
    const uint64_t perRow = levelRowBytes(plane.width, levelCount);
    const uint8_t* row = plane.bits.data;
    for (uint32_t y = 0; y < plane.height && perRow > 0; ++y, row += plane.width, out += perRow)
        packLevelRow(row, plane.width, levelCount, layout, out);
}
