/*
 * Holds the table of output formats and the functions that pick a row and run it for one picture,
 * a set or a font. Each path first asks the row for a size, allocates the text with it, then lets
 * the row write into that memory, so a row's size and write functions must agree. Formats whose
 * length is known only after encoding are sized by an upper bound and set the text's length
 * themselves. Null entries in a row steer the control flow: they say which forms a format lacks.
 */
#include "render/renderers.h"

#include <cstring>
#include <utility>

#include "render/binary_rows.h"
#include "render/c_header.h"
#include "render/font_preview.h"
#include "render/gfx_font.h"
#include "render/hex_rows.h"
#include "render/lvgl_compressed.h"
#include "render/lvgl_font.h"
#include "render/lvgl_header.h"
#include "render/lvgl_image.h"
#include "render/pbm_file.h"
#include "render/pgm_file.h"
#include "render/png_preview.h"
#include "render/raw_bytes.h"
#include "render/side_by_side.h"
#include "render/xbm_file.h"

namespace {

// lvgl with --compress knows its length only once it is made: its sizes are
// the most it takes, its working memory included.
uint64_t lvglSize(const PlaneSize& plane, const RenderOptions& options) {
    if (options.compression != LvglCompression::none) return compressedLvglSize(plane, options);
    return lvglImageSize(plane, options);
}

uint64_t lvglSetSizeOf(const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    if (options.compression != LvglCompression::none) return compressedLvglSetSize(planes, options);
    return lvglSetSize(planes, options);
}

// The preview of a font: its glyphs set as text, as one picture.
std::string pngFontProblem(const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    return pngPreviewSizeProblem(fontPreviewSize(glyphs, options), options);
}

// Counts the composed page as well as the PNG, because encodePngFont keeps both in memory at once.
// A page without pixels adds no buffer.
uint64_t pngFontSize(const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    const PlaneSize size = fontPreviewSize(glyphs, options);
    const uint64_t plane = sizeProduct(size.width, size.height);
    return sizeSum(plane == 0 ? 0 : bufferFootprint(plane), pngPreviewSize(size, options));
}

// The page is composed first and lives until the encoding ends; a failure in either step gives
// false.
bool encodePngFont(const std::vector<BitPlane>& glyphs, const RenderOptions& options, ResultText& text) {
    BitPlane page;
    return composeFontPreview(glyphs, options, page) && encodePngPreview(page, options, text);
}

// A form sets either write or encode and leaves the other null; renderFontText calls whichever is
// there.
constexpr FontForm kGfxFont{gfxFontProblem, gfxFontSize, writeGfxFont, nullptr};
constexpr FontForm kLvglFont{lvglFontProblem, lvglFontSize, writeLvglFont, nullptr};
constexpr FontForm kPngFont{pngFontProblem, pngFontSize, nullptr, encodePngFont};

// Indexed by OutputFormat.
constexpr Renderer kRenderers[] = {
    // Rows of several pictures are set apart by an empty line; files and
    // bytes follow one another.
    {OutputFormat::bin, "bin", ".txt", false, false, kTakesBits | kTakesLevels | kTakesFont, binaryRowsSize,
     writeBinaryRows, "\n\n", nullptr, nullptr, nullptr, nullptr},
    {OutputFormat::hex, "hex", ".txt", false, false, kTakesBits | kTakesLevels | kTakesFont, hexRowsSize,
     writeHexRows, "\n\n", nullptr, nullptr, nullptr, nullptr},
    {OutputFormat::c, "c", ".h", false, true, kTakesPictures | kTakesFont, cHeaderSize, writeCHeader, nullptr,
     cHeaderSetSize, writeCHeaderSet, nullptr, nullptr},
    {OutputFormat::xbm, "xbm", ".xbm", false, true, kTakesBits, xbmFileSize, writeXbmFile, nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {OutputFormat::pbm, "pbm", ".pbm", true, false, kTakesBits, pbmFileSize, writePbmFile, "", nullptr, nullptr,
     nullptr, nullptr},
    {OutputFormat::raw, "raw", ".bin", true, false, kTakesPictures | kTakesFont, rawBytesSize, writeRawBytes, "",
     nullptr, nullptr, nullptr, nullptr},
    {OutputFormat::pgm, "pgm", ".pgm", true, false, kTakesLevels, pgmFileSize, writePgmFile, "", nullptr, nullptr,
     nullptr, nullptr},
    {OutputFormat::lvgl, "lvgl", ".c", false, true, kTakesBits | kTakesLevels | kTakesRgb | kTakesFont, lvglSize,
     writeLvglImage, nullptr, lvglSetSizeOf, writeLvglSet, nullptr, &kLvglFont},
    {OutputFormat::lvglHeader, "lvgl-h", ".h", false, true, kTakesBits | kTakesLevels | kTakesRgb, lvglHeaderSize,
     writeLvglHeader, nullptr, lvglHeaderSetSize, writeLvglHeaderSet, nullptr, nullptr},
    {OutputFormat::png, "png", ".png", true, false, kTakesPictures | kTakesFont, pngPreviewSize, nullptr, nullptr,
     nullptr, nullptr, encodePngPreview, &kPngFont},
    // A font only, one bit a pixel.
    {OutputFormat::gfxfont, "gfxfont", ".h", false, true, kTakesBits | kTakesFont, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, &kGfxFont},
};

// Compares each row's format with its position, pgm for example being 6 in both. rendererFor
// indexes the table by the enum value, so a misplaced row would hand out another format's
// functions.
constexpr bool inFormatOrder() {
    int i = 0;
    for (const Renderer& r : kRenderers)
        if (static_cast<int>(r.format) != i++) return false;
    return true;
}
static_assert(inFormatOrder(), "renderers are listed in OutputFormat order");

}  // namespace

// The name must match exactly, case included. The pointer leads into the static table, so it stays
// valid and is not freed.
const Renderer* findRenderer(const char* name) {
    for (const Renderer& r : kRenderers)
        if (std::strcmp(r.name, name) == 0) return &r;
    return nullptr;
}

const Renderer& rendererFor(OutputFormat format) { return kRenderers[static_cast<int>(format)]; }

// The null past the end lets a caller count up from 0 until it gets nullptr.
const Renderer* rendererAt(size_t index) {
    return index < sizeof kRenderers / sizeof kRenderers[0] ? &kRenderers[index] : nullptr;
}

// Tests the format too, since the compression option alone does not make another format, such as
// lvgl-h, take the encoding path.
bool isCompressed(const Renderer& renderer, const RenderOptions& options) {
    return renderer.format == OutputFormat::lvgl && options.compression != LvglCompression::none;
}

// Gives exactly one bit, the first kind that applies; levels are looked at only when no colour
// option is set.
uint8_t planeKindOf(const RenderOptions& options) {
    if (options.rgb != RgbFormat::none) return kTakesRgb;
    if (options.indexed != IndexedPalette::none) return kTakesIndices;
    if (options.colours != ColourPalette::none) return kTakesColours;
    return options.levels != 0 ? kTakesLevels : kTakesBits;
}

std::string sizeProblem(const Renderer& renderer, const PlaneSize& plane, const RenderOptions& options) {
    switch (renderer.format) {
        // The plain limits come first; the compressed form's are asked only when those raise no
        // problem.
        case OutputFormat::lvgl: {
            const std::string problem = lvglSizeProblem(plane, options);
            return problem.empty() ? compressedLvglSizeProblem(plane, options) : problem;
        }
        case OutputFormat::lvglHeader: return lvglSizeProblem(plane, options);
        case OutputFormat::png: return pngPreviewSizeProblem(plane, options);
        default: return std::string();
    }
}

bool renderText(const Renderer& renderer, const BitPlane& plane, const RenderOptions& options, ResultText& text,
                ByteBuffer&& spare) {
    // A plane the renderer does not take, or a format only fonts have (the
    // caller checks beforehand), gets no text.
    if ((renderer.planes & planeKindOf(options)) == 0 || renderer.size == nullptr) return false;
    // For an encoded format this is the most it can need, so the text is shortened afterwards by
    // the encoder.
    if (!allocateText(text, renderer.size(plane, options), std::move(spare))) return false;
    // Must come before the call to render: the lvgl row has a render function and no encode, so a
    // compressed run would otherwise be written uncompressed.
    if (isCompressed(renderer, options)) return encodeCompressedLvgl(plane, options, text);
    // An encoded format such as png has a null render, so encode has to be tried first.
    if (renderer.encode != nullptr) return renderer.encode(plane, options, text);
    renderer.render(plane, options, text.bytes.data);
    return true;
}

// A separator counts by being non-null, whatever its text. The xbm and gfxfont rows have none of
// the three and so hold one picture.
bool holdsSeveralPictures(const Renderer& renderer) {
    return renderer.setSeparator != nullptr || renderer.setSize != nullptr || renderer.encode != nullptr;
}

std::string setProblem(const Renderer& renderer, const std::vector<PlaneSize>& planes) {
    // One picture, or none, needs no set form and passes for every format.
    if (planes.size() <= 1) return std::string();
    if (!holdsSeveralPictures(renderer))
        return "holds one picture, and this run has " + std::to_string(planes.size()) +
               "; use c, raw, pbm, bin or hex for several";
    if (renderer.format == OutputFormat::c && !cHeaderHoldsSet(planes))
        return "a picture side above 65535 does not fit the table of several pictures";
    return std::string();
}

uint64_t setTextSize(const Renderer& renderer, const std::vector<PlaneSize>& planes, const RenderOptions& options) {
    if (renderer.size == nullptr) return UINT64_MAX;  // a format only fonts have
    if (renderer.setSize != nullptr) return renderer.setSize(planes, options);
    if (renderer.encode != nullptr) {
        // An encoded format shows the pictures side by side, as one.
        const PlaneSize joined = sideBySideSize(planes);
        // The joined plane takes 4 bytes a pixel for a colour display and 1 otherwise: 100 x 50
        // pixels are 20000 or 5000 bytes. It is held while the encoder runs, so its footprint is
        // added to the encoder's.
        const uint64_t bytes = sizeProduct(sizeProduct(joined.width, joined.height), options.rgb != RgbFormat::none ? 4 : 1);
        return sizeSum(bytes == 0 ? 0 : bufferFootprint(bytes), renderer.size(joined, options));
    }
    // Pictures of 10 and 20 bytes with a two-byte separator give 10 + 20 + 2 = 32. The separator
    // must not be null here, which holds for formats that holdsSeveralPictures accepts.
    uint64_t size = 0;
    for (const PlaneSize& p : planes) size = sizeSum(size, renderer.size(p, options));
    // An empty set is left out because size() - 1 would wrap around to a huge count.
    if (!planes.empty()) size = sizeSum(size, sizeProduct(planes.size() - 1, std::strlen(renderer.setSeparator)));
    return size;
}

bool renderSetText(const Renderer& renderer, const std::vector<BitPlane>& planes, const RenderOptions& options,
                   ResultText& text) {
    if ((renderer.planes & planeKindOf(options)) == 0 || renderer.size == nullptr) return false;
    // Comes before the setSize branch, since lvgl also has a renderSet, which writes the
    // uncompressed form.
    if (isCompressed(renderer, options))
        return allocateText(text, setTextSize(renderer, planeSizesOf(planes), options)) &&
               encodeCompressedLvglSet(planes, options, text);
    // Joined into one plane, the set becomes a single picture; renderText then does the
    // allocation, so none is made here.
    if (renderer.encode != nullptr) {
        BitPlane joined;
        return joinSideBySide(planes, joined) && renderText(renderer, joined, options, text);
    }
    if (!allocateText(text, setTextSize(renderer, planeSizesOf(planes), options))) return false;
    uint8_t* out = text.bytes.data;
    if (renderer.setSize != nullptr) {
        renderer.renderSet(planes, options, out);
        return true;
    }
    const size_t separator = std::strlen(renderer.setSeparator);
    for (size_t k = 0; k < planes.size(); ++k) {
        // memcpy returns its destination, so adding the separator's length steps past it. It goes
        // before every picture but the first.
        if (k > 0) out = static_cast<uint8_t*>(std::memcpy(out, renderer.setSeparator, separator)) + separator;
        renderer.render(planes[k], options, out);
        // Relies on render having written exactly size() bytes. With pictures of 10 and 20 bytes
        // and a two-byte separator, the second starts at offset 12.
        out += renderer.size(planes[k], options);
    }
    return true;
}

// Both must be null: png has no render either, but its encode takes pictures.
bool takesOnlyFonts(const Renderer& renderer) { return renderer.render == nullptr && renderer.encode == nullptr; }

std::string fontProblem(const Renderer& renderer, const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    if (renderer.font != nullptr) return renderer.font->problem(glyphs, options);
    return setProblem(renderer, planeSizesOf(glyphs));
}

uint64_t fontTextSize(const Renderer& renderer, const std::vector<BitPlane>& glyphs, const RenderOptions& options) {
    if (renderer.font != nullptr) return renderer.font->size(glyphs, options);
    // A single glyph is sized as a plain picture, the same choice renderFontText makes; a format's
    // set form may have another size.
    if (glyphs.size() == 1) return renderer.size(glyphs[0], options);
    return setTextSize(renderer, planeSizesOf(glyphs), options);
}

bool renderFontText(const Renderer& renderer, const std::vector<BitPlane>& glyphs, const RenderOptions& options,
                    ResultText& text) {
    if (renderer.font == nullptr)
        return glyphs.size() == 1 ? renderText(renderer, glyphs[0], options, text)
                                  : renderSetText(renderer, glyphs, options, text);
    // The font's own form is sized from the glyphs themselves, not through setTextSize.
    if (!allocateText(text, renderer.font->size(glyphs, options))) return false;
    if (renderer.font->encode != nullptr) return renderer.font->encode(glyphs, options, text);
    renderer.font->write(glyphs, options, text.bytes.data);
    return true;
}
