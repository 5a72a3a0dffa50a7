// Fonts as sets of glyph pictures: TrueType, OpenType, collections (their
// first face), BDF and PCF, read through FreeType. Each glyph becomes a
// picture whose ink is light (255) on dark (0), with the metrics a font
// format needs to place it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "load/input_stream.h"
#include "load/picture.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// Code points from first to last, both included.
struct CodePointRange {
    uint32_t first = 0;
    uint32_t last = 0;
};

constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kMostFontPixels = 255;

// What a run asks of a font.
struct FontRequest {
    std::vector<CodePointRange> chars;  // sorted, apart from each other (not touching)
    bool charsGiven = false;            // a code point the font lacks is refused, not left out
    uint32_t pixelSize = 0;             // 1 ... kMostFontPixels; 0 for none given
    uint32_t levels = 0;                // 0 for one bit, 4 or 16 for shades
    uint64_t memoryBudget = 0;          // bytes the glyphs may hold; 0 when unknown
};

// The code points 32 ... 126, printable ASCII, when no list is given.
std::vector<CodePointRange> defaultCodePoints();

// Where a glyph goes and how far it moves the pen, as FreeType tells it.
struct GlyphMetrics {
    uint32_t codePoint = 0;
    int32_t advanceX = 0;  // in 1/64 pixel
    int32_t left = 0;      // bitmap_left: the bitmap's left edge from the pen
    int32_t top = 0;       // bitmap_top: the bitmap's top row above the baseline
    uint32_t width = 0;
    uint32_t height = 0;
};

// The face's metrics at the chosen size, in 1/64 pixel, and its glyphs.
struct FontMetrics {
    int32_t height = 0;     // from one baseline to the next
    int32_t ascender = 0;
    int32_t descender = 0;  // below the baseline: negative
    uint32_t pixelSize = 0; // as chosen, or the bitmap font's own
    uint32_t levels = 0;    // 0: one bit; 4 or 16
    int32_t underlinePosition = 0;   // whole pixels above the baseline (negative: below), -128 ... 127
    int32_t underlineThickness = 0;  // whole pixels, 0 ... 127; 0 for a bitmap font
    std::vector<GlyphMetrics> glyphs;  // in code point order
};

// An open font: the face, and the glyphs the run will render.
struct FontReader {
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
    ByteBuffer bytes;  // the font file, when the stream did not hold it whole
    uint32_t loadFlags = 0;
    std::vector<uint32_t> glyphIndices;  // the face's glyph of each glyph in metrics
    FontMetrics metrics;

    FontReader() = default;
    FontReader(const FontReader&) = delete;
    FontReader& operator=(const FontReader&) = delete;
    ~FontReader();
};

// True when the first bytes are those of a font file we read.
bool isFontStart(const uint8_t* start, size_t size);

// "a TrueType font", "a BDF font", ...: what kind the first bytes say.
std::string fontKindOf(const uint8_t* start, size_t size);

// Opens the font in `bytes` (which outlive the reader), sizes it as the
// request says and finds every glyph asked for: refused when the font is
// damaged, when a scalable font has no size or a bitmap font another size
// than its own, and when a code point that was asked for is missing.
LoadStatus openFont(const uint8_t* bytes, size_t size, const FontRequest& request, FontReader& reader,
                    LoadProblem& problem);

// Renders glyph k (in metrics order) into `picture` (its size is the
// glyph's bitmap, none for an empty glyph) and fills in its width, height
// and placement.
LoadStatus renderGlyph(FontReader& reader, size_t k, Picture& picture, LoadProblem& problem);

void closeFont(FontReader& reader);

// openFont over the whole of a stream opened as a picture (openPicture
// knows a font by its first bytes): the bytes it holds, or the file read
// into memory when it holds only part, refused beyond request.memoryBudget.
LoadStatus openFontInput(InputStream& in, const FontRequest& request, FontReader& reader, LoadProblem& problem);

// "U+0041"
std::string codePointName(uint32_t codePoint);
