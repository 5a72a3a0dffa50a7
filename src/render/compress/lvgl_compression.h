// LVGL 9's compressed image data: a 12-byte header (the method, 1 RLE or
// 2 LZ4; the compressed size; the uncompressed size; each a 32-bit
// little-endian number) followed by the compressed bytes. The lvgl renderer
// hands its image data (palette and pixel bytes) to this stage.
#pragma once

#include <cstdint>

// How the lvgl format compresses its image data (LVGL 9 only).
enum class LvglCompression { none, rle, lz4 };

constexpr uint64_t kCompressedHeaderBytes = 12;

// LVGL 9's colour formats, as far as compression tells them apart.
enum class LvglColourFormat { i1, i2, i4, a1, rgb565, rgb565Swapped, rgb565a8, rgb888, argb8888 };

// The RLE block of a colour format: its bytes a pixel rounded up (RGB565A8's
// alpha plane goes in blocks of 2 as well).
uint32_t rleBlockBytes(LvglColourFormat format);

// "RLE" or "LZ4".
const char* compressionName(LvglCompression method);

// The most bytes `size` bytes of image data compress to, header included;
// UINT64_MAX when the data is too large for the method or for the header.
uint64_t compressedBound(LvglCompression method, uint64_t size, LvglColourFormat format);

// The working memory compressing `size` bytes takes besides data and output.
uint64_t compressionWorkBytes(LvglCompression method, uint64_t size, LvglColourFormat format);

// Writes the header and the compressed bytes of `size` bytes from `data` to
// `out` (room for compressedBound() bytes), with `work` (compressionWorkBytes()
// bytes). Returns the bytes written, header included, or 0 when it fails.
uint64_t compressImageData(LvglCompression method, LvglColourFormat format, const uint8_t* data, uint64_t size,
                           uint8_t* work, uint8_t* out);

// The compressed size and the uncompressed size a header holds.
struct CompressedSizes {
    uint64_t compressed = 0;
    uint64_t uncompressed = 0;
};
CompressedSizes compressedSizesOf(const uint8_t* header);
