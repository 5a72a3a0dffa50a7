#include "render/renderers.h"

#include <cstring>

#include "render/binary_rows.h"
#include "render/hex_rows.h"

namespace {

// Indexed by OutputFormat.
const Renderer kRenderers[] = {
    {OutputFormat::bin, "bin", ".txt", false, false, binaryRowsSize, writeBinaryRows},
    {OutputFormat::hex, "hex", ".txt", false, false, hexRowsSize, writeHexRows},
};

}  // namespace

const Renderer* findRenderer(const char* name) {
    for (const Renderer& r : kRenderers)
        if (std::strcmp(r.name, name) == 0) return &r;
    return nullptr;
}

const Renderer& rendererFor(OutputFormat format) { return kRenderers[static_cast<int>(format)]; }

bool renderText(const Renderer& renderer, const BitPlane& plane, const RenderOptions& options, ResultText& text) {
    const uint64_t size = renderer.size(plane, options);
    if (!allocateText(text, size)) return false;
    renderer.render(plane, options, text.bytes.data);
    return true;
}
