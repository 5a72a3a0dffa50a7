// E-paper colours: each turned pixel becomes black, white or the palette's
// colour (red or yellow), whichever is nearest by the sum of squared channel
// differences, ties going to black, then white, then the colour. Floyd-
// Steinberg and Atkinson work each channel in thousandths: u = 1000 c + e,
// err = u - 1000 p, shared out as for one bit.
#pragma once

#include <cstdint>

#include "load/picture.h"
#include "prepare/bit_plane.h"
#include "prepare/prepare_options.h"
#include "prepare/turning.h"

// Fills `plane` (sized and allocated for the turned picture) with 0 black,
// 1 white, 2 the colour. Returns false when working memory cannot be had.
bool decideColours(const Picture& picture, const Turning& turning, Dither dither, ColourPalette palette,
                   BitPlane& plane);

// Bytes of working memory decideColours takes.
uint64_t decideColoursWorkBytes(const Turning& turning, Dither dither);
