// Ordered dithering with the classic 8 x 8 Bayer matrix M: the turned pixel
// (x, y) is light when 128 v > 128 t + (2 M[y mod 8][x mod 8] - 63) F.
// It depends on each pixel and its turned position only, so the plane is
// decided in the picture's own orientation and turned afterwards.
#pragma once

#include <cstdint>

#include "load/picture.h"
#include "prepare/turning.h"

// Decides every pixel of `picture` into `out` (one byte each, picture
// orientation), placing the matrix by the turned position.
void bayerPlane(const Picture& picture, const Turning& turning, int32_t threshold, bool luma, bool invert, uint8_t* out);
