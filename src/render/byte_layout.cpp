#include "render/byte_layout.h"

#include <cstddef>

namespace {

// Eight plane bytes as one number, the first in the lowest byte whatever the
// machine's byte order (compilers turn this into a single load).
inline uint64_t load8(const uint8_t* p) {
    return uint64_t{p[0]} | uint64_t{p[1]} << 8 | uint64_t{p[2]} << 16 | uint64_t{p[3]} << 24 |
           uint64_t{p[4]} << 32 | uint64_t{p[5]} << 40 | uint64_t{p[6]} << 48 | uint64_t{p[7]} << 56;
}

inline void store8(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Every byte of a loaded group set to 1: XOR with it turns light into dark.
constexpr uint64_t kOnes = 0x0101010101010101u;

// Multipliers that gather the lowest bit of each of eight bytes into the top
// byte of the product. Byte i (bit 8i) meets the multiplier's bits 9k
// (k = 0 ... 7, first) or 7k (k = 1 ... 8, second), and exactly the pairs with
// i + k = 7 (first) or i + k = 8 (second) land in bits 56 to 63; since every
// byte is 0 or 1, all partial products sit on distinct bits and nothing
// carries.
constexpr uint64_t kFirstInBit7 = 0x8040201008040201u;  // byte i -> bit 7 - i
constexpr uint64_t kFirstInBit0 = 0x0102040810204080u;  // byte i -> bit i

// One row's `count` pixels, eight to a byte; a short last byte is padded
// with 0 bits, whatever the sense.
template <uint64_t kGather>
void packRow(const uint8_t* bits, uint64_t count, uint64_t flip, uint8_t* out) {
    const uint64_t whole = count / 8;
    for (uint64_t j = 0; j < whole; ++j, bits += 8)
        *out++ = static_cast<uint8_t>(((load8(bits) ^ flip) * kGather) >> 56);
    const unsigned rest = static_cast<unsigned>(count % 8);
    if (rest != 0) {
        uint64_t v = 0;
        for (unsigned i = 0; i < rest; ++i) v |= uint64_t{bits[i]} << (8 * i);
        const uint64_t restFlip = flip & ((uint64_t{1} << (8 * rest)) - 1);
        *out = static_cast<uint8_t>(((v ^ restFlip) * kGather) >> 56);
    }
}

template <uint64_t kGather>
void packRows(const uint8_t* bits, uint64_t width, uint64_t height, uint64_t flip, uint8_t* out) {
    const uint64_t perRow = (width + 7) / 8;
    for (uint64_t y = 0; y < height; ++y, bits += width, out += perRow) packRow<kGather>(bits, width, flip, out);
}

// Bit of row r (0 = top) of a page.
template <bool kTopInBit7>
constexpr unsigned pageShift(unsigned r) {
    return kTopInBit7 ? 7 - r : r;
}

// One page of `rows` rows (1 to 8) starting at `page`. Eight columns at a
// time: each byte of a loaded row group is 0 or 1, so shifting row r's group
// by its bit number keeps every pixel inside its column's byte, and OR-ing
// the eight groups gives the eight column bytes at once.
template <bool kTopInBit7>
inline uint8_t* packPage(const uint8_t* page, uint64_t width, unsigned rows, uint64_t flip, uint8_t* out) {
    uint64_t x = 0;
    for (; x + 8 <= width; x += 8, out += 8) {
        uint64_t columns = 0;
        for (unsigned r = 0; r < rows; ++r) columns |= (load8(page + r * width + x) ^ flip) << pageShift<kTopInBit7>(r);
        store8(out, columns);
    }
    const unsigned flipBit = static_cast<unsigned>(flip & 1);
    for (; x < width; ++x) {
        unsigned column = 0;
        for (unsigned r = 0; r < rows; ++r) column |= (page[r * width + x] ^ flipBit) << pageShift<kTopInBit7>(r);
        *out++ = static_cast<uint8_t>(column);
    }
    return out;
}

template <bool kTopInBit7>
void packPages(const uint8_t* bits, uint64_t width, uint64_t height, uint64_t flip, uint8_t* out) {
    uint64_t top = 0;
    for (; top + 8 <= height; top += 8) out = packPage<kTopInBit7>(bits + top * width, width, 8, flip, out);
    if (top < height)
        packPage<kTopInBit7>(bits + top * width, width, static_cast<unsigned>(height - top), flip, out);
}

}  // namespace

uint64_t packedByteCount(uint32_t width, uint32_t height, ByteLayout layout) {
    if (isRowLayout(layout)) return (uint64_t{width} + 7) / 8 * height;
    return (uint64_t{height} + 7) / 8 * width;
}

void packBytes(const BitPlane& plane, ByteLayout layout, BitSense sense, uint8_t* out) {
    if (uint64_t{plane.width} * plane.height == 0) return;
    const uint8_t* bits = plane.bits.data;
    const uint64_t flip = sense == BitSense::dark ? kOnes : 0;
    switch (layout) {
        case ByteLayout::rows:
            packRows<kFirstInBit7>(bits, plane.width, plane.height, flip, out);
            break;
        case ByteLayout::rowsLsb:
            packRows<kFirstInBit0>(bits, plane.width, plane.height, flip, out);
            break;
        case ByteLayout::pages:
            packPages<false>(bits, plane.width, plane.height, flip, out);
            break;
        case ByteLayout::pagesMsb:
            packPages<true>(bits, plane.width, plane.height, flip, out);
            break;
    }
}

void packRowPixels(const uint8_t* bits, uint64_t count, ByteLayout layout, BitSense sense, uint8_t* out) {
    const uint64_t flip = sense == BitSense::dark ? kOnes : 0;
    if (layout == ByteLayout::rowsLsb)
        packRow<kFirstInBit0>(bits, count, flip, out);
    else
        packRow<kFirstInBit7>(bits, count, flip, out);
}

const char* layoutName(ByteLayout layout) {
    switch (layout) {
        case ByteLayout::rows: return "rows";
        case ByteLayout::rowsLsb: return "rows-lsb";
        case ByteLayout::pages: return "pages";
        case ByteLayout::pagesMsb: return "pages-msb";
    }
    return "";
}

const char* layoutBitOrder(ByteLayout layout) {
    switch (layout) {
        case ByteLayout::rows: return "bit 7 = leftmost pixel";
        case ByteLayout::rowsLsb: return "bit 0 = leftmost pixel";
        case ByteLayout::pages: return "bit 0 = top row of the page";
        case ByteLayout::pagesMsb: return "bit 7 = top row of the page";
    }
    return "";
}
