// The picture reduced to one bit per pixel by brightness, rows in the order
// the text is written: the last row stored in the file comes first.
#pragma once

#include <cstdint>

#include "bmp/bitmap_image.h"
#include "bmp/byte_buffer.h"

struct BitPlane {
    ByteBuffer bits;  // width * height bytes, each 0 or 1
    uint32_t width = 0;
    uint32_t height = 0;
};

// A pixel is light when R + G + B exceeds this (alpha is ignored).
constexpr unsigned kBrightnessThreshold = 382;

// Light pixels become 1 (dark ones with `invert`). Returns false only when
// the plane's memory cannot be had.
bool buildBitPlane(const BitmapImage& image, bool invert, BitPlane& plane);
