// How a picture becomes a plane: turning, brightness, and the decision (a
// threshold, or a ditherer) that makes each pixel light (1) or dark (0), one
// of a few grey levels, or one of an e-paper panel's three colours.
#pragma once

#include <cstdint>

#include "prepare/rgb_format.h"

enum class Dither { none, floyd, atkinson, bayer };
enum class Flip { none, horizontal, vertical };

// The three colours of an e-paper panel: black, white and red or yellow.
enum class ColourPalette { none, bwr, bwy };

// The palettes of colour e-paper panels that take 4 bits a pixel: 7-colour
// (ACeP) and 6-colour (Spectra 6); each pixel is an index into them.
enum class IndexedPalette { none, sevenColour, sixColour };

struct PrepareOptions {
    bool invert = false;       // flip every result bit: dark pixels become 1
    uint32_t threshold = 382;  // light when the brightness exceeds this (0 ... 765)
    bool luma = false;         // Rec. 601 weights instead of R + G + B
    Dither dither = Dither::none;
    Flip flip = Flip::none;    // the mirror, applied before the rotation
    uint32_t rotate = 0;       // clockwise: 0, 90, 180 or 270
    uint32_t levels = 0;       // 4 or 16 grey levels; 0 for one bit
    ColourPalette colours = ColourPalette::none;  // e-paper colours instead of one bit
    IndexedPalette indexed = IndexedPalette::none;  // colour e-paper indices instead of one bit
    RgbFormat rgb = RgbFormat::none;  // a colour display's pixels instead of one bit
    bool mask = false;                // with rgb: keep transparency for a mask
};
