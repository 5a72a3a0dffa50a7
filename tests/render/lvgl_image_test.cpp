// The lvgl format: the worked 10 x 3 example for both LVGL versions and both
// colour formats, the bits of every size, grey levels as I2 and I4, and the
// sizes each version holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "render/lvgl_image.h"
#include "render/plane_fixtures.h"
#include "render/renderers.h"

namespace {

// Builds the string from the reported length, not up to the first 0 byte, so a stray 0 inside the
// text would show up in a comparison. A failed render is reported but does not stop the test.
std::string render(const BitPlane& plane, const RenderOptions& options) {
    ResultText text;
    EXPECT_TRUE(renderText(rendererFor(OutputFormat::lvgl), plane, options, text));
    return std::string(text.c_str(), text.length);
}

// The source name stays logo.png whatever `name` is, so the first line of the output always
// mentions logo.png. `name` decides the identifiers: "pic" gives `pic_map`. Tests that use another
// name therefore search for parts of the text instead of comparing it whole.
RenderOptions lvgl(LvglVersion version, LvglColour colour, const char* name = "logo", bool invert = false) {
    RenderOptions options;
    options.name = name;
    options.sourceName = "logo.png";
    options.lvglVersion = version;
    options.lvglColour = colour;
    options.invert = invert;
    return options;
}

// Ends with the array's opening line, which contains `logo_map`, so it only matches output
// rendered under the name "logo". What follows it directly is the first line of the map.
const char kPrelude[] =
    "#if defined(LV_LVGL_H_INCLUDE_SIMPLE)\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\"\n#endif\n"
    "#ifndef LV_ATTRIBUTE_LARGE_CONST\n#define LV_ATTRIBUTE_LARGE_CONST\n#endif\n"
    "static const LV_ATTRIBUTE_LARGE_CONST uint8_t logo_map[] = {\n";
// Two entries of four bytes, index 0 black and index 1 white, each with a last byte of 0xFF. The
// three colour bytes of an entry are equal, so these tests cannot tell one channel order from
// another.
const char kPalette[] = "    0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,\n";
// Ten pixels take two bytes, the leftmost pixel in the highest bit and the last six bits 0. Row
// one is 1000 0000 01, which pads to 0x80, 0x40.
const char kExampleRows[] =
    "    0x80, 0x40, // #........#\n"
    "    0xCC, 0xC0, // ##..##..##\n"
    "    0xAA, 0x80, // #.#.#.#.#.\n";
// The example's dark pixels: what A1 draws.
const char kExampleDarkRows[] =
    "    0x7F, 0x80, // .########.\n"
    "    0x33, 0x00, // ..##..##..\n"
    "    0x55, 0x40, // .#.#.#.#.#\n";
// Starts after the colour format line, the one header line that differs between I1 and A1. Width,
// height and stride are those of the 10 x 3 example; the stride is 10 bits rounded up to 2 bytes.
// There is no newline after the last brace, and whole-text comparisons depend on that.
const char kTail9[] =
    "    .header.flags = 0,\n    .header.w = 10,\n    .header.h = 3,\n    .header.stride = 2,\n"
    "    .data_size = sizeof(logo_map),\n    .data = logo_map,\n};";
// The version 8 header has no magic, flags or stride; it has the `always_zero` and `reserved`
// fields instead.
const char kTail8[] =
    "    .header.always_zero = 0,\n    .header.reserved = 0,\n    .header.w = 10,\n    .header.h = 3,\n"
    "    .data_size = sizeof(logo_map),\n    .data = logo_map,\n};";

TEST(LvglImage, WorkedExampleInEachVersionAndColourFormat) {
    struct Case {
        LvglVersion version;
        LvglColour colour;
        std::string text;
    };
    // Begins with the brace that closes the map and stops right before the `.header.cf` line, so
    // each case can put its own colour format between this and the tail.
    const std::string dsc9 = "};\nconst lv_image_dsc_t logo = {\n    .header.magic = LV_IMAGE_HEADER_MAGIC,\n";
    const std::string dsc8 = "};\nconst lv_img_dsc_t logo = {\n";
    const Case cases[] = {
        {LvglVersion::v9, LvglColour::i1,
         "// logo.png: 10 x 3 pixels, LVGL 9 image, I1 (index 1 = light)\n" + std::string(kPrelude) + kPalette +
             kExampleRows + dsc9 + "    .header.cf = LV_COLOR_FORMAT_I1,\n" + kTail9},
        {LvglVersion::v8, LvglColour::i1,
         "// logo.png: 10 x 3 pixels, LVGL 8 image, I1 (index 1 = light)\n" + std::string(kPrelude) + kPalette +
             kExampleRows + dsc8 + "    .header.cf = LV_IMG_CF_INDEXED_1BIT,\n" + kTail8},
        {LvglVersion::v8, LvglColour::a1,
         "// logo.png: 10 x 3 pixels, LVGL 8 image, A1 (1 = drawn)\n" + std::string(kPrelude) + kExampleDarkRows +
             dsc8 + "    .header.cf = LV_IMG_CF_ALPHA_1BIT,\n" + kTail8},
        // Only the program refuses a1 for LVGL 9; the renderer writes what it is asked.
        {LvglVersion::v9, LvglColour::a1,
         "// logo.png: 10 x 3 pixels, LVGL 9 image, A1 (1 = drawn)\n" + std::string(kPrelude) + kExampleDarkRows +
             dsc9 + "    .header.cf = LV_COLOR_FORMAT_A1,\n" + kTail9},
    };
    // All four cases render this one plane, in which 1 is light. The A1 cases expect the
    // complement, so the flip to dark pixels has to happen in the renderer.
    const BitPlane plane = planeFromPixels(10, 3, pixelsFromArt(exampleArt()));
    for (const Case& c : cases)
        EXPECT_EQ(render(plane, lvgl(c.version, c.colour)), c.text) << int(c.version) << " " << int(c.colour);
}

// Setting `invert` must not flip the bits a second time. The first row of the plane, 0111 1111 10,
// stays 0x7F, 0x80 in I1, and A1 complements it back to 0x80, 0x40.
TEST(LvglImage, InvertedPlaneFlipsBothColourFormats) {
    // --invert arrives as an inverted plane: I1 shows its bits, A1 draws its 0 bits,
    // which are the light pixels of the picture.
    const BitPlane inverted = planeFromPixels(10, 3, pixelsFromArt({".########.", "..##..##..", ".#.#.#.#.#"}));
    const std::string i1 = render(inverted, lvgl(LvglVersion::v9, LvglColour::i1, "logo", true));
    // The searched text runs from the palette to the closing brace, so a missing or an extra row
    // fails too.
    EXPECT_NE(i1.find(std::string(kPalette) + kExampleDarkRows + "};"), std::string::npos) << i1;
    const std::string a1 = render(inverted, lvgl(LvglVersion::v8, LvglColour::a1, "logo", true));
    // The rows must follow the prelude directly, which also shows that A1 writes no palette.
    EXPECT_NE(a1.find(std::string(kPrelude) + kExampleRows + "};"), std::string::npos) << a1;
}

// The map's lines as the file must show them, from the pixel-by-pixel packer.
std::string expectedMap(const std::vector<uint8_t>& pixels, uint32_t w, uint32_t h, bool alpha) {
    // `alpha` is passed as the packer's `dark`, which flips only pixels inside the picture.
    // Padding bits therefore stay 0 in both formats: a dark row of 10 pixels ends in 0x80, not
    // 0xBF.
    const std::vector<uint8_t> bytes = referencePack(pixels, w, h, ByteLayout::rows, alpha);
    std::string lines = alpha ? "" : kPalette;
    const size_t perRow = (w + 7) / 8;
    for (uint32_t y = 0; y < h; ++y) {
        lines += "    ";
        for (size_t j = 0; j < perRow; ++j) {
            // Each literal is six characters and a terminating 0, so eight bytes are enough.
            char literal[8];
            std::snprintf(literal, sizeof literal, "0x%02X, ", bytes[y * perRow + j]);
            lines += literal;
        }
        lines += "// ";
        // The comparison with `alpha` works as an exclusive or: '#' stands for a 1 bit in the
        // output, a light pixel in I1 and a dark one in A1.
        for (uint32_t x = 0; x < w; ++x) lines += (pixels[size_t{y} * w + x] != 0) != alpha ? '#' : '.';
        lines += '\n';
    }
    return lines;
}

TEST(LvglImage, EverySizeAroundByteEdges) {
    // The fixed seed gives the same pictures on every run. One generator serves all sizes, so
    // reordering the loops changes the pictures.
    std::mt19937 random(2047);
    const std::string open = "uint8_t pic_map[] = {\n";
    for (uint32_t w : kEdgeSizes)
        for (uint32_t h : {1u, 2u, 9u}) {
            const std::vector<uint8_t> pixels = randomPixels(w, h, random);
            for (LvglColour colour : {LvglColour::i1, LvglColour::a1}) {
                const bool alpha = colour == LvglColour::a1;
                const std::string text = render(planeFromPixels(w, h, pixels), lvgl(LvglVersion::v9, colour, "pic"));
                // The first brace line after the opening closes the map, as the row comments hold
                // only '#' and '.'.
                const size_t start = text.find(open) + open.size();
                EXPECT_EQ(text.substr(start, text.find("};\n") - start), expectedMap(pixels, w, h, alpha))
                    << w << " x " << h << (alpha ? " a1" : " i1");
                EXPECT_NE(text.find("    .header.stride = " + std::to_string((w + 7) / 8) + ",\n"), std::string::npos);
            }
        }
}

TEST(LvglImage, PictureWithoutPixels) {
    // I1 keeps its palette; A1 gets one zero byte, as C has no empty arrays.
    const BitPlane empty = planeFromPixels(5, 0, {});
    const std::string i1 = render(empty, lvgl(LvglVersion::v9, LvglColour::i1, "e"));
    EXPECT_NE(i1.find("e_map[] = {\n" + std::string(kPalette) + "};\n"), std::string::npos) << i1;
    // The stride comes from the width alone, so 5 pixels still give 1 byte although there are no
    // rows.
    EXPECT_NE(i1.find(".header.w = 5,\n    .header.h = 0,\n    .header.stride = 1,\n"), std::string::npos) << i1;
    const std::string a1 = render(planeFromPixels(0, 3, {}), lvgl(LvglVersion::v8, LvglColour::a1, "e"));
    EXPECT_NE(a1.find("e_map[] = {\n    0x00,\n};\n"), std::string::npos) << a1;
}

// The colour stays I1 here; the level count is what leads to I2 for 4 and I4 for 16. It must match
// the count given to `levelPlane`.
RenderOptions levelsOf(uint32_t levels, LvglVersion version, const char* name = "logo") {
    RenderOptions options = lvgl(version, LvglColour::i1, name);
    options.levels = levels;
    return options;
}

// Each level keeps a byte of its own in the plane, as `planeFromPixels` copies values unchanged.
// The buffer is sized from the vector, so `levels` must hold width times height values.
BitPlane levelPlane(uint32_t width, uint32_t height, const std::vector<uint8_t>& levels, uint32_t count) {
    BitPlane plane = planeFromPixels(width, height, levels);
    plane.values = PlaneValues::levels;
    plane.levels = count;
    return plane;
}

// Level i of 4 is the grey i * 255 / 3, so level 1 is 0x55 and level 2 is 0xAA.
const char kGreys4[] =
    "    0x00, 0x00, 0x00, 0xFF, 0x55, 0x55, 0x55, 0xFF, 0xAA, 0xAA, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,\n";
// Level i of 16 is the grey i * 17, so level 10 is 0xAA. The palette is broken into lines of four
// entries.
const char kGreys16[] =
    "    0x00, 0x00, 0x00, 0xFF, 0x11, 0x11, 0x11, 0xFF, 0x22, 0x22, 0x22, 0xFF, 0x33, 0x33, 0x33, 0xFF,\n"
    "    0x44, 0x44, 0x44, 0xFF, 0x55, 0x55, 0x55, 0xFF, 0x66, 0x66, 0x66, 0xFF, 0x77, 0x77, 0x77, 0xFF,\n"
    "    0x88, 0x88, 0x88, 0xFF, 0x99, 0x99, 0x99, 0xFF, 0xAA, 0xAA, 0xAA, 0xFF, 0xBB, 0xBB, 0xBB, 0xFF,\n"
    "    0xCC, 0xCC, 0xCC, 0xFF, 0xDD, 0xDD, 0xDD, 0xFF, 0xEE, 0xEE, 0xEE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,\n";

TEST(LvglImage, GreyLevelsAsI2AndI4) {
    // 5 x 2: the last byte of each row half filled, padded with 0 bits;
    // the leftmost pixel in the high bits.
    struct Case {
        uint32_t levels;
        LvglVersion version;
        std::vector<uint8_t> pixels;
        std::string text;
    };
    const std::string dsc9 = "};\nconst lv_image_dsc_t logo = {\n    .header.magic = LV_IMAGE_HEADER_MAGIC,\n";
    const std::string dsc8 = "};\nconst lv_img_dsc_t logo = {\n";
    // Stops in the middle of the stride line because the stride depends on the level count: 5
    // pixels take 10 bits or 2 bytes as I2, and 20 bits or 3 bytes as I4.
    const std::string tail9 = "    .header.flags = 0,\n    .header.w = 5,\n    .header.h = 2,\n    .header.stride = ";
    const std::string tail = "    .data_size = sizeof(logo_map),\n    .data = logo_map,\n};";
    const std::string tail8 =
        "    .header.always_zero = 0,\n    .header.reserved = 0,\n    .header.w = 5,\n    .header.h = 2,\n" + tail;
    const std::vector<uint8_t> four = {0, 1, 2, 3, 0, 3, 3, 1, 0, 2};
    const std::vector<uint8_t> sixteen = {0, 5, 10, 15, 7, 15, 0, 1, 14, 8};
    // Levels 0, 1, 2, 3 are 00 01 10 11 in bits, which is 0x1B; the fifth pixel starts a new byte.
    const std::string rows4 = "    0x1B, 0x00, // 01230\n    0xF4, 0x80, // 33102\n";
    const std::string rows16 = "    0x05, 0xAF, 0x70, // 05AF7\n    0xF0, 0x1E, 0x80, // F01E8\n";
    const Case cases[] = {
        {4, LvglVersion::v9, four,
         "// logo.png: 5 x 2 pixels, LVGL 9 image, I2 (index = level)\n" + std::string(kPrelude) + kGreys4 + rows4 +
             dsc9 + "    .header.cf = LV_COLOR_FORMAT_I2,\n" + tail9 + "2,\n" + tail},
        {4, LvglVersion::v8, four,
         "// logo.png: 5 x 2 pixels, LVGL 8 image, I2 (index = level)\n" + std::string(kPrelude) + kGreys4 + rows4 +
             dsc8 + "    .header.cf = LV_IMG_CF_INDEXED_2BIT,\n" + tail8},
        {16, LvglVersion::v9, sixteen,
         "// logo.png: 5 x 2 pixels, LVGL 9 image, I4 (index = level)\n" + std::string(kPrelude) + kGreys16 + rows16 +
             dsc9 + "    .header.cf = LV_COLOR_FORMAT_I4,\n" + tail9 + "3,\n" + tail},
        {16, LvglVersion::v8, sixteen,
         "// logo.png: 5 x 2 pixels, LVGL 8 image, I4 (index = level)\n" + std::string(kPrelude) + kGreys16 + rows16 +
             dsc8 + "    .header.cf = LV_IMG_CF_INDEXED_4BIT,\n" + tail8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render(levelPlane(5, 2, c.pixels, c.levels), levelsOf(c.levels, c.version)), c.text)
            << c.levels << " levels, LVGL " << (c.version == LvglVersion::v9 ? 9 : 8);
}

// The map's lines of a plane of levels, from a packer written pixel by pixel.
std::string expectedLevelMap(const std::vector<uint8_t>& levels, uint32_t w, uint32_t h, uint32_t count) {
    const uint32_t bits = count == 4 ? 2 : 4;
    const uint32_t stride = (w * bits + 7) / 8;
    std::string lines = count == 4 ? kGreys4 : kGreys16;
    for (uint32_t y = 0; y < h; ++y) {
        std::vector<uint8_t> bytes(stride, 0);
        // A level never crosses a byte edge, since 2 and 4 both divide 8. With 2 bits, pixel 5
        // starts at bit 10: byte 1, shifted left by 8 - 2 - 2 = 4. The OR needs the bytes to start
        // at 0.
        for (uint32_t x = 0; x < w; ++x)
            bytes[x * bits / 8] |= static_cast<uint8_t>(levels[size_t{y} * w + x] << (8 - bits - x * bits % 8));
        lines += "    ";
        for (uint8_t b : bytes) {
            char literal[8];
            std::snprintf(literal, sizeof literal, "0x%02X, ", b);
            lines += literal;
        }
        lines += "// ";
        for (uint32_t x = 0; x < w; ++x) lines += "0123456789ABCDEF"[levels[size_t{y} * w + x]];
        lines += '\n';
    }
    return lines;
}

TEST(LvglImage, GreyLevelsOfEverySizeAroundByteEdges) {
    std::mt19937 random(16);
    const std::string open = "uint8_t pic_map[] = {\n";
    for (uint32_t count : {4u, 16u})
        for (uint32_t w : kEdgeSizes)
            for (uint32_t h : {1u, 2u, 9u}) {
                std::vector<uint8_t> levels(size_t{w} * h);
                // The remainder keeps each level below `count`, which the palette and the hex
                // digit lookup in `expectedLevelMap` both need.
                for (uint8_t& l : levels) l = static_cast<uint8_t>(random() % count);
                const std::string text =
                    render(levelPlane(w, h, levels, count), levelsOf(count, LvglVersion::v9, "pic"));
                const size_t start = text.find(open) + open.size();
                EXPECT_EQ(text.substr(start, text.find("};\n") - start), expectedLevelMap(levels, w, h, count))
                    << w << " x " << h << ", " << count << " levels";
                // Rounds up the row's bits, not its pixels: 9 pixels are 18 bits or 3 bytes as I2,
                // and 36 bits or 5 bytes as I4.
                const uint32_t stride = (w * (count == 4 ? 2 : 4) + 7) / 8;
                EXPECT_NE(text.find("    .header.stride = " + std::to_string(stride) + ",\n"), std::string::npos);
            }
    // Without pixels: the palette alone.
    const std::string empty = render(levelPlane(0, 3, {}, 16), levelsOf(16, LvglVersion::v8, "e"));
    EXPECT_NE(empty.find("e_map[] = {\n" + std::string(kGreys16) + "};\n"), std::string::npos) << empty;
}

TEST(LvglImage, SidesEachVersionHolds) {
    struct Case {
        LvglVersion version;
        uint32_t width, height;
        bool fits;
    };
    // Width and height are each pushed one past the limit on their own, so a check of only one
    // side would fail. The limits are the largest 11-bit and 16-bit numbers.
    const Case cases[] = {
        {LvglVersion::v8, 2047, 2047, true},   {LvglVersion::v8, 2048, 1, false},
        {LvglVersion::v8, 1, 2048, false},     {LvglVersion::v9, 2048, 2048, true},
        {LvglVersion::v9, 65535, 65535, true}, {LvglVersion::v9, 65536, 1, false},
        {LvglVersion::v9, 1, 65536, false},
    };
    for (const Case& c : cases) {
        // Only the dimensions are filled in, so even 65535 x 65535 needs no pixel memory.
        PlaneSize plane;
        plane.width = c.width;
        plane.height = c.height;
        const std::string problem = sizeProblem(rendererFor(OutputFormat::lvgl), plane, lvgl(c.version, LvglColour::i1));
        EXPECT_EQ(problem.empty(), c.fits) << c.width << " x " << c.height << ": " << problem;
    }
    // Only the width is too large here, yet the message names both limits. A1 is used to show that
    // the limit does not depend on the colour format.
    PlaneSize big;
    big.width = 3000;
    big.height = 20;
    EXPECT_EQ(sizeProblem(rendererFor(OutputFormat::lvgl), big, lvgl(LvglVersion::v8, LvglColour::a1)),
              "3000 x 20 pixels; an LVGL 8 image holds at most 2047 x 2047 (fit it with --size:WxH, or use --lvgl:9)");
    // Other formats hold any size.
    EXPECT_EQ(sizeProblem(rendererFor(OutputFormat::c), big, lvgl(LvglVersion::v8, LvglColour::a1)), "");
}

}  // namespace
