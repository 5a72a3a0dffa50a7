// Grey levels of pixels on their own (no ditherer, or the Bayer matrix):
// with G = F / (N - 1), pixel i gets L = min((v + o) / G, N - 1), where o is
// G / 2 for the nearest level or a Bayer offset (see bayer.h).
#pragma once

#include <cstdint>

// `count` R G B A pixels to `count` levels; pixel i takes offsets[i % 8];
// inverted, each level L becomes levels - 1 - L. `levels` is 4 or 16.
void levelRun(const uint8_t* rgba, uint64_t count, bool luma, const int32_t offsets[8], uint32_t levels, bool invert,
              uint8_t* out);
