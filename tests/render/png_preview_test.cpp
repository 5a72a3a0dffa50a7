// The PNG preview decoded back with libspng: grey, 1 bit, not interlaced,
// every pixel scale x scale times, a 1 bit white; and the size it promises
// covers the file.
#include <gtest/gtest.h>

#include <spng.h>

#include <random>
#include <string>
#include <vector>

#include "render/plane_fixtures.h"
#include "render/png_preview.h"
#include "render/renderers.h"

namespace {

struct Decoded {
    spng_ihdr ihdr{};
    std::vector<uint8_t> grey;  // one byte a pixel, 0 or 255
};

bool decode(const ResultText& png, Decoded& out) {
    spng_ctx* ctx = spng_ctx_new(0);
    size_t size = 0;
    bool ok = ctx != nullptr && spng_set_png_buffer(ctx, png.bytes.data, static_cast<size_t>(png.length)) == 0 &&
              spng_get_ihdr(ctx, &out.ihdr) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_G8, &size) == 0;
    if (ok) {
        out.grey.resize(size);
        ok = spng_decode_image(ctx, out.grey.data(), size, SPNG_FMT_G8, 0) == 0;
    }
    spng_ctx_free(ctx);
    return ok;
}

RenderOptions scaled(uint32_t scale, bool invert = false) {
    RenderOptions options;
    options.scale = scale;
    options.invert = invert;
    return options;
}

TEST(PngPreview, DecodesToThePlaneScaled) {
    std::mt19937 random(64);
    const uint32_t sizes[][2] = {{10, 3}, {1, 1}, {7, 9}, {8, 2}, {17, 5}, {33, 4}};
    for (const auto& size : sizes)
        for (uint32_t scale : {1u, 3u, 8u, 13u}) {
            SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]) + " at " + std::to_string(scale));
            const std::vector<uint8_t> pixels = randomPixels(size[0], size[1], random);
            const BitPlane plane = planeFromPixels(size[0], size[1], pixels);
            const Renderer& png = rendererFor(OutputFormat::png);
            ResultText text;
            ASSERT_TRUE(renderText(png, plane, scaled(scale), text));
            EXPECT_LE(text.length, png.size(plane, scaled(scale)));
            EXPECT_EQ(text.c_str()[text.length], '\0');
            Decoded d;
            ASSERT_TRUE(decode(text, d));
            EXPECT_EQ(d.ihdr.width, size[0] * scale);
            EXPECT_EQ(d.ihdr.height, size[1] * scale);
            EXPECT_EQ(d.ihdr.bit_depth, 1);
            EXPECT_EQ(d.ihdr.color_type, SPNG_COLOR_TYPE_GRAYSCALE);
            EXPECT_EQ(d.ihdr.interlace_method, 0);
            ASSERT_EQ(d.grey.size(), size_t{d.ihdr.width} * d.ihdr.height);
            size_t wrong = 0;
            for (uint32_t y = 0; y < d.ihdr.height; ++y)
                for (uint32_t x = 0; x < d.ihdr.width; ++x)
                    wrong += d.grey[size_t{y} * d.ihdr.width + x] != (pixels[(y / scale) * size[0] + x / scale] ? 255 : 0);
            EXPECT_EQ(wrong, 0u);
        }
}

TEST(PngPreview, ShowsTheBitsAsBinPrintsThem) {
    // --invert arrives as an inverted plane; the preview shows its bits, the
    // flag changes nothing more.
    const BitPlane plane = planeFromPixels(10, 3, pixelsFromArt(exampleArt()));
    for (bool invert : {false, true}) {
        ResultText text;
        ASSERT_TRUE(renderText(rendererFor(OutputFormat::png), plane, scaled(1, invert), text));
        Decoded d;
        ASSERT_TRUE(decode(text, d));
        std::string rows;
        for (size_t i = 0; i < d.grey.size(); ++i) rows += d.grey[i] ? '#' : '.';
        EXPECT_EQ(rows, "#........#" "##..##..##" "#.#.#.#.#.");
    }
}

TEST(PngPreview, IncompressibleRowsStayWithinTheBound) {
    // Random rows wider than an IDAT chunk: deflate cannot shrink them, so
    // the file is near its bound, and the bound must still hold it.
    std::mt19937 random(3);
    const uint32_t w = 70001, h = 3;
    const BitPlane plane = planeFromPixels(w, h, randomPixels(w, h, random));
    const Renderer& png = rendererFor(OutputFormat::png);
    ResultText text;
    ASSERT_TRUE(renderText(png, plane, scaled(1), text));
    EXPECT_GT(text.length, uint64_t{w} / 8 * h);
    EXPECT_LE(text.length, png.size(plane, scaled(1)));
    Decoded d;
    ASSERT_TRUE(decode(text, d));
}

TEST(PngPreview, SizesItCannotMake) {
    const Renderer& png = rendererFor(OutputFormat::png);
    PlaneSize plane;
    plane.width = 5;
    EXPECT_EQ(sizeProblem(png, plane, scaled(1)), "a picture without pixels makes no PNG");
    plane.width = 40000000;
    plane.height = 2;
    EXPECT_EQ(sizeProblem(png, plane, scaled(53)), "");  // 2120000000 across
    EXPECT_EQ(sizeProblem(png, plane, scaled(54)),
              "the preview would be 2160000000 x 108 pixels; a PNG holds at most 2147483647 a side "
              "(use a smaller --scale)");
    EXPECT_EQ(png.size(plane, scaled(54)), UINT64_MAX);
    // The empty picture: nothing to encode, reported as a failure, never a broken file.
    ResultText text;
    EXPECT_FALSE(renderText(png, planeFromPixels(0, 4, {}), scaled(1), text));
    EXPECT_EQ(text.length, 0u);
}

TEST(RowBits, RunsAcrossBytesMostSignificantBitFirst) {
    uint8_t out[16] = {};
    RowBits row(out);
    const uint8_t bits[] = {1, 0, 1};
    putScaledPixels(row, bits, 3, 3);  // 111000111
    putBitRun(row, 0, 1);
    putBitRun(row, 1, 60);             // then 60 ones: 70 bits in all
    finishRow(row);
    ASSERT_EQ(row.out - out, 9);
    const uint8_t want[] = {0xE3, 0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFC};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], want[i]) << i;
}

}  // namespace
