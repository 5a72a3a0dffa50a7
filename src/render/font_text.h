// Pieces shared by the font formats: a writer that first counts the text
// and then writes it, so that a font's text is sized exactly before its
// memory is taken, and the glyphs' bits packed into one continuous stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "load/font/font_loader.h"
#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/source_text.h"

// Counts what is put when `out` is null, writes it otherwise.
struct TextSink {
    uint8_t* out = nullptr;
    uint64_t length = 0;

    void put(const char* text, size_t n) {
        if (out != nullptr) std::memcpy(out + length, text, n);
        length += n;
    }
    void put(const std::string& text) { put(text.data(), text.size()); }
    void put(const char* text) { put(text, std::strlen(text)); }
};

// A font format's text, put into a sink: run once to count it, once to write it.
using FontTextWriter = void (*)(TextSink& sink, const std::vector<BitPlane>& glyphs, const RenderOptions& options);

inline uint64_t countFontText(FontTextWriter writer, const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    TextSink count;
    writer(count, glyphs, options);
    return count.length;
}

inline void writeFontText(FontTextWriter writer, const std::vector<BitPlane>& glyphs, const RenderOptions& options,
                          uint8_t* out) {
    TextSink sink;
    sink.out = out;
    writer(sink, glyphs, options);
}

// Bytes of a glyph's bits at `bpp` bits a pixel, rows following each other
// without padding, the glyph ending on a byte.
uint64_t packedGlyphBytes(const PlaneSize& glyph, uint32_t bpp);

// Packs the plane's values (each below 2^bpp), first pixel in the highest
// bits of the first byte; writes packedGlyphBytes bytes.
void packGlyph(const BitPlane& glyph, uint32_t bpp, uint8_t* out);

// The glyphs' packed bits as literals, 16 a line, each glyph after a
// comment naming it ("    // U+0041 'A'"); one 0x00 when no glyph has ink.
void putGlyphBitmaps(TextSink& sink, const std::vector<BitPlane>& glyphs, const FontMetrics& font, uint32_t bpp);

// "U+0041 'A'" (the character only when it is printable ASCII and no
// backslash, which would end a comment's line in C).
std::string glyphLabel(uint32_t codePoint);

// The font's first line after "// FILE: ": "95 glyphs, U+0020 to U+007E, 16 px".
std::string glyphsWords(const FontMetrics& font);
