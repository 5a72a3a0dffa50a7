// The lvgl file with compressed image data (--compress, LVGL 9): each
// picture's data (palette and rows bytes, exactly as the file holds them
// without compression) is compressed first, then the file is written around
// it: the first line ends with the method and the sizes ("RLE, 1234 of 5678
// bytes": the compressed bytes after the 12-byte header, of the uncompressed
// ones; a set's summed over its pictures), each map holds the 12-byte header
// on one line and then the compressed bytes, 16 a line, and each descriptor
// is flagged LV_IMAGE_FLAGS_COMPRESSED.
#pragma once

#include <string>
#include <vector>

#include "prepare/bit_plane.h"
#include "render/render_options.h"
#include "render/result_text.h"

// The most the text takes, with the working memory the compression needs
// behind it; UINT64_MAX when that cannot be held.
uint64_t compressedLvglSize(const PlaneSize& plane, const RenderOptions& options);
uint64_t compressedLvglSetSize(const std::vector<PlaneSize>& planes, const RenderOptions& options);

// Writes the file into `text`, which has room for the size above, and sets
// its length; false when that fails.
bool encodeCompressedLvgl(const BitPlane& plane, const RenderOptions& options, ResultText& text);
bool encodeCompressedLvglSet(const std::vector<BitPlane>& planes, const RenderOptions& options, ResultText& text);

// Empty when the picture's data can be compressed (the header holds 32-bit
// sizes; LZ4 takes up to about 2 GiB); otherwise why not, as the user reads it.
std::string compressedLvglSizeProblem(const PlaneSize& plane, const RenderOptions& options);
