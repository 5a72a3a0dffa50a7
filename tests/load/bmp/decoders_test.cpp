// Palette rows, RLE8 streams and bit fields, each through a whole file so the
// dispatch from the container is covered too.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "load/bmp/bit_fields.h"
#include "load/bmp/bmp_loader.h"
#include "load/bmp/indexed_rows.h"
#include "bmp_bytes.h"

namespace {

// The entry number of each pixel, read back from a palette whose entry i
// has red = i and alpha = 100 + i; pixels no decoder wrote show as -1.
std::vector<int> entries(const Loaded& image) {
    std::vector<int> out;
    for (size_t i = 0; i < image.picture.pixelCount(); ++i) {
        const uint8_t* p = image.stored(i);
        out.push_back(p[3] == 0 ? -1 : p[0]);
    }
    return out;
}

void appendIdentityPalette(Bytes& b, int n) {
    for (int i = 0; i < n; ++i) b.u8({0, 0, uint8_t(i), uint8_t(100 + i)});
}

Loaded load(const Bytes& b) {
    Loaded image = loadBytes(b);
    EXPECT_EQ(image.status, LoadStatus::ok);
    return image;
}

// --- palette-indexed rows ---------------------------------------------------

TEST(IndexedRow, PixelsWithinAByteLeftmostInTheHighBits) {
    Palette palette;
    for (int i = 0; i < 256; ++i) palette.rgba[i][0] = uint8_t(i);
    struct Case { uint32_t bits, width; std::vector<uint8_t> row; std::vector<int> want; };
    for (const Case& c : {Case{1, 8, {0xA5}, {1, 0, 1, 0, 0, 1, 0, 1}},
                          Case{1, 5, {0xF8}, {1, 1, 1, 1, 1}},
                          Case{1, 10, {0x00, 0xC0}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
                          Case{4, 3, {0x12, 0x3F}, {1, 2, 3}},
                          Case{8, 2, {200, 7}, {200, 7}}}) {
        // Row 1 of a two-row buffer: the row starts at index width, and the
        // marker after it shows that nothing past the width is stored.
        std::vector<uint8_t> pixels((2 * c.width + 1) * 4, 0xEE);
        decodeIndexedRow(c.row.data(), c.width, c.bits, palette, pixels.data() + c.width * 4);
        std::vector<int> got;
        for (uint32_t x = 0; x < c.width; ++x) got.push_back(pixels[(c.width + x) * 4]);
        EXPECT_EQ(got, c.want) << c.bits << "-bit, width " << c.width;
        EXPECT_EQ(pixels[(c.width - 1) * 4], 0xEE);
        EXPECT_EQ(pixels[2 * c.width * 4], 0xEE);
    }
}

TEST(IndexedRow, BlackAndWhiteFileThroughThePalette) {
    // 5 x 2, 1-bit; rows padded to 4 bytes; reserved bytes become alpha.
    Bytes f = bmpHeaders(62, 5, 2, 1, 0, 2);
    f.u8({0, 0, 0, 9, 255, 255, 255, 0});
    f.u8({0xF8, 0, 0, 0}).u8({0x50, 0, 0, 0});
    Loaded image = load(f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(image.stored(i)[0], 255) << i;
    EXPECT_EQ(image.stored(5)[0], 0);  // stored row 1 starts at index 5: bits 0 1 0 1 0
    EXPECT_EQ(image.stored(5)[3], 9);
    EXPECT_EQ(image.stored(6)[0], 255);
}

// --- RLE8 -------------------------------------------------------------------

// An RLE8 file with a 4-entry identity palette; its pixel data starts at
// offset 70, an even offset.
Bytes rle8File(int32_t width, int32_t height, const std::vector<uint8_t>& stream) {
    Bytes f = bmpHeaders(70, width, height, 8, 1, 4);
    appendIdentityPalette(f, 4);
    f.v.insert(f.v.end(), stream.begin(), stream.end());
    return f;
}

TEST(Rle8, RecordsAsTheyDecode) {
    struct Case { const char* what; int32_t width, height; std::vector<uint8_t> stream; std::vector<int> want; };
    const Case cases[] = {
        {"encoded run then end of bitmap", 4, 2, {3, 2, 0, 1}, {2, 2, 2, -1, -1, -1, -1, -1}},
        {"end of line moves to the next row", 4, 2, {1, 1, 0, 0, 2, 3}, {1, -1, -1, -1, 3, 3, -1, -1}},
        {"run continues into the next row", 3, 2, {5, 1}, {1, 1, 1, 1, 1, -1}},
        {"absolute run, odd length, padding skipped", 4, 2, {0, 3, 1, 2, 3, 0, 1, 1, 0, 1},
         {1, 2, 3, 1, -1, -1, -1, -1}},
        {"absolute run, even length, no padding", 4, 2, {0, 4, 3, 2, 1, 0, 1, 1}, {3, 2, 1, 0, 1, -1, -1, -1}},
        {"delta", 4, 3, {0, 2, 1, 1, 2, 3, 0, 1}, {-1, -1, -1, -1, -1, 3, 3, -1, -1, -1, -1, -1}},
        {"delta far to the right stores nothing", 4, 2, {0, 2, 200, 0, 1, 1}, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"run past the last pixel is clipped", 2, 2, {3, 0, 255, 1}, {0, 0, 0, 1}},
        {"absolute run past the end is clipped", 2, 1, {0, 3, 1, 2, 3, 0, 1, 3}, {1, 2}},
        {"no end-of-bitmap record", 2, 1, {1, 3}, {3, -1}},
        {"record cut off by the end of the file", 2, 1, {1, 3, 1}, {3, -1}},
        {"absolute run cut off keeps what it has", 4, 1, {0, 5, 2, 2}, {2, 2, -1, -1}},
        {"delta cut off", 2, 1, {0, 2, 1}, {-1, -1}},
        {"end of line past the last row", 1, 1, {0, 0, 0, 0, 1, 2}, {-1}},
    };
    for (const Case& c : cases) EXPECT_EQ(entries(load(rle8File(c.width, c.height, c.stream))), c.want) << c.what;
}

TEST(Rle8, PaddingFollowsTheRunLengthEvenAtAnOddDataOffset) {
    // Pixel data at offset 71: an odd-length run still has its padding byte skipped.
    Bytes f = bmpHeaders(71, 4, 1, 8, 1, 4);
    appendIdentityPalette(f, 4);
    f.fill(1).u8({0, 3, 1, 2, 3, 0, 1, 2, 0, 1});
    EXPECT_EQ(entries(load(f)), (std::vector<int>{1, 2, 3, 2}));
}

TEST(Rle8, TopDownFileStillFillsRowsInStreamOrder) {
    EXPECT_EQ(entries(load(rle8File(2, -2, {2, 1, 0, 0, 2, 2}))), (std::vector<int>{1, 1, 2, 2}));
}

// --- bit fields -------------------------------------------------------------

TEST(BitFields, ChannelWidening) {
    struct Case { uint32_t mask, value; uint8_t want; };
    for (Case c : {Case{0x1F, 0, 0}, Case{0x1F, 1, 15}, Case{0x1F, 16, 135}, Case{0x1F, 31, 255},
                   Case{0x7E0, 1 << 5, 7}, Case{0x7E0, 63 << 5, 255}, Case{0xFF00, 0xAB00, 0xAB},
                   Case{0x3FF, 0x3FF, 255}, Case{0x3FF, 0x2FF, 0xBF}, Case{0, 0xFFFFFFFF, 0},
                   Case{0xFFFFFFFF, 0x12345678, 0x12}, Case{0x80000000, 0x80000000, 255},
                   // A mask with a gap: 3 set bits, lowest at bit 0; only the low 8 bits are kept.
                   Case{0x0B, 0x0B, static_cast<uint8_t>((0x0B << 5) | 31)}}) {
        EXPECT_EQ(extractChannel(c.value, makeChannelMask(c.mask)), c.want)
            << std::hex << "mask " << c.mask << " value " << c.value;
    }
}

TEST(BitFields, SixteenBit565WithMasksAfterA40ByteHeader) {
    // The three masks follow the 40-byte header; the next four bytes are read
    // as the alpha mask.
    Bytes f = bmpHeaders(70, 3, 1, 16, 3);
    f.u32(0xF800).u32(0x07E0).u32(0x001F).u32(0xF000);
    f.u16(0xFFFF).u16((1 << 11) | (1 << 5) | 1).u16(0).fill(2);
    Loaded image = load(f);
    const uint8_t* p = image.stored(0);
    EXPECT_EQ(std::vector<int>(p, p + 12), (std::vector<int>{255, 255, 255, 255, 15, 7, 15, 0, 0, 0, 0, 0}));
}

TEST(BitFields, ThirtyTwoBitBytesUnchangedWithoutAlphaMask) {
    // A 108-byte header so that the alpha mask is explicitly 0.
    Bytes f = fileHeader(122);
    f.u32(108).u32(2).u32(1).u16(1).u16(32).u32(3).u32(0).u32(0).u32(0).u32(0).u32(0);
    f.u32(0x00FF0000).u32(0x0000FF00).u32(0x000000FF).u32(0).fill(108 - 56);
    f.u32(0xAA123456).u32(0x00FFFFFF);
    Loaded image = load(f);
    const uint8_t* p = image.stored(0);
    EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{0x12, 0x34, 0x56, 0, 255, 255, 255, 0}));
}

TEST(BitFields, ThirtyTwoBitNarrowWideAndGappedMasks) {
    // Masks: red 3 bits with a gap (0b1011), green 10 bits, blue 2 bits, alpha 1 bit.
    for (uint32_t red : {0x0000000Bu, 0x00000007u}) {
        Bytes f = bmpHeaders(70, 2, 1, 32, 3);
        f.u32(red).u32(0x3FF00000).u32(0xC0000000).u32(0x00000100);
        f.u32(0xFFFFFFFF).u32(0x40100001);
        Loaded image = load(f);
        const uint8_t* p = image.stored(0);
        const int r0 = red == 0x0B ? 127 : 255;  // gapped: 0b1011 widened is 383, low 8 bits 127
        EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{r0, 255, 255, 255, 63, 0, 127, 0})) << red;
    }
}

TEST(BitFields, WholeRowsAgreeWithTheChannelRuleForEveryKindOfMask) {
    // Wide, narrow, empty, gapped-wide and gapped-narrow masks, in every channel
    // position, over pseudo-random pixel values.
    const uint32_t masks[][4] = {{0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
                                 {0x00FF00FF, 0xF0F0F0F0, 0x00000001, 0},
                                 {0, 0x80000000, 0x0F000000, 0x00F0F000},
                                 {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}};
    for (const auto& m : masks) {
        Bytes f = bmpHeaders(70, 37, 3, 32, 3);
        f.u32(m[0]).u32(m[1]).u32(m[2]).u32(m[3]);
        std::vector<uint32_t> values;
        uint32_t state = 99;
        for (int i = 0; i < 37 * 3; ++i) values.push_back(state = state * 1664525u + 1013904223u);
        for (uint32_t v : values) f.u32(v);
        Loaded image = load(f);
        for (size_t i = 0; i < values.size(); ++i)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(image.stored(i)[k], extractChannel(values[i], makeChannelMask(m[k])))
                    << std::hex << "mask " << m[k] << " value " << values[i];
    }
}

}  // namespace
