#include "render/renderers.h"

#include <cstring>
#include <utility>

#include "render/binary_rows.h"
#include "render/c_header.h"
#include "render/hex_rows.h"
#include "render/pbm_file.h"
#include "render/pgm_file.h"
#include "render/raw_bytes.h"
#include "render/xbm_file.h"

namespace {

// Indexed by OutputFormat.
constexpr Renderer kRenderers[] = {
    {OutputFormat::bin, "bin", ".txt", false, false, kTakesBits | kTakesLevels, binaryRowsSize, writeBinaryRows},
    {OutputFormat::hex, "hex", ".txt", false, false, kTakesBits | kTakesLevels, hexRowsSize, writeHexRows},
    {OutputFormat::c, "c", ".h", false, true, kTakesBits | kTakesLevels | kTakesColours, cHeaderSize, writeCHeader},
    {OutputFormat::xbm, "xbm", ".xbm", false, true, kTakesBits, xbmFileSize, writeXbmFile},
    {OutputFormat::pbm, "pbm", ".pbm", true, false, kTakesBits, pbmFileSize, writePbmFile},
    {OutputFormat::raw, "raw", ".bin", true, false, kTakesBits | kTakesLevels | kTakesColours, rawBytesSize, writeRawBytes},
    {OutputFormat::pgm, "pgm", ".pgm", true, false, kTakesLevels, pgmFileSize, writePgmFile},
};

constexpr bool inFormatOrder() {
    int i = 0;
    for (const Renderer& r : kRenderers)
        if (static_cast<int>(r.format) != i++) return false;
    return true;
}
static_assert(inFormatOrder(), "renderers are listed in OutputFormat order");

}  // namespace

const Renderer* findRenderer(const char* name) {
    for (const Renderer& r : kRenderers)
        if (std::strcmp(r.name, name) == 0) return &r;
    return nullptr;
}

const Renderer& rendererFor(OutputFormat format) { return kRenderers[static_cast<int>(format)]; }

const Renderer* rendererAt(size_t index) {
    return index < sizeof kRenderers / sizeof kRenderers[0] ? &kRenderers[index] : nullptr;
}

uint8_t planeKindOf(const RenderOptions& options) {
    if (options.colours != ColourPalette::none) return kTakesColours;
    return options.levels != 0 ? kTakesLevels : kTakesBits;
}

bool renderText(const Renderer& renderer, const BitPlane& plane, const RenderOptions& options, ResultText& text,
                ByteBuffer&& spare) {
    // A plane the renderer does not take (the caller checks beforehand) gets no text.
    if ((renderer.planes & planeKindOf(options)) == 0) return false;
    if (!allocateText(text, renderer.size(plane, options), std::move(spare))) return false;
    renderer.render(plane, options, text.bytes.data);
    return true;
}
