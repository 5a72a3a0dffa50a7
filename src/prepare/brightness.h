// Brightness of a pixel in thousandths, so that every decision is exact
// integer arithmetic: 1000 (R + G + B), or with luma weights
// 897 R + 1761 G + 342 B (Rec. 601, scaled to the same range).
#pragma once

#include <cstdint>

#include "platform/lanes.h"

constexpr int32_t kFullScale = 765000;  // the brightness of white

// The threshold t for a threshold N of 0 ... 765.
constexpr int32_t thresholdInThousandths(uint32_t n) { return static_cast<int32_t>(n) * 1000; }

// Brightness of one R G B A pixel.
inline int32_t brightnessOf(const uint8_t* p, bool luma) {
    return luma ? 897 * int32_t{p[0]} + 1761 * int32_t{p[1]} + 342 * int32_t{p[2]}
                : 1000 * (int32_t{p[0]} + p[1] + p[2]);
}

// Brightness of four neighbouring pixels.
template <bool luma>
inline Lanes brightnessOfFour(const uint8_t* rgba) {
    return luma ? weighedPixels<897, 1761, 342>(rgba) : weighedPixels<1000, 1000, 1000>(rgba);
}
