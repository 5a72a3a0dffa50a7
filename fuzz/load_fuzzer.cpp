// libFuzzer target: any byte string as a picture file (BMP, PNG, JPEG, GIF,
// WebP, PBM/PGM/PPM, XBM, told by its first bytes), through the loader (the
// picture, or every frame), fitting the display, the bit plane and every
// renderer; or as a font (TrueType, OpenType, BDF, PCF), its glyphs through
// the font loader and every format that takes a font.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "load/font/font_loader.h"
#include "load/load_picture.h"
#include "prepare/bit_plane.h"
#include "prepare/display_fit.h"
#include "prepare/fitting.h"
#include "render/renderers.h"
#include "render/side_by_side.h"

namespace {

// Larger pictures load as well when memory allows, but decoding millions of
// pixels per input would only slow the fuzzer down: a small budget refuses
// them before anything is allocated.
constexpr uint64_t kFuzzMemoryBudget = uint64_t{1} << 20;

// Many small frames would only slow the fuzzer down as well: frames are
// decoded until this many pixels have been.
constexpr uint64_t kFuzzFramePixels = uint64_t{1} << 22;

// The picture, or with `everyFrame` each frame in turn, the last decoded kept.
bool decode(PictureReader& reader, const LoadOptions& options, bool everyFrame, Picture& picture) {
    if (!everyFrame)
        return allocatePicture(reader.header, picture) && decodePicture(reader, options, picture) == LoadStatus::ok;
    uint64_t pixels = 0;
    for (uint32_t i = 0; i < reader.header.frames && pixels <= kFuzzFramePixels; ++i) {
        if (!allocatePicture(reader.header, picture)) return false;
        if (decodeNextFrame(reader, options, picture) != LoadStatus::ok) return false;
        pixels += picture.pixelCount() + 1;
    }
    return true;
}

// A font's glyphs at a size and in the shades the last bytes choose, in
// every format that takes a font.
void fuzzFont(PictureReader& reader, uint8_t last, uint8_t level) {
    FontRequest request;
    request.pixelSize = 1 + (level & 63);
    request.levels = (last & 24) == 8 ? 4 : (last & 24) == 16 ? 16 : 0;
    request.chars = (last & 4) ? defaultCodePoints() : std::vector<CodePointRange>{{0, 0x3F}, {0xA0, 0x17F}};
    request.charsGiven = last & 64;
    request.memoryBudget = kFuzzMemoryBudget;
    FontReader font;
    LoadProblem problem;
    if (openFontInput(reader.in, request, font, problem) != LoadStatus::ok) return;
    PrepareOptions prepare;
    prepare.levels = request.levels;
    prepare.invert = last & 1;
    std::vector<BitPlane> glyphs;
    uint64_t pixels = 0;
    for (size_t k = 0; k < font.metrics.glyphs.size(); ++k) {
        Picture picture;
        if (renderGlyph(font, k, picture, problem) != LoadStatus::ok) return;
        pixels += picture.pixelCount();
        if (pixels > kFuzzFramePixels) return;
        BitPlane plane;
        if (!buildPlane(picture, prepare, plane)) return;
        glyphs.push_back(static_cast<BitPlane&&>(plane));
    }
    RenderOptions render;
    render.invert = prepare.invert;
    render.levels = prepare.levels;
    render.lvglVersion = (level & 64) ? LvglVersion::v8 : LvglVersion::v9;
    render.name = "fuzz";
    render.sourceName = "fuzz.ttf";
    render.font = &font.metrics;
    for (size_t i = 0; const Renderer* renderer = rendererAt(i); ++i) {
        if ((renderer->planes & kTakesFont) == 0 || (renderer->planes & planeKindOf(render)) == 0) continue;
        if (!fontProblem(*renderer, glyphs, render).empty()) continue;
        ResultText text;
        renderFontText(*renderer, glyphs, render, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadOptions options;
    options.memoryBudget = kFuzzMemoryBudget;
    const uint8_t last = size > 0 ? data[size - 1] : 0;
    options.background = (last & 2) ? 0 : 255;
    // The two bytes before the last choose how the picture is prepared, the
    // top bits of the last how far a JPEG is reduced, and its bit 5 whether
    // every frame is decoded.
    const uint8_t turn = size > 1 ? data[size - 2] : 0;
    const bool everyFrame = last & 32;
    // Bit 2 of the fifth byte from the end asks for a colour display's
    // pixels, its bits 3-5 which, bit 6 a mask (alpha kept from loading on).
    const uint8_t kindByte = size > 4 ? data[size - 5] : 0;
    const RgbFormat rgb = (kindByte & 4) ? static_cast<RgbFormat>(1 + (kindByte >> 3 & 7) % 5) : RgbFormat::none;
    const bool mask = kindByte & 64;
    options.keepAlpha = keepsAlpha(rgb, mask);
    PictureReader reader;
    if (openPictureInMemory(data, size, reader) != LoadStatus::ok) return 0;
    if (reader.header.format == PictureFormat::font) {
        fuzzFont(reader, last, size > 2 ? data[size - 3] : 11);
        return 0;
    }
    reducePicture(reader, 1u << (last >> 6));
    if (everyFrame && countFrames(reader) != LoadStatus::ok) return 0;
    const uint64_t need = decodePeakBytes(reader);
    if (need == UINT64_MAX || need > options.memoryBudget) return 0;
    Picture picture;
    if (!decode(reader, options, everyFrame, picture)) return 0;

    const uint8_t level = size > 2 ? data[size - 3] : 127;
    PrepareOptions prepare;
    prepare.invert = last & 1;
    prepare.dither = static_cast<Dither>(turn & 3);
    prepare.flip = (turn >> 2 & 3) == 3 ? Flip::none : static_cast<Flip>(turn >> 2 & 3);
    prepare.rotate = 90u * (turn >> 4 & 3);
    prepare.luma = turn & 64;
    prepare.threshold = 3u * level;
    // Turn (turn & 128) on, the picture is fitted to a small display whose
    // size and fit the byte before the threshold's choose.
    const uint8_t display = size > 3 ? data[size - 4] : 0;
    if (turn & 128) {
        const uint32_t width = 1 + (display & 15), height = 1 + (display >> 4 & 7);
        const DisplayFit fit = displayFitFor(picture.width, picture.height, width, height,
                                             static_cast<FitMode>((display >> 7) + (level & 1)), prepare);
        Picture canvas;
        if (!fitPicture(picture, fit.canvasWidth, fit.canvasHeight, fit.at, options.background, canvas,
                        options.keepAlpha))
            return 0;
        picture = static_cast<Picture&&>(canvas);
    }
    // The byte before the display's chooses grey levels or e-paper colours.
    const uint8_t kind = rgb != RgbFormat::none ? 0 : kindByte & 3;
    if (kind == 1 || kind == 2) prepare.levels = kind == 1 ? 4 : 16;
    if (kind == 3) {
        prepare.colours = (level & 2) ? ColourPalette::bwy : ColourPalette::bwr;
        if (prepare.dither == Dither::bayer) prepare.dither = Dither::none;  // colours take no ordered dither
    }
    if (rgb != RgbFormat::none) {
        prepare.rgb = rgb;
        prepare.mask = mask;
        if (keepsWholeChannels(rgb)) prepare.dither = Dither::none;  // whole channels are not dithered
    }
    BitPlane plane;
    if (!buildPlane(picture, prepare, plane)) return 0;
    RenderOptions render;
    render.prefix = last & 4;
    render.invert = prepare.invert;
    render.layout = static_cast<ByteLayout>(last >> 3 & 3);
    if (kind != 0 && render.layout != ByteLayout::rowsLsb) render.layout = ByteLayout::rows;  // levels and colours pack rows
    render.levels = prepare.levels;
    render.colours = prepare.colours;
    render.rgb = rgb;
    render.mask = mask;
    if (rgb != RgbFormat::none) render.layout = ByteLayout::rows;
    render.lvglVersion = (level & 4) ? LvglVersion::v8 : LvglVersion::v9;
    // LVGL 9 images also compressed (RLE or LZ4), as --compress makes them.
    if (render.lvglVersion == LvglVersion::v9) render.compression = static_cast<LvglCompression>((level >> 3 & 3) % 3);
    render.scale = 1 + (level >> 6);
    render.name = "fuzz";
    render.sourceName = "fuzz.bmp";
    // Every format that takes this plane, alone and as a set of two.
    for (size_t i = 0; const Renderer* renderer = rendererAt(i); ++i) {
        if ((renderer->planes & planeKindOf(render)) == 0 || !sizeProblem(*renderer, plane, render).empty()) continue;
        ResultText text;
        renderText(*renderer, plane, render, text);
        if (!holdsSeveralPictures(*renderer) || kind == 3) continue;
        std::vector<BitPlane> set(2);
        for (BitPlane& member : set) {
            member.width = plane.width;
            member.height = plane.height;
            member.values = plane.values;
            member.levels = plane.levels;
            if (!allocateBuffer(member.bits, plane.bits.size, false)) return 0;
            if (plane.bits.size != 0) std::memcpy(member.bits.data, plane.bits.data, plane.bits.size);
        }
        if (!sizeProblem(*renderer, sideBySideSize(planeSizesOf(set)), render).empty()) continue;
        ResultText setText;
        renderSetText(*renderer, set, render, setText);
    }
    return 0;
}
