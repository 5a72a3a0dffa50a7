/*
 * Wraps RLE or LZ4 output in the 12-byte header that LVGL reads. A caller sizes its output with
 * compressedBound() and its work memory with compressionWorkBytes(), then compresses. The colour
 * format matters only to RLE, through its block size. Sizes are held in 64 bits but must fit the
 * header's 32-bit fields, and UINT64_MAX marks those that do not.
 */
#include "render/compress/lvgl_compression.h"

#include "render/compress/lz4_block.h"
#include "render/compress/rle.h"

namespace {

struct FormatBlock {
    LvglColourFormat format;
    uint32_t rleBlock;
};

// Indexed by LvglColourFormat.
constexpr FormatBlock kBlocks[] = {
    {LvglColourFormat::i1, 1},     {LvglColourFormat::i2, 1},       {LvglColourFormat::i4, 1},
    {LvglColourFormat::a1, 1},     {LvglColourFormat::rgb565, 2},   {LvglColourFormat::rgb565Swapped, 2},
    {LvglColourFormat::rgb565a8, 2}, {LvglColourFormat::rgb888, 3}, {LvglColourFormat::argb8888, 4},
};

constexpr bool inFormatOrder() {
    int i = 0;
    for (const FormatBlock& b : kBlocks)
        if (static_cast<int>(b.format) != i++) return false;
    return true;
}
// rleBlockBytes() indexes the table by the enum's value, so a misplaced entry would silently give
// a wrong block size.
static_assert(inFormatOrder(), "blocks are listed in LvglColourFormat order");

void putLittleEndian32(uint64_t value, uint8_t* out) {
    for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(value >> (8 * k));
}

uint64_t readLittleEndian32(const uint8_t* in) {
    uint64_t value = 0;
    for (int k = 0; k < 4; ++k) value |= uint64_t{in[k]} << (8 * k);
    return value;
}

}  // namespace

uint32_t rleBlockBytes(LvglColourFormat format) { return kBlocks[static_cast<int>(format)].rleBlock; }

const char* compressionName(LvglCompression method) { return method == LvglCompression::lz4 ? "LZ4" : "RLE"; }

uint64_t compressedBound(LvglCompression method, uint64_t size, LvglColourFormat format) {
    // Checked before the encoders' bounds, so that their sums cannot overflow. As an example, 5
    // bytes of rgb565 under RLE make 3 blocks and one control byte, 7 bytes, so 19 with the
    // header.
    if (size > UINT32_MAX) return UINT64_MAX;
    const uint64_t bound = method == LvglCompression::lz4 ? lz4Bound(size) : rleBound(size, rleBlockBytes(format));
    // Both sizes are 32-bit numbers in the header.
    if (bound > UINT32_MAX) return UINT64_MAX;
    return bound + kCompressedHeaderBytes;
}

uint64_t compressionWorkBytes(LvglCompression method, uint64_t size, LvglColourFormat format) {
    return method == LvglCompression::lz4 ? lz4WorkBytes() : rleWorkBytes(size, rleBlockBytes(format));
}

uint64_t compressImageData(LvglCompression method, LvglColourFormat format, const uint8_t* data, uint64_t size,
                           uint8_t* work, uint8_t* out) {
    if (method == LvglCompression::none || compressedBound(method, size, format) == UINT64_MAX) return 0;
    // The body goes first, since the header needs its length.
    uint8_t* const body = out + kCompressedHeaderBytes;
    const uint64_t length = method == LvglCompression::lz4 ? lz4Encode(data, size, work, body)
                                                           : rleEncode(data, size, rleBlockBytes(format), work, body);
    // RLE of no data is validly empty and leaves a bare header, but an LZ4 block has at least its
    // token, so length 0 there is a failure.
    if (length == 0 && (method == LvglCompression::lz4 || size != 0)) return 0;
    putLittleEndian32(method == LvglCompression::lz4 ? 2 : 1, out);
    putLittleEndian32(length, out + 4);
    putLittleEndian32(size, out + 8);
    return kCompressedHeaderBytes + length;
}

// Reads bytes 4 to 11 and skips the method.
CompressedSizes compressedSizesOf(const uint8_t* header) {
    CompressedSizes sizes;
    sizes.compressed = readLittleEndian32(header + 4);
    sizes.uncompressed = readLittleEndian32(header + 8);
    return sizes;
}
