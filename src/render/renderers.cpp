#include "render/renderers.h"

#include <cstring>
#include <utility>

#include "render/binary_rows.h"
#include "render/c_header.h"
#include "render/hex_rows.h"
#include "render/pbm_file.h"
#include "render/raw_bytes.h"
#include "render/xbm_file.h"

namespace {

// Indexed by OutputFormat.
constexpr Renderer kRenderers[] = {
    {OutputFormat::bin, "bin", ".txt", false, false, binaryRowsSize, writeBinaryRows},
    {OutputFormat::hex, "hex", ".txt", false, false, hexRowsSize, writeHexRows},
    {OutputFormat::c, "c", ".h", false, true, cHeaderSize, writeCHeader},
    {OutputFormat::xbm, "xbm", ".xbm", false, true, xbmFileSize, writeXbmFile},
    {OutputFormat::pbm, "pbm", ".pbm", true, false, pbmFileSize, writePbmFile},
    {OutputFormat::raw, "raw", ".bin", true, false, rawBytesSize, writeRawBytes},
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

bool renderText(const Renderer& renderer, const BitPlane& plane, const RenderOptions& options, ResultText& text,
                ByteBuffer&& spare) {
    if (!allocateText(text, renderer.size(plane, options), std::move(spare))) return false;
    renderer.render(plane, options, text.bytes.data);
    return true;
}
