// The byte formats: c header, xbm, pbm and raw, by their exact texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/byte_layout.h"
#include "render/plane_fixtures.h"
#include "render/renderers.h"

namespace {

// Ten pixels a row need two bytes and leave six padding bits in the second, so the expected bytes
// of the row layouts also pin down the padding: the first row's 0x40 is pixel 9 followed by six
// zeros.
BitPlane examplePlane() { return planeFromPixels(10, 3, pixelsFromArt(exampleArt())); }

// The form is a printf pattern for one byte. The longest one used here, with a comma and a space
// or line feed, makes six characters, which fit the buffer with the terminator.
std::string hexLiteral(uint8_t byte, const char* form) {
    char text[8];
    std::snprintf(text, sizeof text, form, byte);
    return text;
}

// Each array line pairs the packed bytes with a drawing of the same row: ##..##..## splits into
// 11001100 and 11 plus padding, hence 0xCC, 0xC0. The text stops right after #endif, with no line
// feed.
const char kExampleHeader[] =
    "// logo.png: 10 x 3 pixels, layout rows (bit 7 = leftmost pixel), 1 = light\n"
    "#ifndef PIXELSIEVE_LOGO_H\n"
    "#define PIXELSIEVE_LOGO_H\n"
    "#include <stdint.h>\n"
    "#ifndef PROGMEM\n"
    "#define PROGMEM\n"
    "#endif\n"
    "#define LOGO_WIDTH 10\n"
    "#define LOGO_HEIGHT 3\n"
    "static const uint8_t logo[] PROGMEM = {\n"
    "    0x80, 0x40, // #........#\n"
    "    0xCC, 0xC0, // ##..##..##\n"
    "    0xAA, 0x80, // #.#.#.#.#.\n"
    "};\n"
    "#endif";

// No layout or invert flag is passed to named, so this also fixes what the defaults produce:
// layout rows and 1 = light.
TEST(CHeader, WorkedExample) {
    EXPECT_EQ(render(OutputFormat::c, examplePlane(), named("logo", "logo.png")), kExampleHeader);
}

// With bit 0 leftmost, pixels 1 to 7 fill bits 1 to 7 of the first byte (0xFE) and pixel 8 is bit
// 0 of the second (0x01). The name Logo2 is upper-cased in the macros but keeps its case as the
// array name.
TEST(CHeader, InvertedPlaneSaysOneIsDarkAndDrawsItsOwnBits) {
    // The plane arrives already inverted; the header shows its bits as they are.
    const BitPlane plane = planeFromPixels(10, 1, pixelsFromArt({".########."}));
    const std::string text = render(OutputFormat::c, plane, named("Logo2", "x.bmp", ByteLayout::rowsLsb, true));
    EXPECT_EQ(text,
              "// x.bmp: 10 x 1 pixels, layout rows-lsb (bit 0 = leftmost pixel), 1 = dark\n"
              "#ifndef PIXELSIEVE_LOGO2_H\n#define PIXELSIEVE_LOGO2_H\n#include <stdint.h>\n"
              "#ifndef PROGMEM\n#define PROGMEM\n#endif\n#define LOGO2_WIDTH 10\n#define LOGO2_HEIGHT 1\n"
              "static const uint8_t Logo2[] PROGMEM = {\n"
              "    0xFE, 0x01, // .########.\n"
              "};\n#endif");
}

// A page byte covers eight rows of one column, so a line of bytes has no single pixel row to draw
// beside it. In the example column 0 is light in all three rows, bits 0 to 2, giving 0x07, and
// column 1 only in row 1, giving 0x02.
TEST(CHeader, PageLayoutsOnePageALineWithoutDrawing) {
    const std::string head = "static const uint8_t logo[] PROGMEM = {\n";
    std::string text = render(OutputFormat::c, examplePlane(), named("logo", "logo.png", ByteLayout::pages));
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "// logo.png: 10 x 3 pixels, layout pages (bit 0 = top row of the page), 1 = light");
    EXPECT_EQ(text.substr(text.find(head) + head.size()),
              "    0x07, 0x02, 0x04, 0x00, 0x06, 0x02, 0x04, 0x00, 0x06, 0x03,\n};\n#endif");

    // Nine rows: two pages, the second with one row.
    std::vector<std::string> art = exampleArt();
    // Growing the art to nine rows adds blank ones; the last is then replaced so that the second
    // page has something to show.
    art.resize(9, "..........");
    art[8] = "#.......##";
    text = render(OutputFormat::c, planeFromPixels(10, 9, pixelsFromArt(art)), named("logo", "l", ByteLayout::pagesMsb));
    EXPECT_NE(text.find("layout pages-msb (bit 7 = top row of the page), 1 = light\n"), std::string::npos);
    // Row 8 is the top row of page two, so it lands in bit 7: columns 0, 8 and 9 become 0x80 and
    // the seven rows missing below stay zero.
    EXPECT_EQ(text.substr(text.find(head) + head.size()),
              "    0xE0, 0x40, 0x20, 0x00, 0x60, 0x40, 0x20, 0x00, 0x60, 0xC0,\n"
              "    0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x80,\n};\n#endif");
}

// Standard C has no empty arrays, so a single zero byte stands in while the width and height
// macros keep the true size. Either dimension may be the zero one, and the result must be the same
// in every layout.
TEST(CHeader, PictureWithoutPixelsHasOneZeroByte) {
    for (auto size : {std::pair<uint32_t, uint32_t>{5, 0}, {0, 5}, {0, 0}})
        for (ByteLayout layout : kAllLayouts)
            for (bool invert : {false, true}) {
                const std::string text = render(OutputFormat::c, planeFromPixels(size.first, size.second, {}),
                                                named("e", "e.bmp", layout, invert));
                const std::string dims = std::to_string(size.first) + " x " + std::to_string(size.second);
                EXPECT_EQ(text.substr(0, text.find('\n')), "// e.bmp: " + dims + " pixels, layout " +
                                                               layoutName(layout) + " (" + layoutBitOrder(layout) +
                                                               "), 1 = " + (invert ? "dark" : "light"));
                EXPECT_NE(text.find("#define E_WIDTH " + std::to_string(size.first) + "\n#define E_HEIGHT " +
                                    std::to_string(size.second) + "\n"),
                          std::string::npos);
                // The filler byte is 0x00 whether or not the plane is inverted; only the first
                // line of the header tells the two cases apart.
                const std::string tail = "static const uint8_t e[] PROGMEM = {\n    0x00,\n};\n#endif";
                EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << dims << " " << layoutName(layout);
            }
}

// The array lines as the header must show them, built from the pixel-by-pixel packer.
std::string expectedArrayLines(const std::vector<uint8_t>& pixels, uint32_t w, uint32_t h, ByteLayout layout) {
    // The false at the end asks for light pixels as ones, the sense the c format uses for a plane
    // that isn't inverted.
    const std::vector<uint8_t> bytes = referencePack(pixels, w, h, layout, false);
    std::string lines;
    if (layout == ByteLayout::rows || layout == ByteLayout::rowsLsb) {
        // Rounds up to whole bytes, so a width of 10 gives 2 and every row starts on a fresh byte.
        const size_t perRow = (w + 7) / 8;
        for (uint32_t y = 0; y < h; ++y) {
            lines += "    ";
            for (size_t j = 0; j < perRow; ++j) lines += hexLiteral(bytes[y * perRow + j], "0x%02X, ");
            lines += "// ";
            // The drawing comes from the pixels and not from the packed bytes, so an error in
            // packing can't show up in both and cancel out.
            for (uint32_t x = 0; x < w; ++x) lines += pixels[size_t{y} * w + x] ? '#' : '.';
            lines += '\n';
        }
    } else {
        // A last page with fewer than eight rows still gets a full line: nine rows make two pages
        // of w bytes each.
        for (size_t p = 0; p < (h + 7) / 8; ++p) {
            lines += "    ";
            // The last byte of a page ends with a comma and a line feed. The row layouts keep the
            // space after every byte instead, because the drawing follows on the same line.
            for (uint32_t x = 0; x < w; ++x) lines += hexLiteral(bytes[p * w + x], x + 1 < w ? "0x%02X, " : "0x%02X,\n");
        }
    }
    return lines;
}

TEST(CHeader, EverySizeAroundByteAndPageEdges) {
    // The seed is fixed so that a size that fails will fail again with the same pixels on the next
    // run.
    std::mt19937 random(1214);
    const std::string open = "static const uint8_t pic[] PROGMEM = {\n";
    for (uint32_t w : kEdgeSizes)
        for (uint32_t h : kEdgeSizes) {
            const std::vector<uint8_t> pixels = randomPixels(w, h, random);
            // One set of pixels goes through all the layouts, so a mismatch in just one of them
            // points at that layout and not at the picture.
            for (ByteLayout layout : kAllLayouts) {
                const std::string text = render(OutputFormat::c, planeFromPixels(w, h, pixels), named("pic", "p.bmp", layout));
                EXPECT_EQ(text.substr(text.find(open) + open.size()),
                          expectedArrayLines(pixels, w, h, layout) + "};\n#endif")
                    << w << " x " << h << " " << layoutName(layout);
            }
        }
}

// The xbm byte lines: two spaces, up to twelve lower-case bytes joined by
// ", ", a comma ending every line but the last, which ends " };".
std::string expectedXbmLines(const std::vector<uint8_t>& bytes) {
    std::string lines;
    for (size_t k = 0; k < bytes.size(); ++k) {
        if (k % 12 == 0) lines += "  ";
        lines += hexLiteral(bytes[k], "0x%02x");
        // The test for the last byte has to come first: when twelve bytes end the array, the
        // twelfth must close it and not start a new line. With thirteen, the twelfth ends its line
        // and the thirteenth stands alone before the closing brace.
        lines += k + 1 == bytes.size() ? " };" : k % 12 == 11 ? ",\n" : ", ";
    }
    return lines;
}

// This art is exampleArt with light and dark exchanged. Since xbm sets bits for dark pixels, the
// first row has pixels 0 and 9 set, and with bit 0 leftmost that gives 0x01, 0x02.
TEST(XbmFile, WorkedExample) {
    EXPECT_EQ(render(OutputFormat::xbm, planeFromPixels(10, 3, pixelsFromArt({".########.", "..##..##..",
                                                                               ".#.#.#.#.#"})),
                     named("logo", "logo.png")),
              "#define logo_width 10\n"
              "#define logo_height 3\n"
              "static unsigned char logo_bits[] = {\n"
              "  0x01, 0x02, 0x33, 0x03, 0x55, 0x01 };");
}

TEST(XbmFile, TwelveBytesALineInEverySize) {
    std::mt19937 random(99);
    for (uint32_t w : kEdgeSizes)
        for (uint32_t h : kEdgeSizes) {
            const std::vector<uint8_t> pixels = randomPixels(w, h, random);
            // The layout option has no say: xbm is always rows-lsb, 1 = dark.
            const std::string text =
                render(OutputFormat::xbm, planeFromPixels(w, h, pixels), named("x", "x.bmp", ByteLayout::pages, true));
            const std::string head = "#define x_width " + std::to_string(w) + "\n#define x_height " + std::to_string(h) +
                                     "\nstatic unsigned char x_bits[] = {\n";
            // Unlike in the c header, a line can hold bytes of several pixel rows, because the
            // breaks depend only on the byte count.
            EXPECT_EQ(text, head + expectedXbmLines(referencePack(pixels, w, h, ByteLayout::rowsLsb, true)))
                << w << " x " << h;
        }
    // Exactly twelve bytes: one line, no empty line after it (17 x 8 gives 24).
    const std::string twelve = render(OutputFormat::xbm, planeFromPixels(8, 12, std::vector<uint8_t>(96, 0)), named("t", "t"));
    // Eight dark pixels a row make one 0xff byte, and twelve rows fill the line exactly. The
    // search skips past the opening brace and its line feed to compare only the bytes.
    EXPECT_EQ(twelve.substr(twelve.find("{\n") + 2),
              "  0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff };");
}

// The filler is 0x00 here too, even though a set bit means dark in this format.
TEST(XbmFile, PictureWithoutPixelsHasOneZeroByte) {
    EXPECT_EQ(render(OutputFormat::xbm, planeFromPixels(0, 4, {}), named("e", "e")),
              "#define e_width 0\n#define e_height 4\nstatic unsigned char e_bits[] = {\n  0x00 };");
}

// The length 14 is given because the data contains a zero byte, where a plain C string would end:
// eight characters of header and six bytes of pixels. Row one is dark in pixels 1 to 8, hence
// 0x7F, 0x80, with zero padding. The pages-msb layout passed in has no effect, and an empty
// picture is just its header.
TEST(PbmFile, HeaderThenRowsBytesOneIsDark) {
    EXPECT_EQ(render(OutputFormat::pbm, examplePlane(), named("logo", "logo.png", ByteLayout::pagesMsb)),
              std::string("P4\n10 3\n\x7F\x80\x33\x00\x55\x40", 14));
    EXPECT_EQ(render(OutputFormat::pbm, planeFromPixels(7, 0, {}), named("e", "e")), "P4\n7 0\n");
    EXPECT_EQ(render(OutputFormat::pbm, planeFromPixels(0, 12, {}), named("e", "e")), "P4\n0 12\n");
}

// The output has no header, so the text must equal the packed bytes and nothing more. A picture
// without pixels therefore gives an empty text, not the single zero byte of the c and xbm formats.
TEST(RawBytes, OnlyTheLayoutsBytesOneIsLight) {
    for (ByteLayout layout : kAllLayouts) {
        const std::vector<uint8_t> want = referencePack(pixelsFromArt(exampleArt()), 10, 3, layout, false);
        // The plane is already inverted for --invert; the flag only names it.
        for (bool invert : {false, true})
            EXPECT_EQ(render(OutputFormat::raw, examplePlane(), named("logo", "logo.png", layout, invert)),
                      std::string(want.begin(), want.end()))
                << layoutName(layout);
        EXPECT_EQ(render(OutputFormat::raw, planeFromPixels(9, 0, {}), named("e", "e", layout)), "");
    }
}

TEST(ByteFormats, PrefixChangesNothing) {
    for (OutputFormat format : {OutputFormat::c, OutputFormat::xbm, OutputFormat::pbm, OutputFormat::raw}) {
        RenderOptions plain = named("logo", "logo.png"), prefixed = plain;
        // Both option sets are copies of each other up to this line, so any difference in the
        // texts could come only from the prefix.
        prefixed.prefix = true;
        EXPECT_EQ(render(format, examplePlane(), plain), render(format, examplePlane(), prefixed))
            << rendererFor(format).name;
    }
}

TEST(ByteFormats, SizesBeyondMemoryAreReportedNotWrapped) {
    // A plane that only claims its size: the text sizes must not wrap around.
    BitPlane huge;
    // No pixel buffer is allocated for this plane, so the size functions have to work from the
    // dimensions alone.
    huge.width = UINT32_MAX;
    huge.height = UINT32_MAX;
    // The drawings alone need nearly 2^64 characters and the byte literals push the sum past it,
    // so the result must stay at the largest value. A wrapped sum would look like a small size
    // that can be allocated.
    EXPECT_EQ(rendererFor(OutputFormat::c).size(huge, named("h", "h.bmp")), UINT64_MAX);
    // Raw pages need 2^29 times the width, which still fits in 64 bits, so here the exact figure
    // is expected. Rounding the height up as (h + 7) / 8 in 32 bits would wrap to 0 pages.
    EXPECT_EQ(rendererFor(OutputFormat::raw).size(huge, named("h", "h.bmp", ByteLayout::pages)),
              uint64_t{UINT32_MAX / 8 + 1} * UINT32_MAX);
    ResultText text;
    // Rendering has to give up on the size before it reads any pixels, since the plane has none to
    // read.
    EXPECT_FALSE(renderText(rendererFor(OutputFormat::c), huge, named("h", "h.bmp"), text));
}

TEST(Renderers, TableByName) {
    struct Case { const char* name; OutputFormat format; const char* extension; bool binary, lineFeed; };
    for (const Case& c : {Case{"bin", OutputFormat::bin, ".txt", false, false},
                          Case{"hex", OutputFormat::hex, ".txt", false, false},
                          Case{"c", OutputFormat::c, ".h", false, true},
                          Case{"xbm", OutputFormat::xbm, ".xbm", false, true},
                          Case{"pbm", OutputFormat::pbm, ".pbm", true, false},
                          Case{"raw", OutputFormat::raw, ".bin", true, false},
                          Case{"lvgl", OutputFormat::lvgl, ".c", false, true},
                          Case{"png", OutputFormat::png, ".png", true, false}}) {
        const Renderer* r = findRenderer(c.name);
        // An assertion and not an expectation, because the lines below dereference the pointer.
        ASSERT_NE(r, nullptr) << c.name;
        // Compares addresses: finding by name and by format must lead to the same table entry, not
        // to two equal ones.
        EXPECT_EQ(r, &rendererFor(c.format));
        EXPECT_STREQ(r->extension, c.extension);
        EXPECT_EQ(r->binary, c.binary) << c.name;
        // Set for c, xbm and lvgl, though the c and xbm texts expected above end without a line
        // feed, so the flag can't be derived from the rendered text.
        EXPECT_EQ(r->endsWithLineFeed, c.lineFeed) << c.name;
        // Only the compressed format is encoded; every other one renders.
        EXPECT_EQ(r->encode != nullptr, c.format == OutputFormat::png) << c.name;
        // Together with the check before it, this means each entry has exactly one of the two
        // functions, so a caller must look at which one is set before calling it.
        EXPECT_EQ(r->render == nullptr, c.format == OutputFormat::png) << c.name;
    }
    // The lookup is case-sensitive, so "C" finds nothing although "c" is in the table, and an
    // empty name has no default format.
    EXPECT_EQ(findRenderer("C"), nullptr);
    EXPECT_EQ(findRenderer(""), nullptr);
}

}  // namespace
