// How a picture becomes a bit plane: turning, brightness, and the decision
// (a threshold, or a ditherer) that makes each pixel light (1) or dark (0).
#pragma once

#include <cstdint>

enum class Dither { none, floyd, atkinson, bayer };
enum class Flip { none, horizontal, vertical };

struct PrepareOptions {
    bool invert = false;       // flip every result bit: dark pixels become 1
    uint32_t threshold = 382;  // light when the brightness exceeds this (0 ... 765)
    bool luma = false;         // Rec. 601 weights instead of R + G + B
    Dither dither = Dither::none;
    Flip flip = Flip::none;    // the mirror, applied before the rotation
    uint32_t rotate = 0;       // clockwise: 0, 90, 180 or 270
};
