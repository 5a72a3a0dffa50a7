// The renderers with grey levels and e-paper colours: packing 2 and 4 bits a
// pixel against a packer written pixel by pixel, the c header and pgm by
// their exact bytes, hex and bin digits, and the two colour planes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/plane_fixtures.h"
#include "render/renderers.h"

namespace {

// Builds a plane whose pixels hold values rather than just on and off. The kind and the count are
// set afterwards, since planeFromPixels is given only the size and the values. For colours the
// values are 0 black, 1 white and 2 the third colour, with a count of 3.
BitPlane valuePlane(uint32_t width, uint32_t height, const std::vector<uint8_t>& values, PlaneValues kind,
                    uint32_t levels) {
    BitPlane plane = planeFromPixels(width, height, values);
    plane.values = kind;
    plane.levels = levels;
    return plane;
}

// The level count is stated twice, here in the options and in the plane by valuePlane, and a test
// that expects output passes the same number to both. A levels plane with options that ask for
// none is refused, as the last test shows for pgm.
RenderOptions levelOptions(uint32_t levels, ByteLayout layout = ByteLayout::rows, bool invert = false) {
    RenderOptions o = named("pic", "pic.bmp", layout, invert);
    o.levels = levels;
    return o;
}

// The name e is what the expected headers are built from: E_WIDTH, e_black and e_color.
RenderOptions colourOptions(ColourPalette palette, ByteLayout layout = ByteLayout::rows, bool invert = false) {
    RenderOptions o = named("e", "e.png", layout, invert);
    o.colours = palette;
    return o;
}

// Going through the iterators keeps zero bytes inside the text, and uint8_t lets bytes of 0x80 and
// up compare equal to literals such as 0xC0 where char is signed.
std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Each row ceil(w b / 8) bytes; pixel x at bits 8 - b - b (x % per byte)
// (rows) or b (x % per byte) (rows-lsb).
std::vector<uint8_t> referenceLevels(const std::vector<uint8_t>& values, uint32_t w, uint32_t h, uint32_t b,
                                     ByteLayout layout) {
    // For 5 pixels of 2 bits this gives 4 pixels a byte and (10 + 7) / 8 = 2 bytes a row. Each row
    // starts on a new byte.
    const uint32_t perByte = 8 / b, rowBytes = (w * b + 7) / 8;
    std::vector<uint8_t> out(size_t{rowBytes} * h, 0);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t k = x % perByte;
            // With 2 bits a pixel the shifts run 6, 4, 2, 0 for rows and 0, 2, 4, 6 for rows-lsb.
            const uint32_t shift = layout == ByteLayout::rows ? 8 - b - b * k : b * k;
            // OR is enough because the buffer starts as zeros and each pixel has its own bits.
            // Values must stay below 2^b, or they would spill into a neighbour; unused bits of a
            // row's last byte stay 0.
            out[size_t{y} * rowBytes + x / perByte] |= uint8_t(values[size_t{y} * w + x] << shift);
        }
    return out;
}

TEST(LevelPacking, OddWidthsInBothRowLayouts) {
    std::mt19937 random(5);
    // Widths up to 9 cover rows that fill their last byte and rows that don't, at both depths.
    // 4099 does the same for a long row: at 2 bits it needs 1025 bytes, the last with three
    // pixels. Three rows show that each one starts on its own byte.
    for (uint32_t levels : {4u, 16u})
        for (ByteLayout layout : {ByteLayout::rows, ByteLayout::rowsLsb})
            for (uint32_t w : {1u, 3u, 5u, 7u, 8u, 9u, 4099u})
                for (uint32_t h : {1u, 3u}) {
                    std::vector<uint8_t> values(size_t{w} * h);
                    for (uint8_t& v : values) v = uint8_t(random() % levels);
                    const BitPlane plane = valuePlane(w, h, values, PlaneValues::levels, levels);
                    EXPECT_EQ(bytesOf(render(OutputFormat::raw, plane, levelOptions(levels, layout))),
                              referenceLevels(values, w, h, levels == 4 ? 2 : 4, layout))
                        << levels << " levels, " << w << " x " << h << " layout " << int(layout);
                }
}

TEST(LevelPacking, HighAndLowBitsWorkedByHand) {
    // Values 0, 1, 2, 3 are the bits 00 01 10 11, 0x1B, and the fifth pixel opens a new byte at
    // the top, 0xC0. In rows-lsb the same four fill the byte from the bottom, 3 << 6 | 2 << 4 | 1
    // << 2 = 0xE4, and the fifth gives 0x03.
    const BitPlane four = valuePlane(5, 1, {0, 1, 2, 3, 3}, PlaneValues::levels, 4);
    EXPECT_EQ(bytesOf(render(OutputFormat::raw, four, levelOptions(4))), (std::vector<uint8_t>{0x1B, 0xC0}));
    EXPECT_EQ(bytesOf(render(OutputFormat::raw, four, levelOptions(4, ByteLayout::rowsLsb))),
              (std::vector<uint8_t>{0xE4, 0x03}));
    const BitPlane sixteen = valuePlane(3, 1, {0xA, 0x5, 0xF}, PlaneValues::levels, 16);
    EXPECT_EQ(bytesOf(render(OutputFormat::raw, sixteen, levelOptions(16))), (std::vector<uint8_t>{0xA5, 0xF0}));
    EXPECT_EQ(bytesOf(render(OutputFormat::raw, sixteen, levelOptions(16, ByteLayout::rowsLsb))),
              (std::vector<uint8_t>{0x5A, 0x0F}));
}

TEST(CHeaderLevels, SmallPictureExactly) {
    // The second row is 3 3 2 1 1: 11 11 10 01 is 0xF9, then 01 in the top bits is 0x40. The
    // comment behind each row shows one digit a pixel without padding, and the text ends at #endif
    // with no newline.
    const BitPlane plane = valuePlane(5, 2, {0, 1, 2, 3, 0, 3, 3, 2, 1, 1}, PlaneValues::levels, 4);
    EXPECT_EQ(render(OutputFormat::c, plane, levelOptions(4)),
              "// pic.bmp: 5 x 2 pixels, 4 levels, layout rows (leftmost pixel in the high bits), 0 = black\n"
              "#ifndef PIXELSIEVE_PIC_H\n#define PIXELSIEVE_PIC_H\n#include <stdint.h>\n"
              "#ifndef PROGMEM\n#define PROGMEM\n#endif\n#define PIC_WIDTH 5\n#define PIC_HEIGHT 2\n"
              "static const uint8_t pic[] PROGMEM = {\n"
              "    0x1B, 0x00, // 01230\n"
              "    0xF9, 0x40, // 33211\n"
              "};\n#endif");
    const BitPlane sixteen = valuePlane(3, 1, {0xA, 0x5, 0xF}, PlaneValues::levels, 16);
    // Inverting leaves the bytes at 0x5A, 0x0F, the same as the raw test gets without it. What
    // differs is the meaning given in the first line, 0 = white.
    const std::string text = render(OutputFormat::c, sixteen, levelOptions(16, ByteLayout::rowsLsb, true));
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "// pic.bmp: 3 x 1 pixels, 16 levels, layout rows-lsb (leftmost pixel in the low bits), 0 = white");
    EXPECT_NE(text.find("\n    0x5A, 0x0F, // A5F\n};\n#endif"), std::string::npos) << text;
}

TEST(CHeaderColours, TwoArraysExactly) {
    // Each pixel puts a bit in both arrays, and 0 is ink. Row 0 is black, white, red: the black
    // array gets 0 1 1, 0x60, and the colour array 1 1 0, 0xC0. White is 1 in both. The drawings
    // show # for a 1 bit, so the ink is where the dots are.
    const BitPlane plane = valuePlane(3, 2, {0, 1, 2, 2, 2, 0}, PlaneValues::colours, 3);
    EXPECT_EQ(render(OutputFormat::c, plane, colourOptions(ColourPalette::bwr)),
              "// e.png: 3 x 2 pixels, black/white/red planes, layout rows (bit 7 = leftmost pixel), 0 = ink\n"
              "#ifndef PIXELSIEVE_E_H\n#define PIXELSIEVE_E_H\n#include <stdint.h>\n"
              "#ifndef PROGMEM\n#define PROGMEM\n#endif\n#define E_WIDTH 3\n#define E_HEIGHT 2\n"
              "static const uint8_t e_black[] PROGMEM = {\n"
              "    0x60, // .##\n"
              "    0xC0, // ##.\n"
              "};\n"
              "static const uint8_t e_color[] PROGMEM = {\n"
              "    0xC0, // ##.\n"
              "    0x20, // ..#\n"
              "};\n#endif");
    // Inverted, ink is 1 and white is 0 in both arrays. Row 0 then has its black pixel in bit 0,
    // 0x01, and its coloured one in bit 2, 0x04. The five padding bits are 0 in either sense.
    const std::string inverted = render(OutputFormat::c, plane, colourOptions(ColourPalette::bwy, ByteLayout::rowsLsb, true));
    EXPECT_EQ(inverted.substr(0, inverted.find('\n')),
              "// e.png: 3 x 2 pixels, black/white/yellow planes, layout rows-lsb (bit 0 = leftmost pixel), 1 = ink");
    EXPECT_NE(inverted.find("e_black[] PROGMEM = {\n    0x01, // #..\n    0x04, // ..#\n};\n"
                            "static const uint8_t e_color[] PROGMEM = {\n    0x04, // ..#\n    0x03, // ##.\n};\n#endif"),
              std::string::npos)
        << inverted;
}

TEST(CHeaderColours, NoPixelsGivesTwoOneByteArrays) {
    // Standard C has no arrays of size zero, so each array gets a single 0x00 to let the header
    // compile. That byte stands for no pixels and therefore has no drawing behind it.
    const BitPlane plane = valuePlane(5, 0, {}, PlaneValues::colours, 3);
    const std::string text = render(OutputFormat::c, plane, colourOptions(ColourPalette::bwr));
    EXPECT_NE(text.find("e_black[] PROGMEM = {\n    0x00,\n};\nstatic const uint8_t e_color[] PROGMEM = {\n    0x00,\n};\n#endif"),
              std::string::npos)
        << text;
}

TEST(RawColours, BlackPlaneThenColourPlane) {
    // The same picture as in the header test, so the bytes can be compared: the whole black plane
    // comes first, then the whole colour plane, with nothing between them.
    const BitPlane plane = valuePlane(3, 2, {0, 1, 2, 2, 2, 0}, PlaneValues::colours, 3);
    EXPECT_EQ(bytesOf(render(OutputFormat::raw, plane, colourOptions(ColourPalette::bwr))),
              (std::vector<uint8_t>{0x60, 0xC0, 0xC0, 0x20}));
    EXPECT_EQ(bytesOf(render(OutputFormat::raw, plane, colourOptions(ColourPalette::bwy, ByteLayout::rowsLsb, true))),
              (std::vector<uint8_t>{0x01, 0x04, 0x04, 0x03}));
    // A row of 4100 pixels is packed in pieces: the padding of the last byte only.
    std::vector<uint8_t> values(4100);
    // The values repeat 0, 1, 2, a period that doesn't divide eight, so a piece that started at
    // the wrong pixel would change the bits.
    for (size_t i = 0; i < values.size(); ++i) values[i] = uint8_t(i % 3);
    const std::string wide = render(OutputFormat::raw, valuePlane(4100, 1, values, PlaneValues::colours, 3),
                                    colourOptions(ColourPalette::bwr));
    // 4100 pixels take 512 full bytes and one half-filled one, 513 a plane. This must be an ASSERT
    // because the lines below index up to byte 513, the first of the colour plane.
    ASSERT_EQ(wide.size(), 2u * 513);
    EXPECT_EQ(uint8_t(wide[0]), 0x6D);    // .##.##.# : 0 black, 1 white, 2 red, ...
    EXPECT_EQ(uint8_t(wide[512]), 0xD0);  // pixels 4096 ... 4099: 1 2 0 1 -> black plane 1101
    EXPECT_EQ(uint8_t(wide[513]), 0xDB);  // ##.##.## : red every third pixel from x = 2
}

TEST(RowsLevels, HexAndBinDigits) {
    const BitPlane four = valuePlane(4, 2, {0, 1, 2, 3, 3, 3, 0, 0}, PlaneValues::levels, 4);
    // Hex spends one digit on a pixel at either depth, while bin spends as many digits as the
    // pixel has bits, two here and four for 16 levels. Rows are split by a newline, with none
    // after the last.
    EXPECT_EQ(render(OutputFormat::hex, four, levelOptions(4)), "0123\n3300");
    EXPECT_EQ(render(OutputFormat::bin, four, levelOptions(4)), "00011011\n11110000");
    RenderOptions prefixed = levelOptions(16);
    prefixed.prefix = true;
    const BitPlane sixteen = valuePlane(3, 1, {0xA, 0x5, 0xF}, PlaneValues::levels, 16);
    EXPECT_EQ(render(OutputFormat::hex, sixteen, prefixed), "0xA5F");
    EXPECT_EQ(render(OutputFormat::bin, sixteen, prefixed), "0b101001011111");
    // With no pixels there is neither a prefix nor a blank line for each of the three rows.
    EXPECT_EQ(render(OutputFormat::hex, valuePlane(0, 3, {}, PlaneValues::levels, 16), prefixed), "");
}

TEST(PgmFile, HeaderThenOneBytePerLevel) {
    const BitPlane plane = valuePlane(3, 2, {0, 7, 15, 1, 2, 3}, PlaneValues::levels, 16);
    // The length 16 is given because the data starts with a zero byte, at which a string made from
    // the bare literal would end. It is 10 header bytes and 6 pixels. The header's third number is
    // the highest level, levels - 1, and the pixels are written unscaled.
    EXPECT_EQ(render(OutputFormat::pgm, plane, levelOptions(16)), std::string("P5\n3 2\n15\n\x00\x07\x0F\x01\x02\x03", 16));
    EXPECT_EQ(render(OutputFormat::pgm, valuePlane(4, 1, {3, 2, 1, 0}, PlaneValues::levels, 4), levelOptions(4)),
              std::string("P5\n4 1\n3\n\x03\x02\x01\x00", 13));
    EXPECT_EQ(render(OutputFormat::pgm, valuePlane(5, 0, {}, PlaneValues::levels, 4), levelOptions(4)), "P5\n5 0\n3\n");
    EXPECT_TRUE(rendererFor(OutputFormat::pgm).binary);
    EXPECT_STREQ(rendererFor(OutputFormat::pgm).extension, ".pgm");
}

// A renderer given a plane it does not take writes nothing.
TEST(Renderers, RefuseAPlaneTheyDoNotTake) {
    // Three different mismatches follow: a format that doesn't take grey levels, a format that
    // does but with default options, and options that ask for colours while the plane holds
    // levels.
    const BitPlane plane = valuePlane(2, 1, {1, 2}, PlaneValues::levels, 4);
    ResultText text;
    EXPECT_FALSE(renderText(rendererFor(OutputFormat::xbm), plane, levelOptions(4), text));
    EXPECT_FALSE(renderText(rendererFor(OutputFormat::pgm), plane, RenderOptions(), text));
    EXPECT_FALSE(renderText(rendererFor(OutputFormat::hex), plane, colourOptions(ColourPalette::bwr), text));
}

}  // namespace
