// The container: headers, palette placement, row layout, direct-colour rows,
// refusals and files that end early.
#include "bmp/bitmap_image.h"

#include <gtest/gtest.h>

#include <array>

#include "bmp/memory_budget.h"
#include "bmp_bytes.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

// Reads one decoded pixel as R, G, B, A; the index counts pixels in stored order, without row
// padding.
Rgba pixel(const BitmapImage& image, size_t index) {
    const uint8_t* p = image.pixels.data + index * 4;
    return {p[0], p[1], p[2], p[3]};
}

// 33 pixels of 1 bit need 33 bits, which round up to 64, or 8 bytes. The last case, 2^31 pixels of
// 4 bytes, gives 2^33 and so needs a 64-bit result.
TEST(RowStride, RoundsBitsUpToWholeFourByteUnits) {
    struct Case { uint32_t width, bits; uint64_t stride; };
    for (Case c : {Case{1, 24, 4}, Case{3, 24, 12}, Case{5, 24, 16}, Case{12, 1, 4}, Case{33, 1, 8},
                   Case{9, 4, 8}, Case{0, 24, 0}, Case{0x80000000u, 32, 0x200000000ull}})
        EXPECT_EQ(rowStride(c.width, c.bits), c.stride) << c.width << " x " << c.bits;
}

TEST(Load, TwentyFourBitRowsInFileOrderWithPaddingSkipped) {
    // 3 x 2, bottom-up: stored row 0 is the bottom row. Each row is 9 bytes plus 3 padding.
    Bytes f = bmpHeaders(54, 3, 2, 24);
    // The padding value 0xEE occurs in no pixel, so a reader that fails to skip it gives wrong
    // colours in the second row.
    f.u8({1, 2, 3, 4, 5, 6, 7, 8, 9}).fill(3, 0xEE);
    f.u8({10, 11, 12, 13, 14, 15, 16, 17, 18}).fill(3, 0xEE);
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f, "a.bmp").c_str()));
    EXPECT_EQ(image.pixelCount, 6u);
    EXPECT_EQ(pixel(image, 0), (Rgba{3, 2, 1, 255}));
    EXPECT_EQ(pixel(image, 2), (Rgba{9, 8, 7, 255}));
    EXPECT_EQ(pixel(image, 3), (Rgba{12, 11, 10, 255}));  // second row starts after the padding
    EXPECT_EQ(pixel(image, 5), (Rgba{18, 17, 16, 255}));
}

TEST(Load, SixteenAndThirtyTwoBitDirectColour) {
    Bytes f16 = bmpHeaders(54, 3, 1, 16);
    // Five bits a channel, widened by a shift of 3: 31 becomes 248, not 255, and the blue value 1
    // becomes 8. Three pixels take 6 bytes, so 2 bytes of padding complete the row.
    f16.u16(0x7FFF).u16(0x8000).u16(0x7C00 | 0x0001).fill(2);
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f16, "16.bmp").c_str()));
    EXPECT_EQ(pixel(image, 0), (Rgba{248, 248, 248, 255}));
    EXPECT_EQ(pixel(image, 1), (Rgba{0, 0, 0, 255}));  // the top bit is ignored
    EXPECT_EQ(pixel(image, 2), (Rgba{248, 0, 8, 255}));

    Bytes f32 = bmpHeaders(54, 2, 1, 32);
    f32.u8({1, 2, 3, 4, 5, 6, 7, 8});
    // Loads into the record that already holds the 16-bit picture, so this also checks that a
    // second load replaces the first. The fourth stored byte comes back as alpha.
    ASSERT_TRUE(image.load(writeTempFile(f32, "32.bmp").c_str()));
    EXPECT_EQ(pixel(image, 0), (Rgba{3, 2, 1, 4}));
    EXPECT_EQ(pixel(image, 1), (Rgba{7, 6, 5, 8}));
}

TEST(Load, NegativeSizesAreMagnitudesAndRowsStayInFileOrder) {
    Bytes f = bmpHeaders(54, -1, -2, 24);
    f.u8({0, 0, 255}).fill(1).u8({0, 255, 0}).fill(1);
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f, "a.bmp").c_str()));
    EXPECT_EQ(image.width(), 1u);
    EXPECT_EQ(image.height(), 2u);
    EXPECT_EQ(pixel(image, 0), (Rgba{255, 0, 0, 255}));  // first stored row is row 0
    // 2^31 has no int32_t form, so the magnitude has to be unsigned.
    EXPECT_EQ(BitmapImage::magnitude(INT32_MIN), 2147483648u);
}

TEST(Load, FileShorterThanBothHeaderReadsStillLoadsCompletely) {
    // 1 x 1, 24-bit: 58 bytes in all, far fewer than the 122 the header reads ask for.
    Bytes f = bmpHeaders(54, 1, 1, 24);
    f.u8({10, 200, 250, 0});
    ASSERT_EQ(f.v.size(), 58u);
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f, "a.bmp").c_str()));
    EXPECT_EQ(pixel(image, 0), (Rgba{250, 200, 10, 255}));
}

TEST(Load, MissingPixelDataDecodesAsZeroBytes) {
    // Two rows claimed, only the first present.
    Bytes f = bmpHeaders(54, 1, 2, 32);
    f.u8({9, 9, 9, 9});
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f, "a.bmp").c_str()));
    // Alpha is 0 here because a 32-bit pixel takes it from the file, and missing bytes read as
    // zero.
    EXPECT_EQ(pixel(image, 1), (Rgba{0, 0, 0, 0}));

    // Pixel data that starts beyond the end of the file.
    Bytes g = bmpHeaders(5000, 1, 1, 24);
    g.u8({9, 9, 9, 0});
    ASSERT_TRUE(image.load(writeTempFile(g, "b.bmp").c_str()));
    // A 24-bit pixel stores no alpha, so it stays 255 even when the colour bytes are missing.
    EXPECT_EQ(pixel(image, 0), (Rgba{0, 0, 0, 255}));
}

TEST(Load, PaletteStartsRightAfterTheDeclaredHeaderSize) {
    // A 108-byte header: the palette is at 14 + 108 = 122, not at 54.
    Bytes f = fileHeader(122 + 8);
    // The first 40 bytes of the header, with 2 as the number of colours used. The filler after
    // them is 0x77, so a palette read from offset 54 would show up as 0x77 in the pixel.
    f.u32(108).u32(1).u32(1).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0).u32(2).u32(0);
    f.fill(108 - 40, 0x77);
    f.u8({1, 2, 3, 4, 5, 6, 7, 8});  // entry 0, entry 1 (B G R reserved)
    f.u8({0x80, 0, 0, 0});           // one pixel: bit 7 set, entry 1
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f, "a.bmp").c_str()));
    EXPECT_EQ(pixel(image, 0), (Rgba{7, 6, 5, 8}));
}

TEST(Load, PaletteEntriesAreCappedByTheBitCount) {
    // clrUsed 300 in an 8-bit file: 256 entries are read, then the pixels follow at bfOffBits.
    Bytes f = bmpHeaders(54 + 300 * 4, 2, 1, 8, 0, 300);
    for (int i = 0; i < 300; ++i) f.u8({uint8_t(i), 0, 0, 0});
    f.u8({255, 1, 0, 0});
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f, "a.bmp").c_str()));
    // Entry 255 was written with 255 as its blue byte and 0 as its reserved byte, which comes back
    // as alpha.
    EXPECT_EQ(pixel(image, 0), (Rgba{0, 0, 255, 0}));
    EXPECT_EQ(pixel(image, 1), (Rgba{0, 0, 1, 0}));

    // clrUsed 1: entry 1 is not supplied and stays zero.
    Bytes g = bmpHeaders(58, 2, 1, 1, 0, 1);
    // 0x40 has bit 7 clear and bit 6 set: the first pixel uses entry 0, the second the entry that
    // was not supplied.
    g.u8({50, 60, 70, 80}).u8({0x40, 0, 0, 0});
    ASSERT_TRUE(image.load(writeTempFile(g, "b.bmp").c_str()));
    EXPECT_EQ(pixel(image, 0), (Rgba{70, 60, 50, 80}));
    EXPECT_EQ(pixel(image, 1), (Rgba{0, 0, 0, 0}));
}

TEST(Load, CoreHeaderHasSixteenBitSizesAndThreeBytePalette) {
    // The palette starts at 14 + 12 = 26 and fills 6 bytes, so the stray byte is at 32 and the
    // pixels at 33. A reader that took the pixels to follow the palette directly would be one byte
    // off.
    Bytes f = fileHeader(26 + 6 + 1);  // one stray byte between the palette and the pixels
    f.u32(12).u16(3).u16(1).u16(1).u16(1);
    f.u8({1, 2, 3, 4, 5, 6}).fill(1);
    // 0xA0 begins with the bits 1, 0, 1, so the pixels use entries 1, 0 and 1. Three-byte entries
    // have no reserved byte, and alpha comes back as 0.
    f.u8({0xA0, 0, 0, 0});
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f, "a.bmp").c_str()));
    EXPECT_EQ(image.width(), 3u);
    EXPECT_EQ(image.height(), 1u);
    EXPECT_EQ(pixel(image, 0), (Rgba{6, 5, 4, 0}));
    EXPECT_EQ(pixel(image, 1), (Rgba{3, 2, 1, 0}));
    EXPECT_EQ(pixel(image, 2), (Rgba{6, 5, 4, 0}));
}

// One zero side is enough to make the picture empty. Loading succeeds with a null pixel pointer,
// so callers must tell success by the return value and not by the pointer.
TEST(Load, EmptyPictureLoadsWithoutPixels) {
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(bmpHeaders(54, 0, 70000, 24), "a.bmp").c_str()));
    EXPECT_EQ(image.pixelCount, 0u);
    EXPECT_EQ(image.pixels.data, nullptr);
}

// A file that load must turn down, with a label that also becomes the name of its test.
struct Refusal {
    const char* what;
    Bytes file;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of a dump of the
// struct's bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class LoadRefuses : public ::testing::TestWithParam<Refusal> {};

// Runs once for each file in the list below, with a fresh record each time.
TEST_P(LoadRefuses, AndLeavesNoPixels) {
    BitmapImage image;
    EXPECT_FALSE(image.load(writeTempFile(GetParam().file, "a.bmp").c_str()));
    EXPECT_EQ(image.pixels.data, nullptr);
}

// Takes the headers by value, so the caller's copy is not changed, and appends n bytes of 0xFF.
// With pixel data present, a refusal comes from the headers and not from a short file.
Bytes withPixels(Bytes b, size_t n) { return b.fill(n, 0xFF); }

INSTANTIATE_TEST_SUITE_P(
    Files, LoadRefuses,
    ::testing::Values(
        Refusal{"signature", [] { Bytes b = bmpHeaders(54, 1, 1, 24); b.v[1] = 'A'; return withPixels(b, 4); }()},
        Refusal{"empty file", Bytes{}},
        Refusal{"rle4", withPixels(bmpHeaders(54, 1, 1, 4, 2), 4)},
        Refusal{"jpeg", withPixels(bmpHeaders(54, 1, 1, 24, 4), 4)},
        Refusal{"png", withPixels(bmpHeaders(54, 1, 1, 24, 5), 4)},
        Refusal{"compression 6", withPixels(bmpHeaders(54, 1, 1, 32, 6), 4)},
        Refusal{"rgb 0 bits", withPixels(bmpHeaders(54, 1, 1, 0), 4)},
        Refusal{"rgb 2 bits", withPixels(bmpHeaders(54, 1, 1, 2), 4)},
        Refusal{"rgb 64 bits", withPixels(bmpHeaders(54, 1, 1, 64), 8)},
        Refusal{"rgb 30000 bits", withPixels(bmpHeaders(54, 1, 1, 30000), 8)},
        Refusal{"bitfields 24 bits", withPixels(bmpHeaders(54, 1, 1, 24, 3), 16)},
        Refusal{"bitfields 8 bits", withPixels(bmpHeaders(54, 1, 1, 8, 3), 16)},
        Refusal{"rle8 4 bits", withPixels(bmpHeaders(54, 1, 1, 4, 1), 4)},
        // 10^10 pixels do not fit a 32-bit count; the file is 60 bytes long.
        Refusal{"100000 x 100000", withPixels(bmpHeaders(54, 100000, 100000, 24), 6)},
        Refusal{"-2^31 x -2^31", withPixels(bmpHeaders(54, INT32_MIN, INT32_MIN, 1), 6)}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ from each other: "rgb 0 bits" becomes "rgb_0_bits". The cast matters because
        // isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Two kinds of failure: a path that cannot be opened keeps the picture loaded before, while a file
// that opens but is refused clears both the pixels and the headers.
TEST(Load, UnopenableFileLeavesTheRecordUnchangedButARefusedOneEmptiesIt) {
    Bytes f = bmpHeaders(54, 1, 1, 24);
    f.fill(4, 0xFF);
    BitmapImage image;
    ASSERT_TRUE(image.load(writeTempFile(f, "good.bmp").c_str()));
    EXPECT_FALSE(image.load("/nonexistent/dir/none.bmp"));
    EXPECT_EQ(image.pixelCount, 1u);
    ASSERT_NE(image.pixels.data, nullptr);

    Bytes bad = f;
    bad.v[0] = 'X';
    EXPECT_FALSE(image.load(writeTempFile(bad, "bad.bmp").c_str()));
    EXPECT_EQ(image.pixels.data, nullptr);
    EXPECT_EQ(image.infoHeader.biWidth, 0);
}

TEST(MemoryBudget, CountsPixelsPlaneTextAndOneRow) {
    // 4 + 1 bytes per pixel, (w + 3) per text row, one stored row.
    EXPECT_EQ(runMemoryNeed(10, 2, 32), 100u + 26u + 32u);
    // The need is 158 bytes, so a limit of exactly that fits and one byte less does not.
    EXPECT_TRUE(fitsMemory(10, 2, 32, 158));
    EXPECT_FALSE(fitsMemory(10, 2, 32, 157));
    EXPECT_TRUE(fitsMemory(10, 2, 32, 0));  // unknown machine size
    // 2^62 pixels at 5 bytes each exceed 64 bits, so this is refused even with the machine size
    // unknown; a wrapped product could pass for a small need.
    EXPECT_FALSE(fitsMemory(0x80000000u, 0x80000000u, 4, 0));
}

}  // namespace
