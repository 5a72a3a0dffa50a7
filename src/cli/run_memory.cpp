#include "cli/run_memory.h"

#include <algorithm>

#include "platform/byte_buffer.h"
#include "prepare/bit_plane.h"
#include "prepare/rgb_plane.h"
#include "render/result_text.h"

namespace {

uint64_t pixelBytes(uint64_t count) { return count == 0 ? 0 : bufferFootprint(count * 4); }

// The stages of one picture up to its plane, with the size it is prepared at.
struct PictureStages {
    uint64_t decoding = 0, fitting = 0, preparing = 0;
    uint32_t width = 0, height = 0;  // of the picture that is prepared
};

PictureStages stagesOf(const PictureReader& reader, const PrepareOptions& prepare, const DisplayFit* fit) {
    const PictureHeader& h = reader.header;
    PictureStages s;
    s.decoding = decodePeakBytes(reader);
    s.width = h.width;
    s.height = h.height;
    if (fit != nullptr) {
        // The decoded picture is given back once the canvas holds it.
        s.width = fit->canvasWidth;
        s.height = fit->canvasHeight;
        s.fitting = sizeSum(pixelBytes(h.pixelCount()), pixelBytes(uint64_t{s.width} * s.height));
        s.fitting = sizeSum(s.fitting, fitWorkBytes(h.width, h.height, s.width, s.height, fit->at,
                                                    keepsAlpha(prepare.rgb, prepare.mask)));
    }
    const uint64_t count = uint64_t{s.width} * s.height;
    // A plane made in the picture's memory costs nothing more.
    const uint64_t plane =
        count == 0 || rgbPlaneInPlace(prepare) ? 0 : bufferFootprint(count * planeBytesPerPixel(prepare));
    s.preparing = sizeSum(sizeSum(pixelBytes(count), plane), planeWorkBytes(s.width, s.height, prepare));
    return s;
}

}  // namespace

uint64_t picturePeakBytes(const PictureReader& reader, const PrepareOptions& prepare, const DisplayFit* fit) {
    if (reader.header.pixelCount() > UINT32_MAX) return UINT64_MAX;
    const PictureStages s = stagesOf(reader, prepare, fit);
    // A run over every frame keeps the decoder's screens while each frame is fitted and prepared.
    const uint64_t held = framesHeldBytes(reader);
    return std::max({s.decoding, sizeSum(s.fitting, held), sizeSum(s.preparing, held)});
}

uint64_t setPeakBytes(uint64_t largestPicturePeak, const std::vector<PlaneSize>& planes, uint64_t textBytes,
                      bool oneBlock, uint32_t planeBytes) {
    if (textBytes == UINT64_MAX) return UINT64_MAX;
    uint64_t need = sizeSum(largestPicturePeak, bufferFootprint(textBytes + 1));
    uint64_t block = 0;
    for (const PlaneSize& p : planes) {
        const uint64_t count = uint64_t{p.width} * p.height * planeBytes;
        if (oneBlock) {
            block = sizeSum(block, count);
        } else if (count != 0) {
            need = sizeSum(need, bufferFootprint(count));
        }
    }
    if (block != 0) need = sizeSum(need, bufferFootprint(block));
    need = sizeSum(need, sizeProduct(planes.size(), kBytesPerSetPicture));
    return sizeSum(need, kProgramBytes);
}

uint64_t runPeakBytes(const PictureReader& reader, const PrepareOptions& prepare, const Renderer& renderer,
                      const RenderOptions& render, const DisplayFit* fit) {
    if (reader.header.pixelCount() > UINT32_MAX) return UINT64_MAX;
    const PictureStages s = stagesOf(reader, prepare, fit);
    const uint64_t count = uint64_t{s.width} * s.height;
    const uint64_t pixels = pixelBytes(count);
    const uint64_t plane = count == 0 ? 0 : bufferFootprint(count * planeBytesPerPixel(prepare));

    // The text and its NUL go into the pixels' memory when they fit there;
    // otherwise the pixels are given back before the text is allocated.
    const uint64_t text = renderer.size(planeSizeFor(s.width, s.height, prepare), render);
    if (text == UINT64_MAX) return UINT64_MAX;
    uint64_t rendering = sizeSum(plane, text < count * 4 ? pixels : bufferFootprint(text + 1));
    // A plane in the picture's memory leaves none for the text.
    if (rgbPlaneInPlace(prepare) && count != 0) rendering = sizeSum(pixels, bufferFootprint(text + 1));

    return sizeSum(std::max({s.decoding, s.fitting, s.preparing, rendering}), kProgramBytes);
}
