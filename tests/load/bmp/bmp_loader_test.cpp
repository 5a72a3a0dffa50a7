// The container: headers, palette placement, row layout, direct-colour rows,
// refusals and files that end early.
#include "load/bmp/bmp_loader.h"

#include <gtest/gtest.h>

#include <array>

#include "bmp_bytes.h"
#include "load/bmp/bmp_headers.h"
#include "platform/memory_budget.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

// The pixel the file stores at `index`.
Rgba pixel(const Loaded& image, size_t index) {
    const uint8_t* p = image.stored(index);
    return {p[0], p[1], p[2], p[3]};
}

TEST(RowStride, RoundsBitsUpToWholeFourByteUnits) {
    struct Case { uint32_t width, bits; uint64_t stride; };
    for (Case c : {Case{1, 24, 4}, Case{3, 24, 12}, Case{5, 24, 16}, Case{12, 1, 4}, Case{33, 1, 8},
                   Case{9, 4, 8}, Case{0, 24, 0}, Case{0x80000000u, 32, 0x200000000ull}})
        EXPECT_EQ(rowStride(c.width, c.bits), c.stride) << c.width << " x " << c.bits;
}

TEST(Load, TwentyFourBitRowsInFileOrderWithPaddingSkipped) {
    // 3 x 2, bottom-up: stored row 0 is the bottom row. Each row is 9 bytes plus 3 padding.
    Bytes f = bmpHeaders(54, 3, 2, 24);
    f.u8({1, 2, 3, 4, 5, 6, 7, 8, 9}).fill(3, 0xEE);
    f.u8({10, 11, 12, 13, 14, 15, 16, 17, 18}).fill(3, 0xEE);
    Loaded image = loadBytes(f);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(image.picture.pixelCount(), 6u);
    EXPECT_EQ(pixel(image, 0), (Rgba{3, 2, 1, 255}));
    EXPECT_EQ(pixel(image, 2), (Rgba{9, 8, 7, 255}));
    EXPECT_EQ(pixel(image, 3), (Rgba{12, 11, 10, 255}));  // second row starts after the padding
    EXPECT_EQ(pixel(image, 5), (Rgba{18, 17, 16, 255}));
}

TEST(Load, SixteenAndThirtyTwoBitDirectColour) {
    Bytes f16 = bmpHeaders(54, 3, 1, 16);
    f16.u16(0x7FFF).u16(0x8000).u16(0x7C00 | 0x0001).fill(2);
    Loaded image = loadBytes(f16);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(pixel(image, 0), (Rgba{248, 248, 248, 255}));
    EXPECT_EQ(pixel(image, 1), (Rgba{0, 0, 0, 255}));  // the top bit is ignored
    EXPECT_EQ(pixel(image, 2), (Rgba{248, 0, 8, 255}));

    Bytes f32 = bmpHeaders(54, 2, 1, 32);
    f32.u8({1, 2, 3, 4, 5, 6, 7, 8});
    image = loadBytes(f32);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(pixel(image, 0), (Rgba{3, 2, 1, 4}));
    EXPECT_EQ(pixel(image, 1), (Rgba{7, 6, 5, 8}));
}

TEST(Load, NegativeSizesAreMagnitudesAndTheLastStoredRowPrintsFirst) {
    // Top-down (negative height): stored row 0 is the top of the picture,
    // yet, as for every BMP, the last stored row is printed first.
    Bytes f = bmpHeaders(54, -1, -2, 24);
    f.u8({0, 0, 255}).fill(1).u8({0, 255, 0}).fill(1);
    Loaded image = loadBytes(f);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(image.picture.width, 1u);
    EXPECT_EQ(image.picture.height, 2u);
    const uint8_t* first = image.picture.pixels.data;
    EXPECT_EQ((Rgba{first[0], first[1], first[2], first[3]}), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(image, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(magnitude(INT32_MIN), 2147483648u);
}

TEST(Load, FileShorterThanBothHeaderReadsStillLoadsCompletely) {
    // 1 x 1, 24-bit: 58 bytes in all, far fewer than the 122 the header reads ask for.
    Bytes f = bmpHeaders(54, 1, 1, 24);
    f.u8({10, 200, 250, 0});
    ASSERT_EQ(f.v.size(), 58u);
    Loaded image = loadBytes(f);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(pixel(image, 0), (Rgba{250, 200, 10, 255}));
}

TEST(Load, MissingPixelDataDecodesAsZeroBytes) {
    // Two rows claimed, only the first present.
    Bytes f = bmpHeaders(54, 1, 2, 32);
    f.u8({9, 9, 9, 9});
    Loaded image = loadBytes(f);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(pixel(image, 1), (Rgba{0, 0, 0, 0}));

    // Pixel data that starts beyond the end of the file.
    Bytes g = bmpHeaders(5000, 1, 1, 24);
    g.u8({9, 9, 9, 0});
    image = loadBytes(g);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(pixel(image, 0), (Rgba{0, 0, 0, 255}));
}

TEST(Load, PaletteStartsRightAfterTheDeclaredHeaderSize) {
    // A 108-byte header: the palette is at 14 + 108 = 122, not at 54.
    Bytes f = fileHeader(122 + 8);
    f.u32(108).u32(1).u32(1).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0).u32(2).u32(0);
    f.fill(108 - 40, 0x77);
    f.u8({1, 2, 3, 4, 5, 6, 7, 8});  // entry 0, entry 1 (B G R reserved)
    f.u8({0x80, 0, 0, 0});           // one pixel: bit 7 set, entry 1
    Loaded image = loadBytes(f);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(pixel(image, 0), (Rgba{7, 6, 5, 8}));
}

TEST(Load, PaletteEntriesAreCappedByTheBitCount) {
    // clrUsed 300 in an 8-bit file: 256 entries are read, then the pixels follow at bfOffBits.
    Bytes f = bmpHeaders(54 + 300 * 4, 2, 1, 8, 0, 300);
    for (int i = 0; i < 300; ++i) f.u8({uint8_t(i), 0, 0, 0});
    f.u8({255, 1, 0, 0});
    Loaded image = loadBytes(f);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(pixel(image, 0), (Rgba{0, 0, 255, 0}));
    EXPECT_EQ(pixel(image, 1), (Rgba{0, 0, 1, 0}));

    // clrUsed 1: entry 1 is not supplied and stays zero.
    Bytes g = bmpHeaders(58, 2, 1, 1, 0, 1);
    g.u8({50, 60, 70, 80}).u8({0x40, 0, 0, 0});
    image = loadBytes(g);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(pixel(image, 0), (Rgba{70, 60, 50, 80}));
    EXPECT_EQ(pixel(image, 1), (Rgba{0, 0, 0, 0}));
}

TEST(Load, CoreHeaderHasSixteenBitSizesAndThreeBytePalette) {
    Bytes f = fileHeader(26 + 6 + 1);  // one stray byte between the palette and the pixels
    f.u32(12).u16(3).u16(1).u16(1).u16(1);
    f.u8({1, 2, 3, 4, 5, 6}).fill(1);
    f.u8({0xA0, 0, 0, 0});
    Loaded image = loadBytes(f);
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(image.picture.width, 3u);
    EXPECT_EQ(image.picture.height, 1u);
    EXPECT_EQ(pixel(image, 0), (Rgba{6, 5, 4, 0}));
    EXPECT_EQ(pixel(image, 1), (Rgba{3, 2, 1, 0}));
    EXPECT_EQ(pixel(image, 2), (Rgba{6, 5, 4, 0}));
}

TEST(Load, EmptyPictureLoadsWithoutPixels) {
    Loaded image = loadBytes(bmpHeaders(54, 0, 70000, 24));
    ASSERT_EQ(image.status, LoadStatus::ok);
    EXPECT_EQ(image.picture.width, 0u);
    EXPECT_EQ(image.picture.height, 70000u);
    EXPECT_EQ(image.picture.pixels.data, nullptr);
}

struct Refusal {
    const char* what;
    Bytes file;
    LoadStatus status;
    const char* reason;  // what the loader says is wrong
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class LoadRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(LoadRefuses, AndLeavesNoPixels) {
    Loaded image = loadBytes(GetParam().file);
    EXPECT_EQ(image.status, GetParam().status);
    EXPECT_EQ(image.picture.pixels.data, nullptr);
    PictureReader reader;
    openPictureInMemory(GetParam().file.v.data(), GetParam().file.v.size(), reader);
    EXPECT_EQ(reader.problem.what, GetParam().reason);
}

Bytes withPixels(Bytes b, size_t n) { return b.fill(n, 0xFF); }

INSTANTIATE_TEST_SUITE_P(
    Files, LoadRefuses,
    ::testing::Values(
        Refusal{"signature", [] { Bytes b = bmpHeaders(54, 1, 1, 24); b.v[1] = 'A'; return withPixels(b, 4); }(), LoadStatus::notAPicture, ""},
        Refusal{"empty file", Bytes{}, LoadStatus::notAPicture, "an empty file"},
        Refusal{"rle4", withPixels(bmpHeaders(54, 1, 1, 4, 2), 4), LoadStatus::unsupported, "BMP with RLE4 compression"},
        Refusal{"jpeg", withPixels(bmpHeaders(54, 1, 1, 24, 4), 4), LoadStatus::unsupported, "BMP with JPEG compression"},
        Refusal{"png", withPixels(bmpHeaders(54, 1, 1, 24, 5), 4), LoadStatus::unsupported, "BMP with PNG compression"},
        Refusal{"compression 6", withPixels(bmpHeaders(54, 1, 1, 32, 6), 4), LoadStatus::unsupported, "BMP with alpha bit fields compression"},
        Refusal{"rgb 0 bits", withPixels(bmpHeaders(54, 1, 1, 0), 4), LoadStatus::unsupported, "BMP with 0 bits per pixel"},
        Refusal{"rgb 2 bits", withPixels(bmpHeaders(54, 1, 1, 2), 4), LoadStatus::unsupported, "BMP with 2 bits per pixel"},
        Refusal{"rgb 64 bits", withPixels(bmpHeaders(54, 1, 1, 64), 8), LoadStatus::unsupported, "BMP with 64 bits per pixel"},
        Refusal{"rgb 30000 bits", withPixels(bmpHeaders(54, 1, 1, 30000), 8), LoadStatus::unsupported, "BMP with 30000 bits per pixel"},
        Refusal{"bitfields 24 bits", withPixels(bmpHeaders(54, 1, 1, 24, 3), 16), LoadStatus::unsupported, "BMP with bit fields of 24 bits per pixel"},
        Refusal{"bitfields 8 bits", withPixels(bmpHeaders(54, 1, 1, 8, 3), 16), LoadStatus::unsupported, "BMP with bit fields of 8 bits per pixel"},
        Refusal{"rle8 4 bits", withPixels(bmpHeaders(54, 1, 1, 4, 1), 4), LoadStatus::unsupported, "BMP with RLE8 compression of 4 bits per pixel"},
        // 10^10 pixels do not fit a 32-bit count; the file is 60 bytes long.
        Refusal{"100000 x 100000", withPixels(bmpHeaders(54, 100000, 100000, 24), 6), LoadStatus::tooLarge, "100000 x 100000 pixels, more than 4294967295 in all"},
        Refusal{"-2^31 x -2^31", withPixels(bmpHeaders(54, INT32_MIN, INT32_MIN, 1), 6), LoadStatus::tooLarge, "2147483648 x 2147483648 pixels, more than 4294967295 in all"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Load, UnopenableFileAndPicturesBeyondTheBudget) {
    Picture picture;
    EXPECT_EQ(loadPicture("/nonexistent/dir/none.bmp", LoadOptions(), picture), LoadStatus::cannotOpen);

    // 10 x 2, 24-bit, from memory: loading holds 80 bytes of pixels and one
    // stored row of 32.
    Bytes f = bmpHeaders(54, 10, 2, 24);
    f.fill(64, 0xFF);
    EXPECT_EQ(loadBytes(f, 112).status, LoadStatus::ok);
    Loaded refused = loadBytes(f, 111);
    EXPECT_EQ(refused.status, LoadStatus::tooLarge);
    EXPECT_EQ(refused.picture.pixels.data, nullptr);
}

}  // namespace
