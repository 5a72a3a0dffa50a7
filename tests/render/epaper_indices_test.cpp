// Colour e-paper indices in the byte formats: two pixels a byte, the left
// one high, a missing last pixel white (1); the c header's first line, its
// rows drawn as index digits, and raw holding the same bytes; sets.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/epaper_indices.h"
#include "render/plane_fixtures.h"

namespace {

// Takes one index per pixel, row by row. Marking the values as indices is what tells these planes
// apart from ones holding levels.
BitPlane indexPlane(uint32_t width, uint32_t height, const std::vector<uint8_t>& indices) {
    BitPlane plane = planeFromPixels(width, height, indices);
    plane.values = PlaneValues::indices;
    // Seven values, 0 to 6, the same range randomIndexPlane draws from.
    plane.levels = 7;
    return plane;
}

// The generator is passed by reference, so each call carries on its sequence: successive planes
// differ, yet a fixed seed repeats the whole run.
BitPlane randomIndexPlane(uint32_t width, uint32_t height, std::mt19937& random) {
    std::vector<uint8_t> indices(size_t{width} * height);
    for (uint8_t& v : indices) v = static_cast<uint8_t>(random() % 7);
    return indexPlane(width, height, indices);
}

// The name becomes the array and macro names in the header (pic, PIC_WIDTH), while the source
// stays pic.png even when a test passes another name.
RenderOptions indexed(IndexedPalette palette, const char* name = "pic") {
    RenderOptions options = named(name, "pic.png");
    options.indexed = palette;
    return options;
}

// The bytes written pixel by pixel from the rule.
std::string packedByRule(const BitPlane& plane) {
    std::string bytes;
    for (uint32_t y = 0; y < plane.height; ++y)
        for (uint32_t x = 0; x < plane.width; x += 2) {
            const uint8_t* row = plane.bits.data + size_t{y} * plane.width;
            // At an odd width the last pixel has no right neighbour, so white (1) fills the low
            // nibble: the row 1, 2, 3 gives 0x12, 0x31. Each row starts on a new byte.
            const int right = x + 1 < plane.width ? row[x + 1] : 1;
            bytes += char(row[x] * 16 + right);
        }
    return bytes;
}

// The bytes of the c text's array lines, in order.
std::string bytesOfHeader(const std::string& header) {
    std::string bytes;
    // Stepping 4 characters skips the whole literal, 0x and two digits. Sizes in the first line
    // are written "3 x 2", with spaces, so they never match.
    for (size_t at = header.find("0x"); at != std::string::npos; at = header.find("0x", at + 4))
        bytes += char(std::stoi(header.substr(at + 2, 2), nullptr, 16));
    return bytes;
}

TEST(EpaperIndices, TwoPixelsAByteTheLastOneWhiteAtOddWidths) {
    const struct {
        std::vector<uint8_t> row;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {{0}, {0x01}},
        {{6}, {0x61}},
        {{0, 1}, {0x01}},
        {{1, 2, 3}, {0x12, 0x31}},
        {{6, 5, 4, 3, 2, 1, 0}, {0x65, 0x43, 0x21, 0x01}},
        {{3, 3, 5, 5}, {0x33, 0x55}},
    };
    for (const auto& c : cases) {
        // One byte more than the row needs, preset to 0xEE, shows whether packing runs past the
        // end.
        std::vector<uint8_t> out(c.bytes.size() + 1, 0xEE);
        packIndexRow(c.row.data(), c.row.size(), out.data());
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end() - 1), c.bytes) << c.row.size() << " pixels";
        EXPECT_EQ(out.back(), 0xEE) << "written past the row";
        // The size is half the width rounded up: 7 pixels take 4 bytes.
        EXPECT_EQ(indexRowBytes(uint32_t(c.row.size())), c.bytes.size());
    }
}

TEST(EpaperIndices, HeaderNamesThePaletteAndDrawsTheIndices) {
    // Row 0, 1, 2 packs to 0x01, 0x21 and row 3, 5, 6 to 0x35, 0x61. Index 4 is left out because
    // the six colour palette has no such entry.
    const BitPlane plane = indexPlane(3, 2, {0, 1, 2, 3, 5, 6});
    const std::string body =
        "#ifndef PIXELSIEVE_PIC_H\n#define PIXELSIEVE_PIC_H\n#include <stdint.h>\n#ifndef PROGMEM\n#define PROGMEM\n"
        "#endif\n#define PIC_WIDTH 3\n#define PIC_HEIGHT 2\nstatic const uint8_t pic[] PROGMEM = {\n"
        "    0x01, 0x21, // 012\n    0x35, 0x61, // 356\n};\n#endif";
    EXPECT_EQ(render(OutputFormat::c, plane, indexed(IndexedPalette::sevenColour)),
              "// pic.png: 3 x 2 pixels, 7color palette (0 = black, 1 = white, 2 = green, 3 = blue, 4 = red, "
              "5 = yellow, 6 = orange), 2 pixels a byte (left pixel in the high nibble)\n" + body);
    // The same body is expected for both palettes: the palette changes only the first line, not
    // the bytes.
    EXPECT_EQ(render(OutputFormat::c, plane, indexed(IndexedPalette::sixColour)),
              "// pic.png: 3 x 2 pixels, 6color palette (0 = black, 1 = white, 2 = yellow, 3 = red, 5 = blue, "
              "6 = green), 2 pixels a byte (left pixel in the high nibble)\n" + body);
    // With no pixels the array still gets one 0x00, as standard C and C++ allow no empty array.
    const BitPlane empty = indexPlane(0, 4, {});
    EXPECT_NE(render(OutputFormat::c, empty, indexed(IndexedPalette::sixColour)).find("= {\n    0x00,\n};"),
              std::string::npos);
}

// Rows long enough to be packed in several pieces, odd and even.
TEST(EpaperIndices, RawHoldsTheHeadersBytes) {
    std::mt19937 random(77);
    // Width 4097 takes 2049 bytes a row, its last byte half filled with white.
    const uint32_t sizes[][2] = {{1, 1}, {2, 3}, {9, 3}, {10, 4}, {4097, 2}, {8193, 1}, {0, 3}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        const BitPlane plane = randomIndexPlane(size[0], size[1], random);
        const std::string raw = render(OutputFormat::raw, plane, indexed(IndexedPalette::sevenColour));
        EXPECT_EQ(raw, packedByRule(plane));
        const std::string header = render(OutputFormat::c, plane, indexed(IndexedPalette::sevenColour));
        // The header's lone 0x00 for an empty picture has no counterpart in raw, which is empty,
        // so the two are not compared.
        if (size[0] == 0) continue;
        EXPECT_EQ(bytesOfHeader(header), raw);
        // Each row's drawing: its indices as digits.
        if (size[0] < 20) {
            std::string drawing = "// ";
            // Without a row offset, data[x] reads the first row, so that row's drawing is the one
            // looked for.
            for (uint32_t x = 0; x < size[0]; ++x) drawing += char('0' + plane.bits.data[x]);
            EXPECT_NE(header.find(drawing + "\n"), std::string::npos);
        }
    }
}

TEST(EpaperIndices, SetsHoldEveryPicturesBytes) {
    std::mt19937 random(3);
    std::vector<BitPlane> planes;
    // An odd and an even width: 3 bytes by 2 rows and 2 bytes by 3 rows, 12 bytes in all.
    planes.push_back(randomIndexPlane(5, 2, random));
    planes.push_back(randomIndexPlane(4, 3, random));
    const RenderOptions options = indexed(IndexedPalette::sixColour, "set");
    ResultText raw, header;
    ASSERT_TRUE(renderSetText(rendererFor(OutputFormat::raw), planes, options, raw));
    ASSERT_TRUE(renderSetText(rendererFor(OutputFormat::c), planes, options, header));
    const std::string bytes = packedByRule(planes[0]) + packedByRule(planes[1]);
    // The length is given because two black pixels make a 0x00 byte, which would end a plain C
    // string early.
    EXPECT_EQ(std::string(raw.c_str(), raw.length), bytes);
    const std::string text(header.c_str(), header.length);
    // Searching backwards from position 0 can match only at the start of the text.
    EXPECT_EQ(text.rfind("// pic.png: 2 pictures, 6color palette (", 0), 0u);
    EXPECT_NE(text.find("static const uint8_t set_1[] PROGMEM = {\n"), std::string::npos);
    // Cutting at the typedef keeps just the pictures' arrays, so no later literal is counted.
    EXPECT_EQ(bytesOfHeader(text.substr(0, text.find("typedef"))), bytes);
}

}  // namespace
