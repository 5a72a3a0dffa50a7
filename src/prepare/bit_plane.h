// The preparing stage: the picture reduced to one bit per pixel, rows in
// print order. The picture is turned (mirror, then rotation), each pixel's
// brightness taken, and a threshold or a ditherer decides light (1) or dark
// (0); --invert flips the result.
#pragma once

#include <cstdint>
#include <vector>

#include "load/picture.h"
#include "platform/byte_buffer.h"
#include "prepare/prepare_options.h"

// The size of a plane as printed: what a renderer needs to know of a plane
// to tell how long its text will be, before there is any plane.
struct PlaneSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

struct BitPlane : PlaneSize {
    ByteBuffer bits;  // width * height bytes, each 0 or 1
};

// The sizes of several planes, in order.
std::vector<PlaneSize> planeSizesOf(const std::vector<BitPlane>& planes);

// The size of the plane of a `width` x `height` picture once turned.
PlaneSize planeSizeFor(uint32_t width, uint32_t height, const PrepareOptions& options);

// Bytes of working memory buildBitPlane takes for a `width` x `height`
// picture besides the picture and the plane, as allocateBuffer counts them;
// UINT64_MAX when that cannot be held.
uint64_t bitPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options);

// Builds the plane of `picture` as `options` say (width and height are the
// turned picture's). The picture's pixels are no longer needed afterwards:
// the caller releases them or reuses their memory. Returns false only when
// memory cannot be had.
bool buildBitPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane);
