// The font loader against FreeType itself: every glyph's pixels and
// metrics as FreeType renders them, one bit and in shades; bitmap fonts
// (BDF and its PCF form) and a collection's first face; the refusals.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "load/fixture_files.h"
#include "load/font/font_loader.h"

namespace {

// Opens small fixture fonts through the font loader and holds each glyph against what FreeType
// itself renders from the same bytes. openFixture fills an Opened from a request built by
// requestOf; expectAsFreeTypeRenders then opens a second, independent face over the kept bytes and
// compares font metrics, glyph metrics and pixels. An Opened therefore has to stay alive as long
// as its glyphs are being rendered and compared. The remaining tests cover which characters end up
// in the list, the exact refusal messages and the recognition of a font by its leading bytes.
struct Opened {
    std::vector<uint8_t> bytes;
    FontReader reader;
    LoadProblem problem;
    LoadStatus status = LoadStatus::ok;
};

// The status is stored rather than asserted, so that tests expecting a refusal can use the same
// helper as those expecting success.
void openFixture(const std::string& name, const FontRequest& request, Opened& o) {
    o.bytes = readFixture("font/data/" + name);
    o.status = openFont(o.bytes.data(), o.bytes.size(), request, o.reader, o.problem);
}

// With levels 0 the tests expect one-bit glyphs, with 16 shades. `given` marks a list that must be
// whole: a character the font lacks then refuses the font instead of being dropped.
FontRequest requestOf(uint32_t size, uint32_t levels = 0, std::vector<CodePointRange> chars = defaultCodePoints(),
                      bool given = false) {
    FontRequest r;
    r.pixelSize = size;
    r.levels = levels;
    r.chars = std::move(chars);
    r.charsGiven = given;
    return r;
}

// FreeType's own rendering of one glyph, as coverage 0 ... 255 a pixel.
struct Reference {
    // Row by row from the top, width * height values without the padding a FreeType row may carry.
    std::vector<uint8_t> coverage;
    uint32_t width = 0, height = 0;
    // left and top are whole pixels, while advance stays in FreeType's 1/64 pixel units: 6 pixels
    // are 384.
    int32_t left = 0, top = 0, advance = 0;
};

// The bitmap belongs to the face's single glyph slot and is overwritten by the next load, so
// everything needed is copied out before returning.
Reference renderWithFreeType(FT_Face face, uint32_t codePoint, bool mono) {
    Reference r;
    const FT_Int32 flags = mono ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO : FT_LOAD_RENDER;
    EXPECT_EQ(FT_Load_Char(face, codePoint, flags), 0);
    const FT_Bitmap& b = face->glyph->bitmap;
    r.width = b.width;
    r.height = b.rows;
    r.left = face->glyph->bitmap_left;
    r.top = face->glyph->bitmap_top;
    r.advance = static_cast<int32_t>(face->glyph->advance.x);
    for (uint32_t y = 0; y < b.rows; ++y)
        for (uint32_t x = 0; x < b.width; ++x) {
            // pitch is the signed distance in bytes between rows and can exceed the row's own
            // bytes. Widening y to ptrdiff_t keeps the product signed; uint32_t times a negative
            // int would wrap.
            const uint8_t* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
            // The bitmap's own pixel mode decides, not `mono`, since a bitmap font can deliver
            // one-bit glyphs either way. One-bit rows hold the leftmost pixel in the highest bit:
            // x = 10 reads byte 1 shifted right by 5, and the bit times 255 gives 0 or 255.
            r.coverage.push_back(b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255
                                                                    : row[x]);
        }
    return r;
}

// Renders every glyph of the reader and compares it with FreeType's own
// rendering of the same face (index `faceIndex` of the file).
void expectAsFreeTypeRenders(Opened& o, long faceIndex, uint32_t size, bool mono) {
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    // FreeType does not copy the memory it is given, so o.bytes must stay unchanged until
    // FT_Done_Face.
    ASSERT_EQ(FT_New_Memory_Face(library, o.bytes.data(), static_cast<FT_Long>(o.bytes.size()), faceIndex, &face), 0);
    // A width of 0 means the same as the height. A bitmap font has only fixed sizes, so its first
    // one is selected and `size` goes unused, which is why the BDF test can pass 0.
    if (FT_IS_SCALABLE(face))
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, size), 0);
    else
        ASSERT_EQ(FT_Select_Size(face, 0), 0);
    const FontMetrics& m = o.reader.metrics;
    // The face's size metrics are meaningful only once a size has been set above. They are
    // compared unrounded, in 1/64 pixel.
    EXPECT_EQ(m.height, face->size->metrics.height);
    EXPECT_EQ(m.ascender, face->size->metrics.ascender);
    EXPECT_EQ(m.descender, face->size->metrics.descender);
    // k serves both as the position in metrics.glyphs and as the index renderGlyph takes, so this
    // also checks that the two agree.
    for (size_t k = 0; k < m.glyphs.size(); ++k) {
        Picture picture;
        ASSERT_EQ(renderGlyph(o.reader, k, picture, o.problem), LoadStatus::ok);
        const GlyphMetrics& g = m.glyphs[k];
        const Reference want = renderWithFreeType(face, g.codePoint, mono);
        SCOPED_TRACE(codePointName(g.codePoint));
        EXPECT_EQ(g.width, want.width);
        EXPECT_EQ(g.height, want.height);
        EXPECT_EQ(picture.width, want.width);
        EXPECT_EQ(picture.height, want.height);
        EXPECT_EQ(g.left, want.left);
        EXPECT_EQ(g.top, want.top);
        EXPECT_EQ(g.advanceX, want.advance);
        std::vector<uint8_t> got;
        // Each pixel is four bytes and must be an opaque grey; one channel then stands for the
        // coverage, with ink at 255 and empty ground at 0.
        for (uint64_t i = 0; i < picture.pixelCount(); ++i) {
            const uint8_t* p = picture.pixels.data + 4 * i;
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[3] == 255);
            got.push_back(p[0]);
        }
        EXPECT_EQ(got, want.coverage);
    }
    // The face goes first, because FT_Done_FreeType also destroys the faces still open in the
    // library.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST(FontLoader, ScalableGlyphsAreFreeTypesOwnInOneBitAndInShades) {
    // TrueType outlines, and OpenType's CFF ones.
    for (const char* file : {"sans.ttf", "boxes.otf"})
    for (uint32_t size : {1u, 8u, 16u, 33u}) {
        // Even with 16 levels the pixels must equal FreeType's full 0 to 255 coverage, so
        // renderGlyph may not reduce them to 16 shades.
        for (uint32_t levels : {0u, 16u}) {
            SCOPED_TRACE(std::string(file) + " size " + std::to_string(size) + " levels " + std::to_string(levels));
            Opened o;
            openFixture(file, requestOf(size, levels), o);
            ASSERT_EQ(o.status, LoadStatus::ok) << o.problem.what;
            EXPECT_EQ(o.reader.metrics.pixelSize, size);
            expectAsFreeTypeRenders(o, 0, size, levels == 0);
        }
    }
}

TEST(FontLoader, DefaultListKeepsWhatTheFontHasAndAGivenListMustBeWhole) {
    Opened o;
    openFixture("sans.ttf", requestOf(12), o);
    ASSERT_EQ(o.status, LoadStatus::ok);
    std::vector<uint32_t> codes;
    for (const GlyphMetrics& g : o.reader.metrics.glyphs) codes.push_back(g.codePoint);
    // The subset holds space, '!', A to C and 'a' of printable ASCII (and the degree sign beyond it).
    EXPECT_EQ(codes, (std::vector<uint32_t>{0x20, 0x21, 0x41, 0x42, 0x43, 0x61}));

    // U+00B0 lies outside the default list, so it can only come from the given ranges; both ranges
    // must yield their glyph.
    Opened beyond;
    openFixture("sans.ttf", requestOf(12, 0, {{0x41, 0x41}, {0xB0, 0xB0}}, true), beyond);
    ASSERT_EQ(beyond.status, LoadStatus::ok);
    EXPECT_EQ(beyond.reader.metrics.glyphs.size(), 2u);
}

TEST(FontLoader, BdfAndItsPcfFormGiveTheSameGlyphsAtTheirOwnSize) {
    Opened bdf, pcf;
    // Size 0 leaves the choice to the font, which must then report its own 8 pixels.
    openFixture("tiny.bdf", requestOf(0), bdf);
    openFixture("tiny.pcf", requestOf(8), pcf);  // its own size may be named
    ASSERT_EQ(bdf.status, LoadStatus::ok) << bdf.problem.what;
    ASSERT_EQ(pcf.status, LoadStatus::ok) << pcf.problem.what;
    EXPECT_EQ(bdf.reader.metrics.pixelSize, 8u);
    ASSERT_EQ(bdf.reader.metrics.glyphs.size(), 4u);  // space, A, B, g
    ASSERT_EQ(pcf.reader.metrics.glyphs.size(), 4u);
    expectAsFreeTypeRenders(bdf, 0, 0, true);
    // The space has no ink in either (PCF keeps a blank box for it).
    for (size_t k = 1; k < 4; ++k) {
        Picture a, b;
        ASSERT_EQ(renderGlyph(bdf.reader, k, a, bdf.problem), LoadStatus::ok);
        ASSERT_EQ(renderGlyph(pcf.reader, k, b, pcf.problem), LoadStatus::ok);
        const GlyphMetrics& ga = bdf.reader.metrics.glyphs[k];
        const GlyphMetrics& gb = pcf.reader.metrics.glyphs[k];
        EXPECT_EQ(ga.codePoint, gb.codePoint);
        EXPECT_EQ(ga.left, gb.left);
        EXPECT_EQ(ga.top, gb.top);
        EXPECT_EQ(ga.advanceX, gb.advanceX);
        ASSERT_EQ(a.pixels.size, b.pixels.size);
        EXPECT_EQ(std::vector<uint8_t>(a.pixels.data, a.pixels.data + a.pixels.size),
                  std::vector<uint8_t>(b.pixels.data, b.pixels.data + b.pixels.size));
    }
    // 'g' as the BDF file draws it: 4 x 6, one row below the baseline.
    Picture g;
    // Glyph 3 is 'g', the last of space, A, B, g.
    ASSERT_EQ(renderGlyph(bdf.reader, 3, g, bdf.problem), LoadStatus::ok);
    const GlyphMetrics& m = bdf.reader.metrics.glyphs[3];
    EXPECT_EQ(m.width, 4u);
    EXPECT_EQ(m.height, 6u);
    EXPECT_EQ(m.top, 5);
    EXPECT_EQ(m.advanceX, 6 * 64);
    // Top row first. Pixel (1, 2) is read at byte 4 * (2 * 4 + 1) = 36, and rows[2][1] is '.', so
    // 0 is expected there.
    const char* rows[] = {".###", "#..#", "#..#", ".###", "...#", ".##."};
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(g.pixels.data[4 * (y * 4 + x)], rows[y][x] == '#' ? 255 : 0) << x << "," << y;
}

TEST(FontLoader, ACollectionGivesItsFirstFace) {
    Opened ttc, sans;
    openFixture("bold_first.ttc", requestOf(16), ttc);
    openFixture("sans.ttf", requestOf(16), sans);
    ASSERT_EQ(ttc.status, LoadStatus::ok) << ttc.problem.what;
    expectAsFreeTypeRenders(ttc, 0, 16, true);
    // The first face is the bold one: its 'A' differs from the regular face's.
    Picture bold, regular;
    // Index 2 is 'A' in the default list of sans.ttf, after space and '!'. The comparison with
    // FreeType's face 0 alone would not show that this face is the bold one.
    ASSERT_EQ(renderGlyph(ttc.reader, 2, bold, ttc.problem), LoadStatus::ok);
    ASSERT_EQ(renderGlyph(sans.reader, 2, regular, sans.problem), LoadStatus::ok);
    EXPECT_NE(std::vector<uint8_t>(bold.pixels.data, bold.pixels.data + bold.pixels.size),
              std::vector<uint8_t>(regular.pixels.data, regular.pixels.data + regular.pixels.size));
}

TEST(FontLoader, RefusesWithItsReason) {
    struct Case {
        const char* file;
        FontRequest request;
        LoadStatus status;
        const char* what;
    } cases[] = {
        {"sans.ttf", requestOf(0), LoadStatus::unsupported, "a scalable font needs a size; add --font-size:PX"},
        {"tiny.bdf", requestOf(9), LoadStatus::unsupported,
         "a bitmap font of 8 px cannot be drawn at 9 px; leave out --font-size"},
        {"sans.ttf", requestOf(10, 0, {{0x41, 0x44}}, true), LoadStatus::unsupported,
         "has no glyph for U+0044; leave it out of --chars"},
        {"tiny.pcf", requestOf(0, 0, {{0x100, 0x120}}), LoadStatus::unsupported,
         "has no glyph for any of U+0020 to U+007E; name the ones it has with --chars"},
        {"cut_short.ttf", requestOf(10), LoadStatus::damaged, "a damaged font: FreeType cannot read it (error 0x55)"},
    };
    // The whole message is compared, so any rewording in the loader has to be repeated in the
    // table. In the third case the font has A to C, which makes U+0044 the first character missing
    // from the range.
    for (const Case& c : cases) {
        Opened o;
        openFixture(c.file, c.request, o);
        EXPECT_EQ(o.status, c.status) << c.file;
        EXPECT_EQ(o.problem.what, c.what) << c.file;
    }
    // Outlines that are garbage are found when the glyph is rendered.
    Opened o;
    openFixture("damaged_glyphs.ttf", requestOf(10, 0, {{0x41, 0x41}}, true), o);
    ASSERT_EQ(o.status, LoadStatus::ok);
    Picture picture;
    EXPECT_EQ(renderGlyph(o.reader, 0, picture, o.problem), LoadStatus::damaged);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(o.problem.what.rfind("a damaged font: FreeType cannot render U+0041", 0), 0u) << o.problem.what;
}

TEST(FontLoader, KnownByItsFirstBytes) {
    // The size is given explicitly because some starts contain zero bytes, at which strlen would
    // stop. "\x01" is split from "fcp" since 'f' and 'c' would otherwise be read as further hex
    // digits. Starts one byte short, such as the 8 of "STARTFON", must not count as a font.
    const struct {
        const char* start;
        size_t size;
        bool font;
    } cases[] = {
        {"\x00\x01\x00\x00", 4, true}, {"true", 4, true},  {"OTTO", 4, true},    {"ttcf", 4, true},
        {"STARTFONT 2.1", 13, true},   {"\x01" "fcp", 4, true}, {"\x00\x01\x00", 3, false}, {"STARTFON", 8, false},
        {"\x00\x00\x01\x00", 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isFontStart(reinterpret_cast<const uint8_t*>(c.start), c.size), c.font) << c.start;
}

}  // namespace
