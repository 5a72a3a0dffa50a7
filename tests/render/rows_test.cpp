// The binary and hexadecimal text layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/binary_rows.h"
#include "render/hex_rows.h"

namespace {

// A plane straight from a string of 0 and 1 characters, row after row.
BitPlane makePlane(uint32_t width, uint32_t height, const std::string& bits) {
    BitPlane plane;
    plane.width = width;
    plane.height = height;
    // One byte a pixel, so bits must hold exactly width x height characters.
    allocateBuffer(plane.bits, bits.size(), false);
    for (size_t i = 0; i < bits.size(); ++i) plane.bits.data[i] = uint8_t(bits[i] - '0');
    return plane;
}

// Also checks that a NUL follows the counted text, so each case that goes through here tests the
// ending too.
std::string text(const ResultText& t) {
    EXPECT_EQ(t.c_str()[t.length], '\0');
    return std::string(t.c_str(), t.length);
}

// Rows are parted by a line break, with none after the last, and the prefix comes before each row.
// A plane with no width or no height gives an empty text, without a prefix or line breaks.
TEST(BinaryRows, LayoutWithAndWithoutPrefix) {
    struct Case { uint32_t w, h; std::string bits; bool prefix; std::string want; };
    for (const Case& c : {Case{3, 2, "101000", false, "101\n000"}, Case{3, 2, "101000", true, "0b101\n0b000"},
                          Case{1, 1, "1", false, "1"}, Case{1, 1, "0", true, "0b0"},
                          Case{0, 4, "", true, ""}, Case{5, 0, "", false, ""}}) {
        ResultText t;
        ASSERT_TRUE(renderBinaryRows(makePlane(c.w, c.h, c.bits), c.prefix, t));
        EXPECT_EQ(text(t), c.want) << c.w << "x" << c.h << " prefix " << c.prefix;
    }
}

// A row that does not fill its last digit is padded with zeros on the right: 10111 becomes 1011
// 1000, thus B8. Each row starts a new digit: in the 6 x 2 case 110011 gives CC and 101010 gives
// A8.
TEST(HexRows, OneDigitPerFourPixelsLeftmostMostSignificant) {
    struct Case { uint32_t w, h; std::string bits; bool prefix; std::string want; };
    for (const Case& c : {Case{5, 1, "10111", false, "B8"}, Case{5, 1, "10111", true, "0xB8"},
                          Case{4, 1, "0001", false, "1"}, Case{1, 1, "1", false, "8"},
                          Case{2, 1, "11", false, "C"}, Case{3, 1, "111", false, "E"},
                          Case{8, 2, "1111111100000000", false, "FF\n00"},
                          Case{16, 2, "10100101111100001010010111110000", false, "A5F0\nA5F0"},
                          Case{6, 2, "110011101010", true, "0xCC\n0xA8"}, Case{0, 3, "", true, ""}}) {
        ResultText t;
        ASSERT_TRUE(renderHexRows(makePlane(c.w, c.h, c.bits), c.prefix, t));
        EXPECT_EQ(text(t), c.want) << c.bits;
    }
}

}  // namespace
