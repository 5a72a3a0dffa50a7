// Threshold, plane row order, and the binary and hexadecimal text layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mono/binary_rows.h"
#include "mono/bit_plane.h"
#include "mono/hex_rows.h"

namespace {

// A picture in memory: `rows` in stored order, each pixel R G B A.
BitmapImage makeImage(int32_t width, int32_t height, const std::vector<std::vector<uint8_t>>& rgba) {
    // Needs one four-value entry for each pixel, that is width times the absolute height. A
    // negative height marks rows stored top first, and the count still comes out positive: 3 by -2
    // takes 6 entries.
    BitmapImage image;
    image.infoHeader.biWidth = width;
    image.infoHeader.biHeight = height;
    image.pixelCount = image.width() * image.height();
    EXPECT_EQ(rgba.size(), image.pixelCount);
    allocateBuffer(image.pixels, uint64_t{image.pixelCount} * 4, true);
    // Pixels are packed four bytes apart with no row padding, so pixel i starts at byte i * 4.
    for (size_t i = 0; i < rgba.size(); ++i)
        for (int k = 0; k < 4; ++k) image.pixels.data[i * 4 + k] = rgba[i][k];
    return image;
}

// The plane holds one byte per pixel with the value 0 or 1, so adding '0' gives a readable digit.
// Rows run together without a break: a 3 x 2 plane gives six characters.
std::string planeBits(const BitPlane& plane) {
    std::string s;
    for (size_t i = 0; i < plane.bits.size; ++i) s += char('0' + plane.bits.data[i]);
    return s;
}

// A plane straight from a string of 0 and 1 characters, row after row.
BitPlane makePlane(uint32_t width, uint32_t height, const std::string& bits) {
    // The string must hold width times height digits, and is empty when either is 0. The buffer
    // need not be zeroed because the loop fills each byte.
    BitPlane plane;
    plane.width = width;
    plane.height = height;
    allocateBuffer(plane.bits, bits.size(), false);
    for (size_t i = 0; i < bits.size(); ++i) plane.bits.data[i] = uint8_t(bits[i] - '0');
    return plane;
}

std::string text(const ResultText& t) {
    // Checks that a terminator follows the text, then builds the string from the stated length, so
    // a length that disagrees with the content shows up in the comparison.
    EXPECT_EQ(t.c_str()[t.length], '\0');
    return std::string(t.c_str(), t.length);
}

// The sums are 381, 382, 383, 255, 765 and 0, and the result turns to 1 between 382 and 383,
// around half of 765. Pure red, at 255, stays dark. The second call reuses the filled plane and
// must replace each bit with its opposite.
TEST(BitPlane, ThresholdOnTheSumOfRedGreenAndBlue) {
    BitmapImage image = makeImage(6, 1, {{127, 127, 127, 255}, {128, 127, 127, 255}, {128, 128, 127, 255},
                                         {255, 0, 0, 255}, {255, 255, 255, 0}, {0, 0, 0, 255}});
    BitPlane plane;
    ASSERT_TRUE(buildBitPlane(image, false, plane));
    EXPECT_EQ(planeBits(plane), "001010");  // transparent white is still light
    ASSERT_TRUE(buildBitPlane(image, true, plane));
    EXPECT_EQ(planeBits(plane), "110101");
}

// The row order follows storage and ignores the sign of the height. In the first image the stored
// rows are 000 and 101, so the plane reads 101 then 000; the second stores them the other way
// round.
TEST(BitPlane, LastStoredRowComesFirst) {
    const std::vector<uint8_t> k = {0, 0, 0, 255}, w = {255, 255, 255, 255};
    // Stored bottom-up: row 0 (black) is the bottom of the picture.
    BitPlane plane;
    ASSERT_TRUE(buildBitPlane(makeImage(3, 2, {k, k, k, w, k, w}), false, plane));
    EXPECT_EQ(planeBits(plane), "101000");
    // Stored top row first (negative height): the same order rule prints the bottom row first.
    ASSERT_TRUE(buildBitPlane(makeImage(3, -2, {w, k, w, k, k, k}), false, plane));
    EXPECT_EQ(planeBits(plane), "000101");
}

// Line feeds stand between rows, with none after the last, and the prefix is repeated on each row.
// When either side is 0 the text is empty: four rows of no pixels give neither line feeds nor
// prefixes.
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

// Each row is padded with zeros on the right to a multiple of four, and no digit spans two rows.
// 10111 splits into 1011 and 1000, giving B8; a single 1 becomes 1000, so 8 and not 1. In the 6 x
// 2 case 110011 gives CC and 101010 gives A8.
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
