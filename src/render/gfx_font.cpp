/*
 * Writes a font as C source: the bitmap array, then a glyph table in code point order, then the
 * font record that points to both. generate makes the whole text and is run once to count and once
 * to write, so both runs must put the same bytes. It checks no ranges itself; gfxFontProblem does
 * so with the same gfxGlyphOf and the same running offset, and has to return an empty string
 * before the text is of use. The font needs at least one glyph.
 */
#include "render/gfx_font.h"

#include "render/font_text.h"
#include "render/names.h"

namespace {

// Whole pixels, rounded down (an arithmetic shift rounds negative values down too).
int64_t floorPixels(int64_t value) { return value >= 0 ? value / 64 : -((-value + 63) / 64); }

// The fields are wider than those of the GFX types, so that gfxFontProblem can see a value that
// does not fit before it is cut.
struct GfxGlyph {
    uint64_t offset = 0;
    int64_t width = 0, height = 0, xAdvance = 0, xOffset = 0, yOffset = 0;
};

GfxGlyph gfxGlyphOf(const GlyphMetrics& g, uint64_t offset) {
    GfxGlyph out;
    out.offset = offset;
    out.width = g.width;
    out.height = g.height;
    // An advance of 560 64ths, 8.75 px, becomes 8.
    out.xAdvance = floorPixels(g.advanceX);
    out.xOffset = g.left;
    // GFX offsets count downwards from the cursor's row: top 10 gives -9, and top 1 gives 0, a
    // glyph that starts on that row.
    out.yOffset = 1 - int64_t{g.top};
    return out;
}

void generate(TextSink& sink, const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    const FontMetrics& font = *options.font;
    const std::string& name = options.name;
    const std::string macro = macroName(name);
    sink.put("// " + options.sourceName + ": " + glyphsWords(font) + ", Adafruit GFX font (" +
             (options.invert ? "0" : "1") + " = ink)\n");
    sink.put("#ifndef PIXELSIEVE_" + macro + "_H\n#define PIXELSIEVE_" + macro +
             "_H\n#include <stdint.h>\n#ifndef PROGMEM\n#define PROGMEM\n#endif\n");
    sink.put("const uint8_t " + name + "Bitmaps[] PROGMEM = {\n");
    // One bit a pixel, in list order; the offsets summed below rely on both.
    putGlyphBitmaps(sink, glyphs, font, 1);
    sink.put("};\nconst GFXglyph " + name + "Glyphs[] PROGMEM = {\n");
    uint64_t offset = 0;
    // The next glyph not yet written. It moves on only when c reaches its code point, so the list
    // must be ascending without duplicates: a glyph passed over would block all later ones. The
    // last match falls on the last c, so k is not read past the end.
    size_t k = 0;
    const uint32_t first = font.glyphs.front().codePoint;
    const uint32_t last = font.glyphs.back().codePoint;
    // c has 64 bits so that the loop would end even if `last` were the largest 32-bit value.
    for (uint64_t c = first; c <= last; ++c) {
        GfxGlyph g;  // a code point the set lacks: nothing drawn, the pen stays
        // A gap takes the offset of the next real glyph: with only A and C in the set, B gets C's
        // offset and a width of 0.
        g.offset = offset;
        if (font.glyphs[k].codePoint == c) {
            g = gfxGlyphOf(font.glyphs[k], offset);
            // A 5 x 7 glyph takes 5 bytes, so one at offset 0 puts the next at 5.
            offset += packedGlyphBytes(glyphs[k], 1);
            ++k;
        }
        sink.put("    { " + std::to_string(g.offset) + ", " + std::to_string(g.width) + ", " +
                 std::to_string(g.height) + ", " + std::to_string(g.xAdvance) + ", " + std::to_string(g.xOffset) +
                 ", " + std::to_string(g.yOffset) + " }, // " + glyphLabel(static_cast<uint32_t>(c)) + "\n");
    }
    sink.put("};\nconst GFXfont " + name + " PROGMEM = { (uint8_t *)" + name + "Bitmaps, (GFXglyph *)" + name +
             "Glyphs, " + std::to_string(first) + ", " + std::to_string(last) + ", " +
             std::to_string(floorPixels(font.height)) + " };\n#endif");
}

}  // namespace

std::string gfxFontProblem(const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    const FontMetrics& font = *options.font;
    // Checking the last glyph covers them all, as the list is ascending.
    if (font.glyphs.back().codePoint > 0xFFFF)
        return codePointName(font.glyphs.back().codePoint) + " is beyond U+FFFF, the last code point a GFX font holds";
    const int64_t yAdvance = floorPixels(font.height);
    if (yAdvance < 0 || yAdvance > 255) return "a line height of " + std::to_string(yAdvance) + " px, beyond GFXfont's 0 to 255";
    uint64_t offset = 0;
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const GfxGlyph g = gfxGlyphOf(font.glyphs[k], offset);
        const std::string which = glyphLabel(font.glyphs[k].codePoint) + ": ";
        // Only the start has to fit: a glyph of 20 bytes at 65530 passes, and the one after it, at
        // 65550, is refused.
        if (g.offset > 65535)
            return which + "its bits start at byte " + std::to_string(g.offset) +
                   ", beyond GFXglyph's 65535; give fewer --chars or a smaller --font-size";
        if (g.width > 255 || g.height > 255 || g.xAdvance < 0 || g.xAdvance > 255)
            return which + "a size or advance beyond GFXglyph's 0 to 255 px";
        if (g.xOffset < -128 || g.xOffset > 127 || g.yOffset < -128 || g.yOffset > 127)
            return which + "an offset beyond GFXglyph's -128 to 127 px";
        offset += packedGlyphBytes(glyphs[k], 1);
    }
    return std::string();
}

uint64_t gfxFontSize(const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    return countFontText(generate, glyphs, options);
}

// Writes exactly the gfxFontSize() bytes for the same arguments, with no closing zero byte.
void writeGfxFont(const std::vector<BitPlane>& glyphs, const RenderOptions& options, uint8_t* out) {
    writeFontText(generate, glyphs, options, out);
}
