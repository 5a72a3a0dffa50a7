// The picture reduced to one bit per pixel, rows in print order.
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

// The default threshold: a pixel is light when R + G + B exceeds it.
constexpr unsigned kBrightnessThreshold = 382;

// Builds the plane of `picture` as `options` say and gives the picture's
// pixels back as soon as they are no longer needed. Returns false only when
// the plane's memory cannot be had.
bool buildBitPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane);
