// The preparing stage: the picture reduced to one bit per pixel, rows in
// print order. The picture is turned (mirror, then rotation), each pixel's
// brightness taken, and a threshold or a ditherer decides light (1) or dark
// (0); --invert flips the result.
#pragma once

#include <cstdint>

#include "load/picture.h"
#include "platform/byte_buffer.h"
#include "prepare/prepare_options.h"

struct BitPlane {
    ByteBuffer bits;  // width * height bytes, each 0 or 1
    uint32_t width = 0;
    uint32_t height = 0;
};

// Builds the plane of `picture` as `options` say (width and height are the
// turned picture's). The picture's pixels are no longer needed afterwards:
// the caller releases them or reuses their memory. Returns false only when
// memory cannot be had.
bool buildBitPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane);
