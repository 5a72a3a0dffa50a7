/*
 * Splits rows of colour numbers into one-bit ink planes: each piece of a row is first turned into
 * bits, with inversion settled there, and then packed by the shared row packer.
 */
#include "render/colour_planes.h"

#include <algorithm>

#include "render/byte_layout.h"

namespace {

// Rows are turned into bits a piece at a time in a buffer that stays in the
// fastest cache, then packed as one-bit rows.
constexpr uint64_t kPiecePixels = 4096;

}  // namespace

void inkPlaneBits(const uint8_t* colours, uint64_t count, InkPlane which, bool invert, uint8_t* bits) {
    const uint8_t ink = which == InkPlane::black ? 0 : 2;
    // The bit of a pixel without this ink. In the black plane, colours 0, 1, 2 give 0, 1, 1, or 1,
    // 0, 0 inverted.
    const uint8_t paper = invert ? 0 : 1;
    for (uint64_t x = 0; x < count; ++x) bits[x] = static_cast<uint8_t>((colours[x] != ink) == paper);
}

void packInkRow(const uint8_t* colours, uint64_t count, InkPlane which, bool invert, ByteLayout layout, uint8_t* out) {
    uint8_t bits[kPiecePixels];
    // A full piece is a multiple of 8 pixels, so it fills exactly 512 bytes and the next starts on
    // a byte boundary.
    for (uint64_t x = 0; x < count; x += kPiecePixels, out += kPiecePixels / 8) {
        const uint64_t n = std::min(kPiecePixels, count - x);
        inkPlaneBits(colours + x, n, which, invert, bits);
        packRowPixels(bits, n, layout, BitSense::light, out);
    }
}

uint64_t inkPlaneBytes(const PlaneSize& plane) { return packedByteCount(plane.width, plane.height, ByteLayout::rows); }

void packInkPlane(const BitPlane& plane, InkPlane which, bool invert, ByteLayout layout, uint8_t* out) {
    const uint64_t perRow = (uint64_t{plane.width} + 7) / 8;
    const uint8_t* row = plane.bits.data;
    // Zero width leaves nothing to pack, whatever the height.
    for (uint32_t y = 0; y < plane.height && perRow > 0; ++y, row += plane.width, out += perRow)
        packInkRow(row, plane.width, which, invert, layout, out);
}
