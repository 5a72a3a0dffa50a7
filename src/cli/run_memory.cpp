#include "cli/run_memory.h"

#include <algorithm>

#include "platform/byte_buffer.h"
#include "prepare/bit_plane.h"
#include "render/result_text.h"

uint64_t runPeakBytes(const PictureReader& reader, const PrepareOptions& prepare, const Renderer& renderer,
                      const RenderOptions& render) {
    const PictureHeader& h = reader.header;
    const uint64_t count = h.pixelCount();
    if (count > UINT32_MAX) return UINT64_MAX;
    const uint64_t decoding = decodePeakBytes(reader);
    const uint64_t pixels = count == 0 ? 0 : bufferFootprint(count * 4);
    const uint64_t plane = count == 0 ? 0 : bufferFootprint(count);
    const uint64_t preparing = sizeSum(sizeSum(pixels, plane), bitPlaneWorkBytes(h.width, h.height, prepare));

    // The text and its NUL go into the pixels' memory when they fit there;
    // otherwise the pixels are given back before the text is allocated.
    const uint64_t text = renderer.size(planeSizeFor(h.width, h.height, prepare), render);
    if (text == UINT64_MAX) return UINT64_MAX;
    const uint64_t rendering = sizeSum(plane, text < count * 4 ? pixels : bufferFootprint(text + 1));

    return sizeSum(std::max({decoding, preparing, rendering}), kProgramBytes);
}
