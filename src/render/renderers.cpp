#include "render/renderers.h"

#include <cstring>
#include <utility>

#include "render/binary_rows.h"
#include "render/c_header.h"
#include "render/hex_rows.h"
#include "render/lvgl_image.h"
#include "render/pbm_file.h"
#include "render/png_preview.h"
#include "render/raw_bytes.h"
#include "render/xbm_file.h"

namespace {

// Indexed by OutputFormat.
constexpr Renderer kRenderers[] = {
    {OutputFormat::bin, "bin", ".txt", false, false, binaryRowsSize, writeBinaryRows, nullptr},
    {OutputFormat::hex, "hex", ".txt", false, false, hexRowsSize, writeHexRows, nullptr},
    {OutputFormat::c, "c", ".h", false, true, cHeaderSize, writeCHeader, nullptr},
    {OutputFormat::xbm, "xbm", ".xbm", false, true, xbmFileSize, writeXbmFile, nullptr},
    {OutputFormat::pbm, "pbm", ".pbm", true, false, pbmFileSize, writePbmFile, nullptr},
    {OutputFormat::raw, "raw", ".bin", true, false, rawBytesSize, writeRawBytes, nullptr},
    {OutputFormat::lvgl, "lvgl", ".c", false, true, lvglImageSize, writeLvglImage, nullptr},
    {OutputFormat::png, "png", ".png", true, false, pngPreviewSize, nullptr, encodePngPreview},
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

std::string sizeProblem(const Renderer& renderer, const PlaneSize& plane, const RenderOptions& options) {
    switch (renderer.format) {
        case OutputFormat::lvgl: return lvglSizeProblem(plane, options);
        case OutputFormat::png: return pngPreviewSizeProblem(plane, options);
        default: return std::string();
    }
}

bool renderText(const Renderer& renderer, const BitPlane& plane, const RenderOptions& options, ResultText& text,
                ByteBuffer&& spare) {
    if (!allocateText(text, renderer.size(plane, options), std::move(spare))) return false;
    if (renderer.encode != nullptr) return renderer.encode(plane, options, text);
    renderer.render(plane, options, text.bytes.data);
    return true;
}
