// libFuzzer target: any byte string as a BMP file, through the loader, the
// bit plane and both renderers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "bmp/bitmap_image.h"
#include "mono/binary_rows.h"
#include "mono/bit_plane.h"
#include "mono/hex_rows.h"

namespace {

// Pictures larger than this are accepted by the loader when memory allows,
// but decoding billions of pixels per input would only slow the fuzzer down.
constexpr uint64_t kMaxFuzzPixels = uint64_t{1} << 16;

uint32_t le(const uint8_t* data, size_t size, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n && at + i < size; ++i) v |= uint32_t{data[at + i]} << (8 * i);
    return v;
}

uint64_t claimedPixels(const uint8_t* data, size_t size) {
    const bool core = le(data, size, 14, 4) == 12;
    const size_t n = core ? 2 : 4;
    int32_t w = static_cast<int32_t>(le(data, size, 18, n));
    int32_t h = static_cast<int32_t>(le(data, size, core ? 20 : 22, n));
    return uint64_t{BitmapImage::magnitude(w)} * BitmapImage::magnitude(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (claimedPixels(data, size) > kMaxFuzzPixels) return 0;
    static const std::string path = "/tmp/pixelsieve-fuzz-" + std::to_string(getpid()) + ".bmp";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    BitmapImage image;
    if (!image.load(path.c_str())) return 0;
    const bool flag = size > 0 && (data[size - 1] & 1);
    BitPlane plane;
    if (!buildBitPlane(image, flag, plane)) return 0;
    ResultText text;
    renderBinaryRows(plane, flag, text);
    renderHexRows(plane, !flag, text);
    return 0;
}
