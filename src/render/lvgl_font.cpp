/*
 * Renders glyph bitmaps and their metrics as C source for an LVGL font. lvglFontProblem checks the
 * values against the widths of LVGL's fields, and generate prints the tables: bitmaps, glyph
 * descriptions, character maps, then the font that points to them. Both walk the glyphs in the
 * same order and add up the packed sizes, so they arrive at the same byte offsets. lvglFontSize
 * and writeLvglFont pass the same generate, so a change to the text reaches the count and the
 * output together. options.font must be set and list its metrics in the order of the bitmaps.
 */
#include "render/lvgl_font.h"

#include "render/font_text.h"
#include "render/lvgl_image.h"

namespace {

// Levels other than 16 and 4, 0 among them, give 1 bit a pixel. The bitmaps, the byte offsets and
// the .bpp field take their depth from here and have to agree.
uint32_t bitsPerPixel(const RenderOptions& options) {
    return options.levels == 16 ? 4 : options.levels == 4 ? 2 : 1;
}

// Whole pixels of a 26.6 value, rounded toward zero as C's division does.
int64_t pixelsOf(int64_t value) { return value / 64; }

// The fields are wider than the bit fields they are printed for, so lvglFontProblem can compare a
// value that is too large before anything cuts it.
struct LvglGlyph {
    uint64_t bitmapIndex = 0;
    int64_t advance = 0;  // 1/16 px
    int64_t width = 0, height = 0, x = 0, y = 0;
};

LvglGlyph lvglGlyphOf(const GlyphMetrics& g, uint64_t index) {
    LvglGlyph out;
    out.bitmapIndex = index;
    // 26.6 to 1/16 pixel, rounded down from the nearest quarter.
    const int64_t a = g.advanceX + 2;
    // The 2 added above makes the division by 4 round to the nearest sixteenth: 655 (10.23 px)
    // gives 657 / 4 = 164, or 10.25 px. C++ truncates toward zero, so the negative branch rounds
    // down by hand: -7 becomes -5, then -((5 + 3) / 4) = -2.
    out.advance = a >= 0 ? a / 4 : -((-a + 3) / 4);
    out.width = g.width;
    out.height = g.height;
    out.x = g.left;
    // LVGL places the box by its lower edge, counted upward from the baseline: top 10 with height
    // 12 gives -2, two rows below it.
    out.y = int64_t{g.top} - g.height;
    return out;
}

// Runs of consecutive code points: each gets a character map.
struct CodeRun {
    uint32_t first;
    uint32_t length;
    size_t glyph;  // of its first code point, counted from 0
};

// Code points 65, 66, 67, 97 give the runs {65, 3, 0} and {97, 1, 3}. Only the last run can grow,
// so a code point that is repeated or out of order starts a new one.
std::vector<CodeRun> codeRunsOf(const FontMetrics& font) {
    std::vector<CodeRun> runs;
    for (size_t k = 0; k < font.glyphs.size(); ++k) {
        const uint32_t c = font.glyphs[k].codePoint;
        if (!runs.empty() && runs.back().first + runs.back().length == c)
            ++runs.back().length;
        else
            runs.push_back(CodeRun{c, 1, k});
    }
    return runs;
}

void generate(TextSink& sink, const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    const FontMetrics& font = *options.font;
    const std::string& name = options.name;
    const bool nine = options.lvglVersion == LvglVersion::v9;
    const uint32_t bpp = bitsPerPixel(options);
    sink.put("// " + options.sourceName + ": " + glyphsWords(font) + ", LVGL " + (nine ? "9" : "8") + " font, " +
             std::to_string(bpp) + (bpp == 1 ? " bit" : " bits") + " a pixel (" + (options.invert ? "0 = ink" : "0 = no ink") + ")\n");
    sink.put(lvglIncludeLines());
    sink.put(lvglAttributeLines());
    sink.put("static const LV_ATTRIBUTE_LARGE_CONST uint8_t " + name + "_bitmaps[] = {\n");
    putGlyphBitmaps(sink, glyphs, font, bpp);
    sink.put("};\nstatic const lv_font_fmt_txt_glyph_dsc_t " + name + "_glyphs[] = {\n");
    // LVGL takes glyph number 0 as "not found", so this empty entry moves the real glyphs up to
    // start at 1.
    sink.put("    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0},\n");
    uint64_t index = 0;
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const LvglGlyph g = lvglGlyphOf(font.glyphs[k], index);
        // Added after the description is made, so a glyph gets the total of those before it:
        // packed sizes 5 and 7 give the starts 0, 5 and 12.
        index += packedGlyphBytes(glyphs[k], bpp);
        sink.put("    {.bitmap_index = " + std::to_string(g.bitmapIndex) + ", .adv_w = " + std::to_string(g.advance) +
                 ", .box_w = " + std::to_string(g.width) + ", .box_h = " + std::to_string(g.height) +
                 ", .ofs_x = " + std::to_string(g.x) + ", .ofs_y = " + std::to_string(g.y) + "}, // " +
                 glyphLabel(font.glyphs[k].codePoint) + "\n");
    }
    sink.put("};\nstatic const lv_font_fmt_txt_cmap_t " + name + "_cmaps[] = {\n");
    const std::vector<CodeRun> runs = codeRunsOf(font);
    // For this map type LVGL computes code point - range_start + glyph_id_start. The + 1 steps
    // over the empty glyph: a run from 97 whose first glyph is 3 gets 4, and code point 98 finds
    // glyph 5.
    for (const CodeRun& run : runs)
        sink.put("    {.range_start = " + std::to_string(run.first) + ", .range_length = " + std::to_string(run.length) +
                 ", .glyph_id_start = " + std::to_string(run.glyph + 1) +
                 ", .unicode_list = NULL, .glyph_id_ofs_list = NULL, .list_length = 0, "
                 ".type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},\n");
    sink.put("};\n");
    // LVGL 8 looks the last letter up in a cache of the font's own.
    if (!nine) sink.put("static lv_font_fmt_txt_glyph_cache_t " + name + "_cache;\n");
    sink.put("static const lv_font_fmt_txt_dsc_t " + name + "_dsc = {\n    .glyph_bitmap = " + name +
             "_bitmaps,\n    .glyph_dsc = " + name + "_glyphs,\n    .cmaps = " + name +
             "_cmaps,\n    .kern_dsc = NULL,\n    .kern_scale = 0,\n    .cmap_num = " + std::to_string(runs.size()) +
             ",\n    .bpp = " + std::to_string(bpp) + ",\n    .kern_classes = 0,\n    .bitmap_format = 0,\n");
    if (!nine) sink.put("    .cache = &" + name + "_cache,\n");
    // Not static, unlike the tables, so other source files can link to it. With the descender
    // negative below the baseline, ascender 1216 and descender -320 give a line height of 1536 /
    // 64 = 24 and a base line of 5.
    sink.put("};\nconst lv_font_t " + name +
             " = {\n    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n    .get_glyph_bitmap = "
             "lv_font_get_bitmap_fmt_txt,\n    .line_height = " +
             std::to_string(pixelsOf(int64_t{font.ascender} - font.descender)) + ",\n    .base_line = " +
             std::to_string(pixelsOf(-int64_t{font.descender})) + ",\n    .subpx = LV_FONT_SUBPX_NONE,\n"
             "    .underline_position = " + std::to_string(font.underlinePosition) +
             ",\n    .underline_thickness = " + std::to_string(font.underlineThickness) + ",\n    .dsc = &" + name +
             "_dsc,\n};");
}

}  // namespace

std::string lvglFontProblem(const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    const FontMetrics& font = *options.font;
    uint64_t index = 0;
    const uint32_t bpp = bitsPerPixel(options);
    // The + 1 counts the empty glyph 0, so 65534 glyphs still pass.
    if (glyphs.size() + 1 > 65535) return "more than 65534 glyphs, beyond LVGL's 16-bit glyph numbers";
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const LvglGlyph g = lvglGlyphOf(font.glyphs[k], index);
        const std::string which = glyphLabel(font.glyphs[k].codePoint) + ": ";
        if (g.bitmapIndex > 0xFFFFF)
            return which + "its bits start at byte " + std::to_string(g.bitmapIndex) +
                   ", beyond LVGL's 1 MiB of glyph bitmaps; give fewer --chars or a smaller --font-size";
        // Box sides have 8 bits, the advance 12 bits in sixteenths of a pixel: 4095 / 16 is just
        // over 255.9.
        if (g.width > 255 || g.height > 255 || g.advance < 0 || g.advance > 4095)
            return which + "a size beyond 255 px or an advance beyond 255.9 px, more than LVGL's glyph description holds";
        if (g.x < -128 || g.x > 127 || g.y < -128 || g.y > 127)
            return which + "an offset beyond LVGL's -128 to 127 px";
        index += packedGlyphBytes(glyphs[k], bpp);
    }
    for (const CodeRun& run : codeRunsOf(font))
        if (run.length > 65535) return "a run of more than 65535 code points, beyond one LVGL character map";
    return std::string();
}

uint64_t lvglFontSize(const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    return countFontText(generate, glyphs, options);
}

// No length is passed, so `out` needs room for what lvglFontSize returns for the same arguments.
void writeLvglFont(const std::vector<BitPlane>& glyphs, const RenderOptions& options, uint8_t* out) {
    writeFontText(generate, glyphs, options, out);
}
