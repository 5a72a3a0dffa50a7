/*
 * Turns glyph bitmaps into packed bits and the words that font formats share. putGlyphBitmaps
 * takes each glyph through packedGlyphBytes for its size, packGlyph for its bytes and the sink for
 * its text. The sink may only be counting, so the text must depend on nothing but the arguments. A
 * format that stores offsets can add up packedGlyphBytes in the same glyph order.
 */
#include "render/font_text.h"

#include "render/names.h"

uint64_t packedGlyphBytes(const PlaneSize& glyph, uint32_t bpp) {
    // Rounds up to whole bytes: a 5 x 7 glyph at 1 bit has 35 bits and takes 5 bytes.
    return (uint64_t{glyph.width} * glyph.height * bpp + 7) / 8;
}

void packGlyph(const BitPlane& glyph, uint32_t bpp, uint8_t* out) {
    const uint64_t count = uint64_t{glyph.width} * glyph.height;
    const uint8_t* values = glyph.bits.data;
    uint32_t pending = 0;
    uint32_t filled = 0;
    for (uint64_t i = 0; i < count; ++i) {
        // A value of 2^bpp or more would overwrite bits of the pixels before it.
        pending = (pending << bpp) | values[i];
        filled += bpp;
        // Equality is enough only while bpp divides 8; with 3 bits the count would go from 6 to 9
        // and miss it.
        if (filled == 8) {
            *out++ = static_cast<uint8_t>(pending);
            pending = 0;
            filled = 0;
        }
    }
    // Moves the left-over bits to the top: 101 alone becomes 0xA0. When the last byte was full
    // nothing is written, as `out` then points past the end.
    if (filled != 0) *out = static_cast<uint8_t>(pending << (8 - filled));
}

std::string glyphLabel(uint32_t codePoint) {
    std::string label = codePointName(codePoint);
    if (codePoint >= 0x21 && codePoint <= 0x7E && codePoint != '\\') {
        label += " '";
        label += static_cast<char>(codePoint);
        label += "'";
    }
    return label;
}

void putGlyphBitmaps(TextSink& sink, const std::vector<BitPlane>& glyphs, const FontMetrics& font, uint32_t bpp) {
    std::vector<uint8_t> packed;
    bool any = false;
    for (size_t k = 0; k < glyphs.size(); ++k) {
        const uint64_t bytes = packedGlyphBytes(glyphs[k], bpp);
        // A skipped glyph adds 0 bytes, so offsets summed over all glyphs stay right.
        if (bytes == 0) continue;  // no ink: nothing to name
        sink.put("    // " + glyphLabel(font.glyphs[k].codePoint) + "\n");
        packed.assign(static_cast<size_t>(bytes), 0);
        packGlyph(glyphs[k], bpp, packed.data());
        // One literal is 6 bytes, "0xA5, "; a line holds 16 after 4 spaces.
        char line[4 + 16 * 8];
        for (uint64_t j = 0; j < bytes; j += 16) {
            const uint64_t n = bytes - j < 16 ? bytes - j : 16;
            std::memcpy(line, "    ", 4);
            uint8_t* end = putHexLiterals(kUpperHexLiterals, packed.data() + j, n, reinterpret_cast<uint8_t*>(line) + 4);
            end[-1] = '\n';  // the space after the last comma
            sink.put(line, static_cast<size_t>(reinterpret_cast<char*>(end) - line));
        }
        any = true;
    }
    // C has no empty array.
    if (!any) sink.put("    0x00,\n");
}

// Needs at least one glyph. The first and last entries are shown as the range, which holds only
// when the list is sorted by code point.
std::string glyphsWords(const FontMetrics& font) {
    const size_t n = font.glyphs.size();
    std::string words = std::to_string(n) + (n == 1 ? " glyph, " : " glyphs, ") + codePointName(font.glyphs.front().codePoint);
    if (n > 1) words += " to " + codePointName(font.glyphs.back().codePoint);
    return words + ", " + std::to_string(font.pixelSize) + " px";
}
