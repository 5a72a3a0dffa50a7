// libFuzzer target: any byte string as a picture file (BMP, PNG, JPEG, GIF,
// WebP, told by its first bytes), through the loader, the bit plane and
// every renderer.
#include <cstddef>
#include <cstdint>

#include "load/load_picture.h"
#include "prepare/bit_plane.h"
#include "render/renderers.h"

namespace {

// Larger pictures load as well when memory allows, but decoding millions of
// pixels per input would only slow the fuzzer down: a small budget refuses
// them before anything is allocated.
constexpr uint64_t kFuzzMemoryBudget = uint64_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadOptions options;
    options.memoryBudget = kFuzzMemoryBudget;
    const uint8_t last = size > 0 ? data[size - 1] : 0;
    options.background = (last & 2) ? 0 : 255;
    // The two bytes before the last choose how the picture is prepared, and
    // the top bits of the last how far a JPEG is reduced.
    const uint8_t turn = size > 1 ? data[size - 2] : 0;
    PictureReader reader;
    if (openPictureInMemory(data, size, reader) != LoadStatus::ok) return 0;
    reducePicture(reader, 1u << (last >> 6));
    const uint64_t need = decodePeakBytes(reader);
    if (need == UINT64_MAX || need > options.memoryBudget) return 0;
    Picture picture;
    if (!allocatePicture(reader.header, picture)) return 0;
    if (decodePicture(reader, options, picture) != LoadStatus::ok) return 0;

    const uint8_t level = size > 2 ? data[size - 3] : 127;
    PrepareOptions prepare;
    prepare.invert = last & 1;
    prepare.dither = static_cast<Dither>(turn & 3);
    prepare.flip = (turn >> 2 & 3) == 3 ? Flip::none : static_cast<Flip>(turn >> 2 & 3);
    prepare.rotate = 90u * (turn >> 4 & 3);
    prepare.luma = turn & 64;
    prepare.threshold = 3u * level;
    BitPlane plane;
    if (!buildBitPlane(picture, prepare, plane)) return 0;
    RenderOptions render;
    render.prefix = last & 4;
    render.invert = prepare.invert;
    render.layout = static_cast<ByteLayout>(last >> 3 & 3);
    render.name = "fuzz";
    render.sourceName = "fuzz.bmp";
    for (const char* name : {"bin", "hex", "c", "xbm", "pbm", "raw"}) {
        ResultText text;
        renderText(*findRenderer(name), plane, render, text);
    }
    return 0;
}
