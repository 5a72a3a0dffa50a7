/*
 * Turns a font file held in memory into glyph metrics and RGBA pictures by way of FreeType.
 * openFontInput gets the whole file into one block and hands it to openFont, which starts
 * FreeType, picks a size, copies the face's metrics and looks up the glyphs. After that has
 * succeeded, renderGlyph can be called for an index into the glyph list. FontReader carries the
 * state between these calls: the FreeType handles, the load flags and two parallel lists,
 * metrics.glyphs and glyphIndices. FreeType reads from the file's bytes for as long as the face is
 * open, so they must stay in place until closeFont.
 */
#include "load/font/font_loader.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// The length is stored because a signature may contain zero bytes: strlen would give 0 for the
// first one in the table.
struct FontSignature {
    const char* bytes;
    size_t length;
    const char* kind;
};

// The PCF literal is split in two because a hex escape takes every hex digit that follows;
// unsplit, the "fc" would be read as part of the escape.
const FontSignature kFontSignatures[] = {
    {"\x00\x01\x00\x00", 4, "a TrueType font"},
    {"true", 4, "a TrueType font"},
    {"OTTO", 4, "an OpenType font"},
    {"ttcf", 4, "a font collection"},
    {"STARTFONT", 9, "a BDF font"},
    {"\x01" "fcp", 4, "a PCF font"},
};

// The length test comes before memcmp, so a start shorter than a signature is not read past its
// end and simply does not match it.
const FontSignature* signatureOf(const uint8_t* start, size_t size) {
    for (const FontSignature& s : kFontSignatures)
        if (size >= s.length && std::memcmp(start, s.bytes, s.length) == 0) return &s;
    return nullptr;
}

std::string freetypeError(FT_Error error) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(error));
    return text;
}

// A bitmap strike's pixel size, rounded.
uint32_t strikePixelSize(const FT_Bitmap_Size& strike) {
    // y_ppem is in 1/64 pixel, so adding 32 rounds to the nearest whole pixel: 864 (13.5 px) gives
    // 896 / 64 = 14. A strike without it falls back to its height, which is already in pixels.
    const FT_Pos ppem = strike.y_ppem > 0 ? (strike.y_ppem + 32) / 64 : strike.height;
    return ppem > 0 ? static_cast<uint32_t>(ppem) : 0;
}

// Sets the face's active size, which openFont needs before it reads any size metrics. A scalable
// face takes the requested size; a bitmap face can only select one of its strikes, so a request
// must equal a strike's rounded size.
LoadStatus chooseSize(FontReader& reader, const FontRequest& request, LoadProblem& problem) {
    FT_Face face = reader.face;
    if (FT_IS_SCALABLE(face)) {
        if (request.pixelSize == 0) {
            problem.what = "a scalable font needs a size; add --font-size:PX";
            return LoadStatus::unsupported;
        }
        // A width of 0 tells FreeType to use the same value as the height.
        const FT_Error error = FT_Set_Pixel_Sizes(face, 0, request.pixelSize);
        if (error != 0) {
            problem.what = "FreeType cannot set the size " + std::to_string(request.pixelSize) + " px (error " +
                           freetypeError(error) + ")";
            return LoadStatus::damaged;
        }
        reader.metrics.pixelSize = request.pixelSize;
        return LoadStatus::ok;
    }
    if (face->num_fixed_sizes <= 0 || face->available_sizes == nullptr) {
        problem.what = "a font with neither outlines nor bitmaps";
        return LoadStatus::damaged;
    }
    // Its own size, the first strike's; a font of several strikes has each of theirs.
    int chosen = 0;
    std::string sizes;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const uint32_t px = strikePixelSize(face->available_sizes[i]);
        // Without a match, chosen stays 0; that strike's size then differs from the request, and
        // the comparison after the loop refuses it. Among strikes that round to the same size the
        // last one wins.
        if (request.pixelSize != 0 && px == request.pixelSize) chosen = i;
        // Joins the sizes for the message: three strikes read "10, 12 or 14".
        if (i > 0) sizes += i + 1 == face->num_fixed_sizes ? " or " : ", ";
        sizes += std::to_string(px);
    }
    const uint32_t own = strikePixelSize(face->available_sizes[chosen]);
    if (request.pixelSize != 0 && request.pixelSize != own) {
        problem.what = "a bitmap font of " + sizes + " px cannot be drawn at " + std::to_string(request.pixelSize) +
                       " px; leave out --font-size";
        return LoadStatus::unsupported;
    }
    const FT_Error error = FT_Select_Size(face, chosen);
    if (error != 0) {
        problem.what = "FreeType cannot select its bitmaps (error " + freetypeError(error) + ")";
        return LoadStatus::damaged;
    }
    reader.metrics.pixelSize = own;
    return LoadStatus::ok;
}

LoadStatus findGlyphs(FontReader& reader, const FontRequest& request, LoadProblem& problem) {
    for (const CodePointRange& range : request.chars) {
        // The 64-bit counter lets the loop end even if last is the largest uint32_t, where a
        // 32-bit one would wrap to 0.
        for (uint64_t c = range.first; c <= range.last; ++c) {
            const FT_UInt index = FT_Get_Char_Index(reader.face, static_cast<FT_ULong>(c));
            if (index == 0) {
                if (!request.charsGiven) continue;  // printable ASCII as far as the font has it
                problem.what = "has no glyph for " + codePointName(static_cast<uint32_t>(c)) +
                               "; leave it out of --chars";
                return LoadStatus::unsupported;
            }
            // Both lists grow together, so entry k of one belongs to entry k of the other;
            // renderGlyph relies on that. Since the ranges are sorted, the glyphs end up in code
            // point order.
            GlyphMetrics glyph;
            glyph.codePoint = static_cast<uint32_t>(c);
            reader.metrics.glyphs.push_back(glyph);
            reader.glyphIndices.push_back(index);
        }
    }
    if (reader.metrics.glyphs.empty()) {
        problem.what = "has no glyph for any of U+0020 to U+007E; name the ones it has with --chars";
        return LoadStatus::unsupported;
    }
    return LoadStatus::ok;
}

// A bitmap's sample at x in row `row`, as coverage 0 ... 255.
uint8_t coverageAt(const FT_Bitmap& bitmap, const uint8_t* row, uint32_t x) {
    // Packed modes keep the leftmost sample in the highest bits. For one bit per pixel, x = 10 is
    // in byte 1, shifted right by 5. The factors 85 and 17 stretch the largest values, 3 and 15,
    // to exactly 255.
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_MONO: return (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
        case FT_PIXEL_MODE_GRAY2: return static_cast<uint8_t>(((row[x >> 2] >> (6 - 2 * (x & 3))) & 3) * 85);
        case FT_PIXEL_MODE_GRAY4: return static_cast<uint8_t>(((row[x >> 1] >> (4 - 4 * (x & 1))) & 15) * 17);
        default: break;
    }
    // FT_PIXEL_MODE_GRAY: num_grays shades, 256 for every renderer FreeType has.
    const uint32_t top = bitmap.num_grays > 1 ? bitmap.num_grays - 1u : 255u;
    const uint32_t value = row[x] > top ? top : row[x];
    // Adding top / 2 rounds to nearest: with 17 shades top is 16, and a value of 8 gives (2040 +
    // 8) / 16 = 128.
    return static_cast<uint8_t>((value * 255 + top / 2) / top);
}

}  // namespace

std::vector<CodePointRange> defaultCodePoints() { return {CodePointRange{32, 126}}; }

bool isFontStart(const uint8_t* start, size_t size) { return signatureOf(start, size) != nullptr; }

std::string fontKindOf(const uint8_t* start, size_t size) {
    const FontSignature* s = signatureOf(start, size);
    return s != nullptr ? s->kind : "a font";
}

std::string codePointName(uint32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

// The destructor's body runs before the members are destroyed, so the face is closed while the
// bytes it may read from still exist.
FontReader::~FontReader() { closeFont(*this); }

// The face goes first, because FT_Done_FreeType also destroys the faces of its library and would
// leave the pointer dangling. Clearing both pointers makes a second call do nothing, which
// openFont and the destructor depend on.
void closeFont(FontReader& reader) {
    if (reader.face != nullptr) FT_Done_Face(reader.face);
    if (reader.library != nullptr) FT_Done_FreeType(reader.library);
    reader.face = nullptr;
    reader.library = nullptr;
}

// Reopening drops the previous font's handles, metrics and indices but leaves reader.bytes alone,
// since `bytes` may point into it.
LoadStatus openFont(const uint8_t* bytes, size_t size, const FontRequest& request, FontReader& reader,
                    LoadProblem& problem) {
    closeFont(reader);
    reader.metrics = FontMetrics();
    reader.glyphIndices.clear();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        problem.what = "not enough memory to start FreeType";
        return LoadStatus::outOfMemory;
    }
    // Handles are stored in the reader as soon as they exist, so after any later failure closeFont
    // or the destructor still frees them.
    reader.library = library;
    FT_Face face = nullptr;
    // Face 0: a collection's first face.
    const FT_Error error = FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(size), 0, &face);
    if (error != 0) {
        problem.what = "a damaged font: FreeType cannot read it (error " + freetypeError(error) + ")";
        return error == FT_Err_Out_Of_Memory ? LoadStatus::outOfMemory : LoadStatus::damaged;
    }
    reader.face = face;
    // FreeType chooses a Unicode map where the font has one; a bitmap font
    // in another encoding is read through its own first map.
    if (face->charmap == nullptr && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
    LoadStatus status = chooseSize(reader, request, problem);
    if (status != LoadStatus::ok) return status;
    const FT_Size_Metrics& m = face->size->metrics;
    reader.metrics.height = static_cast<int32_t>(m.height);
    reader.metrics.ascender = static_cast<int32_t>(m.ascender);
    reader.metrics.descender = static_cast<int32_t>(m.descender);
    reader.metrics.levels = request.levels;
    if (FT_IS_SCALABLE(face)) {
        // Font units to whole pixels, held within what LVGL's fields take.
        auto pixels = [&](FT_Short units, int32_t least, int32_t most) {
            // y_scale is a 16.16 factor from font units to 1/64 pixel. At 20 px with 2048 units
            // per em it is 0.625, so -150 units become -94.
            const FT_Long scaled = FT_MulFix(units, m.y_scale);
            // Division truncates toward zero, so negative values are rounded by magnitude: -94
            // gives -((94 + 32) / 64) = -1, while (-94 + 32) / 64 would give 0.
            const FT_Long whole = scaled >= 0 ? (scaled + 32) / 64 : -((-scaled + 32) / 64);
            return static_cast<int32_t>(whole < least ? least : whole > most ? most : whole);
        };
        reader.metrics.underlinePosition = pixels(face->underline_position, -128, 127);
        reader.metrics.underlineThickness = pixels(face->underline_thickness, 0, 127);
    }
    // Only levels 0 asks for one-bit rendering; 4 and 16 both use FreeType's normal grey
    // rendering.
    reader.loadFlags = request.levels == 0 ? FT_LOAD_RENDER | FT_LOAD_TARGET_MONO : FT_LOAD_RENDER;
    return findGlyphs(reader, request, problem);
}

LoadStatus openFontInput(InputStream& in, const FontRequest& request, FontReader& reader, LoadProblem& problem) {
    const uint64_t length = streamLength(in);
    // FreeType takes the length as a signed long, which is 32 bits wide on some platforms, so
    // LONG_MAX is a limit besides SIZE_MAX.
    if (length == UINT64_MAX || length > SIZE_MAX || length > static_cast<uint64_t>(LONG_MAX)) {
        problem.what = "a font file whose length cannot be told";
        return LoadStatus::tooLarge;
    }
    // When the stream's buffer starts at offset 0 and covers the whole file, it is used without a
    // copy; the stream's memory must then outlive the open face.
    if (in.memory != nullptr && in.bufferStart == 0 && in.len == length)
        return openFont(in.memory, static_cast<size_t>(length), request, reader, problem);
    // Checked before allocating, so an oversized file costs no memory; a budget of 0 means unknown
    // and skips the test.
    if (request.memoryBudget != 0 && length > request.memoryBudget) return LoadStatus::tooLarge;
    if (!allocateBuffer(reader.bytes, length, false) || !seekTo(in, 0) ||
        readBytes(in, reader.bytes.data, static_cast<size_t>(length)) != length) {
        reader.bytes.release();
        problem.what = "not enough memory to read it";
        return LoadStatus::outOfMemory;
    }
    return openFont(reader.bytes.data, static_cast<size_t>(length), request, reader, problem);
}

LoadStatus renderGlyph(FontReader& reader, size_t k, Picture& picture, LoadProblem& problem) {
    picture = Picture();
    GlyphMetrics& glyph = reader.metrics.glyphs[k];
    // Each load overwrites the face's single glyph slot, so everything needed from it is copied
    // out before this function returns.
    const FT_Error error = FT_Load_Glyph(reader.face, reader.glyphIndices[k], static_cast<FT_Int32>(reader.loadFlags));
    if (error != 0) {
        problem.what = "a damaged font: FreeType cannot render " + codePointName(glyph.codePoint) + " (error " +
                       freetypeError(error) + ")";
        return error == FT_Err_Out_Of_Memory ? LoadStatus::outOfMemory : LoadStatus::damaged;
    }
    const FT_GlyphSlot slot = reader.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const unsigned char mode = bitmap.pixel_mode;
    if (mode != FT_PIXEL_MODE_MONO && mode != FT_PIXEL_MODE_GRAY && mode != FT_PIXEL_MODE_GRAY2 &&
        mode != FT_PIXEL_MODE_GRAY4) {
        problem.what = "a font whose glyph " + codePointName(glyph.codePoint) + " is a colour bitmap; leave it out of --chars";
        return LoadStatus::unsupported;
    }
    // The placement is stored before the empty-bitmap return below, so a space, which has no
    // pixels, still keeps its advance.
    glyph.advanceX = static_cast<int32_t>(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = bitmap.width;
    glyph.height = bitmap.rows;
    picture.width = bitmap.width;
    picture.height = bitmap.rows;
    if (picture.pixelCount() == 0) return LoadStatus::ok;
    if (bitmap.buffer == nullptr) {
        problem.what = "a damaged font: " + codePointName(glyph.codePoint) + " has no bitmap";
        return LoadStatus::damaged;
    }
    const uint64_t bytes = picture.pixelCount() * 4;
    if (picture.pixelCount() > UINT32_MAX) return LoadStatus::tooLarge;
    if (!allocateBuffer(picture.pixels, bytes, false)) {
        problem.what = "not enough memory for the glyphs";
        return LoadStatus::outOfMemory;
    }
    const int pitch = bitmap.pitch;
    const uint32_t step = static_cast<uint32_t>(pitch < 0 ? -pitch : pitch);
    // A negative pitch: the rows are stored bottom row first.
    const uint8_t* first = pitch < 0 ? bitmap.buffer + uint64_t{step} * (bitmap.rows - 1) : bitmap.buffer;
    uint8_t* out = picture.pixels.data;
    for (uint32_t y = 0; y < bitmap.rows; ++y) {
        // Rows are visited top to bottom either way. With a pitch of -4 and 3 rows, first is
        // buffer + 8 and the rows are read at offsets 8, 4 and 0. The early return for empty
        // glyphs keeps rows - 1 from wrapping.
        const uint8_t* row = pitch < 0 ? first - uint64_t{step} * y : first + uint64_t{step} * y;
        for (uint32_t x = 0; x < bitmap.width; ++x, out += 4) {
            const uint8_t c = coverageAt(bitmap, row, x);
            out[0] = out[1] = out[2] = c;
            out[3] = 255;
        }
    }
    return LoadStatus::ok;
}
