#include "cli/run_memory.h"

#include <algorithm>

#include "platform/byte_buffer.h"
#include "prepare/bit_plane.h"
#include "render/result_text.h"

namespace {

uint64_t pixelBytes(uint64_t count) { return count == 0 ? 0 : bufferFootprint(count * 4); }

}  // namespace

uint64_t runPeakBytes(const PictureReader& reader, const PrepareOptions& prepare, const Renderer& renderer,
                      const RenderOptions& render, const DisplayFit* fit) {
    const PictureHeader& h = reader.header;
    if (h.pixelCount() > UINT32_MAX) return UINT64_MAX;
    const uint64_t decoding = decodePeakBytes(reader);
    uint32_t width = h.width, height = h.height;
    uint64_t fitting = 0;
    if (fit != nullptr) {
        // The decoded picture is given back once the canvas holds it.
        width = fit->canvasWidth;
        height = fit->canvasHeight;
        fitting = sizeSum(pixelBytes(h.pixelCount()), pixelBytes(uint64_t{width} * height));
        fitting = sizeSum(fitting, fitWorkBytes(h.width, h.height, width, height, fit->at));
    }
    const uint64_t count = uint64_t{width} * height;
    const uint64_t pixels = pixelBytes(count);
    const uint64_t plane = count == 0 ? 0 : bufferFootprint(count);
    const uint64_t preparing = sizeSum(sizeSum(pixels, plane), planeWorkBytes(width, height, prepare));

    // The text and its NUL go into the pixels' memory when they fit there;
    // otherwise the pixels are given back before the text is allocated.
    const uint64_t text = renderer.size(planeSizeFor(width, height, prepare), render);
    if (text == UINT64_MAX) return UINT64_MAX;
    const uint64_t rendering = sizeSum(plane, text < count * 4 ? pixels : bufferFootprint(text + 1));

    return sizeSum(std::max({decoding, fitting, preparing, rendering}), kProgramBytes);
}
