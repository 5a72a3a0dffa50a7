// The font formats: a GFX font drawn by Adafruit GFX's drawChar (written
// again here from its published behaviour) gives exactly the preview's
// glyphs on their baselines; the glyph fields follow the metrics; code
// points inside a GFX range that the set lacks get empty glyphs; what the
// GFX and LVGL types cannot hold is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "load/fixture_files.h"
#include "load/font/font_loader.h"
#include "prepare/bit_plane.h"
#include "render/font_preview.h"
#include "render/renderers.h"

namespace {

// A font's glyphs made into planes, as a run makes them.
struct Glyphs {
    std::vector<uint8_t> bytes;
    FontReader reader;
    std::vector<BitPlane> planes;
    RenderOptions options;
};

void loadGlyphs(const std::string& file, uint32_t size, uint32_t levels, Glyphs& g,
                std::vector<CodePointRange> chars = defaultCodePoints()) {
    g.bytes = readFixture("font/data/" + file);
    FontRequest request;
    request.pixelSize = size;
    request.levels = levels;
    request.chars = std::move(chars);
    LoadProblem problem;
    ASSERT_EQ(openFont(g.bytes.data(), g.bytes.size(), request, g.reader, problem), LoadStatus::ok) << problem.what;
    PrepareOptions prepare;
    prepare.levels = levels;
    for (size_t k = 0; k < g.reader.metrics.glyphs.size(); ++k) {
        Picture picture;
        ASSERT_EQ(renderGlyph(g.reader, k, picture, problem), LoadStatus::ok);
        BitPlane plane;
        ASSERT_TRUE(buildPlane(picture, prepare, plane));
        g.planes.push_back(std::move(plane));
    }
    g.options.name = "font";
    g.options.sourceName = file;
    g.options.levels = levels;
    g.options.font = &g.reader.metrics;
}

std::string fontText(OutputFormat format, const Glyphs& g) {
    const Renderer& r = rendererFor(format);
    ResultText text;
    EXPECT_TRUE(renderFontText(r, g.planes, g.options, text));
    EXPECT_EQ(fontTextSize(r, g.planes, g.options), text.length);
    return std::string(text.c_str(), text.length);
}

// The arrays of a GFX font file, read back from its text.
struct GfxGlyph {
    long offset, width, height, xAdvance, xOffset, yOffset;
};
struct GfxFont {
    std::vector<uint8_t> bitmap;
    std::vector<GfxGlyph> glyphs;
    long first = 0, last = 0, yAdvance = 0;
};

GfxFont parseGfx(const std::string& text) {
    GfxFont f;
    const size_t bitmapsAt = text.find("Bitmaps[] PROGMEM = {");
    const size_t glyphsAt = text.find("Glyphs[] PROGMEM = {");
    const size_t fontAt = text.find("const GFXfont ");
    EXPECT_TRUE(bitmapsAt != std::string::npos && glyphsAt != std::string::npos && fontAt != std::string::npos);
    for (size_t p = text.find("0x", bitmapsAt); p < glyphsAt; p = text.find("0x", p + 1)) {
        // Comment lines name code points as U+....: only literals count.
        f.bitmap.push_back(static_cast<uint8_t>(std::stoul(text.substr(p + 2, 2), nullptr, 16)));
    }
    for (size_t p = text.find("    { ", glyphsAt); p < fontAt; p = text.find("    { ", p + 1)) {
        GfxGlyph g;
        EXPECT_EQ(std::sscanf(text.c_str() + p, "    { %ld, %ld, %ld, %ld, %ld, %ld }", &g.offset, &g.width, &g.height,
                              &g.xAdvance, &g.xOffset, &g.yOffset),
                  6);
        f.glyphs.push_back(g);
    }
    const size_t tail = text.find("Glyphs, ", fontAt);
    EXPECT_EQ(std::sscanf(text.c_str() + tail, "Glyphs, %ld, %ld, %ld };", &f.first, &f.last, &f.yAdvance), 3);
    return f;
}

// Adafruit GFX's drawChar for a custom font: the glyph's bits from its
// offset, a byte taken every eight pixels, bit 7 first, each set bit drawn
// at (x + xOffset + xx, y + yOffset + yy); write() then moves the cursor
// by xAdvance, and a new line by yAdvance.
struct Canvas {
    long width, height, originX, originY;
    std::vector<uint8_t> pixels;
    void drawPixel(long x, long y) {
        x -= originX;
        y -= originY;
        ASSERT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << x << "," << y;
        pixels[static_cast<size_t>(y * width + x)] = 1;
    }
};

void drawChar(Canvas& canvas, const GfxFont& font, long x, long y, long c) {
    const GfxGlyph& g = font.glyphs[static_cast<size_t>(c - font.first)];
    long bo = g.offset;
    uint8_t bits = 0, bit = 0;
    for (long yy = 0; yy < g.height; ++yy)
        for (long xx = 0; xx < g.width; ++xx) {
            if (!(bit++ & 7)) bits = font.bitmap[static_cast<size_t>(bo++)];
            if (bits & 0x80) canvas.drawPixel(x + g.xOffset + xx, y + g.yOffset + yy);
            bits = static_cast<uint8_t>(bits << 1);
        }
}

// The glyphs written 32 a line, as the preview sets them, with GFX's
// cursor on each line's baseline, and compared with the preview.
void expectDrawnAsPreviewed(const Glyphs& g) {
    const GfxFont font = parseGfx(fontText(OutputFormat::gfxfont, g));
    const FontMetrics& m = *g.options.font;
    // GFX puts a glyph's top row yOffset = 1 - top below the cursor: the
    // cursor of a line is one row above the preview's baseline.
    const long ascender = m.ascender / 64;
    struct Place { long x, y, c; };
    std::vector<Place> places;
    long left = 0, top = 0, cursorX = 0;
    for (size_t k = 0; k < m.glyphs.size(); ++k) {
        if (k % kPreviewGlyphsPerLine == 0) cursorX = 0;
        const long cursorY = ascender - 1 + static_cast<long>(k / kPreviewGlyphsPerLine) * font.yAdvance;
        const long c = static_cast<long>(m.glyphs[k].codePoint);
        const GfxGlyph& glyph = font.glyphs[static_cast<size_t>(c - font.first)];
        places.push_back({cursorX, cursorY, c});
        left = std::min(left, cursorX + glyph.xOffset);
        top = std::min(top, cursorY + glyph.yOffset);
        cursorX += glyph.xAdvance;
    }
    BitPlane preview;
    ASSERT_TRUE(composeFontPreview(g.planes, g.options, preview));
    Canvas canvas{preview.width, preview.height, left, top, {}};
    canvas.pixels.assign(static_cast<size_t>(canvas.width * canvas.height), 0);
    for (const Place& p : places) drawChar(canvas, font, p.x, p.y, p.c);
    EXPECT_EQ(canvas.pixels, std::vector<uint8_t>(preview.bits.data, preview.bits.data + preview.bits.size));
}

TEST(GfxFont, DrawnByDrawCharAsThePreviewShowsIt) {
    for (uint32_t size : {7u, 16u, 40u}) {
        Glyphs g;
        loadGlyphs("sans.ttf", size, 0, g);
        SCOPED_TRACE(size);
        expectDrawnAsPreviewed(g);
    }
    Glyphs bdf;
    loadGlyphs("tiny.bdf", 0, 0, bdf);
    expectDrawnAsPreviewed(bdf);
}

// A made-up font of `count` glyphs with random bits, sizes and offsets:
// more than one line of the preview.
void syntheticGlyphs(size_t count, Glyphs& g, uint32_t firstCode = 0x21) {
    std::mt19937 random(7);
    g.reader.metrics = FontMetrics();
    FontMetrics& m = g.reader.metrics;
    m.height = 14 * 64;
    m.ascender = 11 * 64;
    m.descender = -3 * 64;
    m.pixelSize = 14;
    for (size_t k = 0; k < count; ++k) {
        GlyphMetrics glyph;
        glyph.codePoint = firstCode + static_cast<uint32_t>(k);
        glyph.width = random() % 9;
        glyph.height = glyph.width == 0 ? 0 : 1 + random() % 12;
        glyph.left = static_cast<int32_t>(random() % 5) - 2;
        glyph.top = static_cast<int32_t>(random() % 13) - 1;
        glyph.advanceX = static_cast<int32_t>(64 * (random() % 10) + random() % 64);
        BitPlane plane;
        plane.width = glyph.width;
        plane.height = glyph.height;
        EXPECT_TRUE(allocateBuffer(plane.bits, uint64_t{plane.width} * plane.height, false));
        for (size_t i = 0; i < plane.bits.size; ++i) plane.bits.data[i] = random() % 2;
        m.glyphs.push_back(glyph);
        g.planes.push_back(std::move(plane));
    }
    g.options.name = "made_up";
    g.options.sourceName = "made_up.bdf";
    g.options.font = &m;
}

TEST(GfxFont, LinesOfThirtyTwoGlyphsDrawnAsPreviewed) {
    Glyphs g;
    syntheticGlyphs(70, g);
    expectDrawnAsPreviewed(g);
}

TEST(GfxFont, GlyphFieldsFollowTheMetricsAndGapsGetEmptyGlyphs) {
    Glyphs g;
    loadGlyphs("sans.ttf", 16, 0, g, {{0x41, 0x41}, {0x43, 0x43}, {0x61, 0x61}});
    const GfxFont font = parseGfx(fontText(OutputFormat::gfxfont, g));
    EXPECT_EQ(font.first, 0x41);
    EXPECT_EQ(font.last, 0x61);
    EXPECT_EQ(font.yAdvance, g.reader.metrics.height / 64);
    ASSERT_EQ(font.glyphs.size(), 0x61u - 0x41u + 1);
    long offset = 0;
    size_t k = 0;
    for (long c = font.first; c <= font.last; ++c) {
        const GfxGlyph& got = font.glyphs[static_cast<size_t>(c - font.first)];
        EXPECT_EQ(got.offset, offset) << c;
        if (k < g.planes.size() && g.reader.metrics.glyphs[k].codePoint == static_cast<uint32_t>(c)) {
            const GlyphMetrics& m = g.reader.metrics.glyphs[k];
            EXPECT_EQ(got.width, m.width);
            EXPECT_EQ(got.height, m.height);
            EXPECT_EQ(got.xAdvance, m.advanceX / 64);
            EXPECT_EQ(got.xOffset, m.left);
            EXPECT_EQ(got.yOffset, 1 - m.top);
            offset += (long{m.width} * m.height + 7) / 8;
            ++k;
        } else {
            // Nothing drawn, and the cursor stays.
            EXPECT_EQ(got.width, 0);
            EXPECT_EQ(got.height, 0);
            EXPECT_EQ(got.xAdvance, 0);
            EXPECT_EQ(got.xOffset, 0);
            EXPECT_EQ(got.yOffset, 0);
        }
    }
    EXPECT_EQ(static_cast<long>(font.bitmap.size()), offset);
}

TEST(LvglFont, GlyphFieldsFollowTheMetrics) {
    for (uint32_t levels : {0u, 4u, 16u}) {
        Glyphs g;
        loadGlyphs("sans.ttf", 19, levels, g);
        const std::string text = fontText(OutputFormat::lvgl, g);
        const FontMetrics& m = g.reader.metrics;
        size_t at = text.find("_glyphs[] = {");
        at = text.find("{.bitmap_index", at) + 1;  // past glyph 0
        for (size_t k = 0; k < m.glyphs.size(); ++k) {
            at = text.find("{.bitmap_index", at);
            long index, advance, w, h, x, y;
            ASSERT_EQ(std::sscanf(text.c_str() + at,
                                  "{.bitmap_index = %ld, .adv_w = %ld, .box_w = %ld, .box_h = %ld, .ofs_x = %ld, "
                                  ".ofs_y = %ld}",
                                  &index, &advance, &w, &h, &x, &y),
                      6);
            const GlyphMetrics& glyph = m.glyphs[k];
            EXPECT_EQ(advance, (glyph.advanceX + 2) / 4);
            EXPECT_EQ(w, glyph.width);
            EXPECT_EQ(h, glyph.height);
            EXPECT_EQ(x, glyph.left);
            EXPECT_EQ(y, glyph.top - static_cast<long>(glyph.height));
            ++at;
        }
        const std::string bpp = ".bpp = " + std::to_string(levels == 16 ? 4 : levels == 4 ? 2 : 1) + ",";
        EXPECT_NE(text.find(bpp), std::string::npos);
        EXPECT_NE(text.find(".line_height = " + std::to_string((m.ascender - m.descender) / 64) + ","),
                  std::string::npos);
        EXPECT_NE(text.find(".base_line = " + std::to_string(-m.descender / 64) + ","), std::string::npos);
        // Space and '!', then A to C, then 'a': three runs of code points.
        EXPECT_NE(text.find(".cmap_num = 3,"), std::string::npos);
    }
}

TEST(FontForms, RefuseWhatTheirTypesCannotHold) {
    struct Case {
        OutputFormat format;
        size_t glyphs;
        uint32_t firstCode;
        uint32_t side;  // every glyph side x side pixels
        const char* problem;
    } cases[] = {
        {OutputFormat::gfxfont, 2, 0xFFFF, 4, "U+10000 is beyond U+FFFF, the last code point a GFX font holds"},
        {OutputFormat::gfxfont, 40, 0x21, 130,
         "U+0041 'A': its bits start at byte 67616, beyond GFXglyph's 65535; give fewer --chars or a smaller "
         "--font-size"},
        {OutputFormat::lvgl, 2, 0x21, 256,
         "U+0021 '!': a size beyond 255 px or an advance beyond 255.9 px, more than LVGL's glyph description holds"},
        {OutputFormat::gfxfont, 2, 0x21, 255, ""},
        {OutputFormat::lvgl, 2, 0x10000, 255, ""},
    };
    for (const Case& c : cases) {
        Glyphs g;
        syntheticGlyphs(c.glyphs, g, c.firstCode);
        for (size_t k = 0; k < c.glyphs; ++k) {
            g.reader.metrics.glyphs[k].width = g.reader.metrics.glyphs[k].height = c.side;
            g.reader.metrics.glyphs[k].left = 0;
            // On the baseline: GFX's yOffset 0, LVGL's ofs_y 0.
            g.reader.metrics.glyphs[k].top = c.format == OutputFormat::lvgl ? static_cast<int32_t>(c.side) : 1;
            g.reader.metrics.glyphs[k].advanceX = 64;
            g.planes[k].width = g.planes[k].height = c.side;
        }
        EXPECT_EQ(fontProblem(rendererFor(c.format), g.planes, g.options), c.problem);
    }
}

}  // namespace

// gfxfont has a form for fonts only: a picture's plane gets no text from it,
// alone or as a set, and no size.
TEST(FontForms, GfxFontMakesNothingOfAPicture) {
    BitPlane plane;
    plane.width = 2;
    plane.height = 2;
    ASSERT_TRUE(allocateBuffer(plane.bits, 4, true));
    RenderOptions options;
    options.name = "pic";
    const Renderer& gfx = rendererFor(OutputFormat::gfxfont);
    ResultText text;
    EXPECT_FALSE(renderText(gfx, plane, options, text));
    std::vector<BitPlane> set(1);
    set[0].width = 2;
    set[0].height = 2;
    ASSERT_TRUE(allocateBuffer(set[0].bits, 4, true));
    EXPECT_FALSE(renderSetText(gfx, set, options, text));
    EXPECT_EQ(setTextSize(gfx, planeSizesOf(set), options), UINT64_MAX);
}
