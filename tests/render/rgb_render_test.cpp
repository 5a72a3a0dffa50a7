// A colour display's values and bytes: both RGB565 byte orders, RGB332,
// RGB888 and ARGB8888 in raw, c and lvgl; the mask; the preview's channels;
// and what a c header and an lvgl file say in their first lines.
#include <gtest/gtest.h>

#include <spng.h>

#include <string>
#include <vector>

#include "render/plane_fixtures.h"
#include "render/rgb_bytes.h"

namespace {

// The pixels in these tests come with their channels already cut to the format's widths, four
// bytes each with alpha last; rgb only says how they are packed.
RenderOptions colours(RgbFormat rgb, bool mask = false) {
    RenderOptions o = named("pic", "pic.png");
    o.rgb = rgb;
    o.mask = mask;
    return o;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Full red (31, 0, 0), opaque; then a blue-green (0, 63, 1) at alpha 127,
// below a mask's 128.
const std::vector<uint8_t> kTwo565 = {31, 0, 0, 255, 0, 63, 1, 127};

TEST(RgbBytes, EachFormatsValuesInMemoryOrder) {
    struct Case {
        RgbFormat format;
        std::vector<uint8_t> pixels;
        std::vector<uint8_t> raw;
    };
    // Full red in RGB565 is 31 << 11 = 0xF800, stored low byte first as 00 F8; the swapped format
    // stores the high byte first. In RGB332, green 7 and blue 3 give 7 << 2 | 3 = 0x1F. RGB888
    // keeps red first, while ARGB8888 is a 32-bit value stored low byte first, so blue leads.
    const Case cases[] = {
        {RgbFormat::rgb565, kTwo565, {0x00, 0xF8, 0xE1, 0x07}},
        {RgbFormat::rgb565Swapped, kTwo565, {0xF8, 0x00, 0x07, 0xE1}},
        {RgbFormat::rgb332, {7, 0, 0, 255, 0, 7, 3, 127}, {0xE0, 0x1F}},
        {RgbFormat::rgb888, {0x12, 0x34, 0x56, 255, 0xAB, 0xCD, 0xEF, 0}, {0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF}},
        {RgbFormat::argb8888, {0x12, 0x34, 0x56, 0xFF, 0xAB, 0xCD, 0xEF, 0x7F},
         {0x56, 0x34, 0x12, 0xFF, 0xEF, 0xCD, 0xAB, 0x7F}},
    };
    for (const Case& c : cases) {
        const BitPlane plane = rgbPlane(2, 1, c.pixels);
        EXPECT_EQ(bytesOf(render(OutputFormat::raw, plane, colours(c.format))), c.raw) << rgbFormatName(c.format);
        // The mask follows: the first pixel drawn, the second not.
        std::vector<uint8_t> masked = c.raw;
        // One bit a pixel, the first in the top bit: alpha 255 sets it, and the second pixel's
        // alpha is below 128 in every case, so 1000 0000.
        masked.push_back(0x80);
        EXPECT_EQ(bytesOf(render(OutputFormat::raw, plane, colours(c.format, true))), masked);
    }
}

TEST(RgbBytes, TheCArrayHoldsTheValuesTheLibrariesName) {
    const BitPlane plane = rgbPlane(2, 1, kTwo565);
    const std::string plain = render(OutputFormat::c, plane, colours(RgbFormat::rgb565));
    // Searching through to #endif also shows that no mask array follows when no mask was asked
    // for.
    EXPECT_NE(plain.find("static const uint16_t pic[] PROGMEM = {\n    0xF800, 0x07E1,\n};\n#endif"), std::string::npos)
        << plain;
    EXPECT_NE(plain.find("tft.setSwapBytes(true)"), std::string::npos);
    // Swapped values appear as 16-bit numbers with their bytes exchanged, 0xF800 as 0x00F8, and
    // the setSwapBytes hint turns from true to false with them.
    const std::string swapped = render(OutputFormat::c, plane, colours(RgbFormat::rgb565Swapped, true));
    EXPECT_NE(swapped.find("    0x00F8, 0xE107,\n};\nstatic const uint8_t pic_mask[] PROGMEM = {\n    0x80, // #.\n};\n#endif"),
              std::string::npos)
        << swapped;
    EXPECT_NE(swapped.find("tft.setSwapBytes(false)"), std::string::npos);
    const BitPlane argb = rgbPlane(1, 1, {0x12, 0x34, 0x56, 0x7F});
    EXPECT_NE(render(OutputFormat::c, argb, colours(RgbFormat::argb8888)).find("uint32_t pic[] PROGMEM = {\n    0x7F123456,\n"),
              std::string::npos);
}

TEST(RgbBytes, SixteenValuesALineAndOneForNoPixels) {
    std::vector<uint8_t> pixels;
    // With red and green 0, the RGB332 value is the blue channel itself, so the array counts 0 to
    // 3 over and over and the 17th value, 0, stands alone on the second line.
    for (int i = 0; i < 17; ++i) pixels.insert(pixels.end(), {0, 0, uint8_t(i % 4), 255});
    const std::string text = render(OutputFormat::c, rgbPlane(17, 1, pixels), colours(RgbFormat::rgb332));
    EXPECT_NE(text.find("    0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, "
                        "0x02, 0x03,\n    0x00,\n};"),
              std::string::npos)
        << text;
    // A picture of 5 x 0 still gets one zero in each array, as standard C and C++ have no arrays
    // of length zero.
    const std::string empty = render(OutputFormat::c, rgbPlane(5, 0, {}), colours(RgbFormat::rgb565, true));
    EXPECT_NE(empty.find("pic[] PROGMEM = {\n    0x0000,\n};\nstatic const uint8_t pic_mask[] PROGMEM = {\n    0x00,\n};"),
              std::string::npos)
        << empty;
}

// The preview's channels as the panel shows them: k bits repeated.
TEST(RgbBytes, PreviewShowsWhatThePanelShows) {
    const BitPlane plane = rgbPlane(2, 1, {31, 63, 31, 255, 16, 32, 1, 100});
    ResultText text;
    RenderOptions o = colours(RgbFormat::rgb565, true);
    ASSERT_TRUE(renderText(rendererFor(OutputFormat::png), plane, o, text));
    spng_ctx* ctx = spng_ctx_new(0);
    ASSERT_EQ(spng_set_png_buffer(ctx, text.bytes.data, text.length), 0);
    // Two pixels of four bytes. SPNG_FMT_PNG keeps the file's own layout, so the comparison also
    // depends on the file being 8-bit RGBA.
    std::vector<uint8_t> rgba(8);
    ASSERT_EQ(spng_decode_image(ctx, rgba.data(), rgba.size(), SPNG_FMT_PNG, 0), 0);
    spng_ctx_free(ctx);
    // Repeating the top bits fills the low ones: 5-bit 16 is 10000, shown as 10000100 = 132, and
    // 6-bit 32 becomes 10000010 = 130. Alpha 100 is below the mask's 128, so it turns to 0 while
    // the colour stays.
    EXPECT_EQ(rgba, (std::vector<uint8_t>{255, 255, 255, 255, 16 * 8 + 4, 32 * 4 + 2, 8, 0}));
}

TEST(RgbBytes, LvglFormatsAndTheirBytes) {
    struct Case {
        RgbFormat format;
        bool mask;
        LvglVersion version;
        const char* cf;
        const char* bytes;  // the map's first line
        const char* more;   // elsewhere in the file
    };
    // The same two pixels throughout, so 31 stays 0x1F in the 8-bit formats. With alpha, v9 puts
    // all the alpha bytes after the colours and the stride stays 2 x 2 = 4, whereas v8 puts each
    // alpha byte right behind its pixel. Alpha 127 is kept as 0x7F, not cut to one bit. v8 fixes
    // its pixel format at compile time, hence the #if lines.
    const Case cases[] = {
        {RgbFormat::rgb565, false, LvglVersion::v9, "LV_COLOR_FORMAT_RGB565", "0x00, 0xF8, 0xE1, 0x07,\n",
         ".header.stride = 4,"},
        {RgbFormat::rgb565, true, LvglVersion::v9, "LV_COLOR_FORMAT_RGB565A8", "0x00, 0xF8, 0xE1, 0x07,\n    0xFF, 0x7F,\n",
         ".header.stride = 4,"},
        {RgbFormat::rgb565Swapped, false, LvglVersion::v9, "LV_COLOR_FORMAT_RGB565_SWAPPED", "0xF8, 0x00, 0x07, 0xE1,\n",
         "LVGL 9.3 and later"},
        {RgbFormat::rgb888, false, LvglVersion::v9, "LV_COLOR_FORMAT_RGB888", "0x00, 0x00, 0x1F, 0x01, 0x3F, 0x00,\n",
         ".header.stride = 6,"},
        {RgbFormat::argb8888, false, LvglVersion::v9, "LV_COLOR_FORMAT_ARGB8888",
         "0x00, 0x00, 0x1F, 0xFF, 0x01, 0x3F, 0x00, 0x7F,\n", ".header.stride = 8,"},
        {RgbFormat::rgb565, false, LvglVersion::v8, "LV_IMG_CF_TRUE_COLOR", "0x00, 0xF8, 0xE1, 0x07,\n",
         "#if LV_COLOR_DEPTH != 16 || LV_COLOR_16_SWAP != 0\n#error"},
        {RgbFormat::rgb565, true, LvglVersion::v8, "LV_IMG_CF_TRUE_COLOR_ALPHA", "0x00, 0xF8, 0xFF, 0xE1, 0x07, 0x7F,\n",
         "LV_COLOR_16_SWAP != 0"},
        {RgbFormat::rgb565Swapped, false, LvglVersion::v8, "LV_IMG_CF_TRUE_COLOR", "0xF8, 0x00, 0x07, 0xE1,\n",
         "#if LV_COLOR_DEPTH != 16 || LV_COLOR_16_SWAP != 1\n"},
        {RgbFormat::argb8888, false, LvglVersion::v8, "LV_IMG_CF_TRUE_COLOR_ALPHA",
         "0x00, 0x00, 0x1F, 0xFF, 0x01, 0x3F, 0x00, 0x7F,\n", "#if LV_COLOR_DEPTH != 32\n"},
    };
    const BitPlane plane = rgbPlane(2, 1, kTwo565);
    for (const Case& c : cases) {
        RenderOptions o = colours(c.format, c.mask);
        o.lvglVersion = c.version;
        const std::string text = render(OutputFormat::lvgl, plane, o);
        EXPECT_NE(text.find(std::string(".header.cf = ") + c.cf + ","), std::string::npos) << text;
        // The closing brace is part of the search, so extra bytes after the expected ones fail
        // too.
        EXPECT_NE(text.find(std::string("pic_map[] = {\n    ") + c.bytes + "};"), std::string::npos) << text;
        EXPECT_NE(text.find(c.more), std::string::npos) << text;
    }
    // Kept apart from the table because its pixel needs channels of 3, 3 and 2 bits, which kTwo565
    // exceeds.
    RenderOptions rgb332 = colours(RgbFormat::rgb332);
    rgb332.lvglVersion = LvglVersion::v8;
    const BitPlane small = rgbPlane(1, 1, {7, 0, 3, 255});
    EXPECT_NE(render(OutputFormat::lvgl, small, rgb332).find("#if LV_COLOR_DEPTH != 8\n"), std::string::npos);
}

}  // namespace
