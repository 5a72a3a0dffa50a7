// Fitting a picture to the display: scaled (contain, cover or stretch) and
// placed on a canvas of exactly W x H pixels, the rest background. Scaling
// is exact area averaging in integers, the same on every machine: each
// scaled pixel is the average of the source pixels it covers, weighted by
// how much of each it covers, rounded to nearest. An enlargement by a whole
// factor repeats pixels.
#pragma once

#include <cstdint>

#include "load/picture.h"

enum class FitMode {
    contain,  // keeps proportions, the largest size inside W x H, centred
    cover,    // keeps proportions, the smallest size covering W x H, centred, the overflow cut off
    stretch,  // exactly W x H
};

// The scaled picture's size and where its top-left corner sits on the
// canvas (negative when it starts left of or above it). A scaled side is
// 64-bit: covering with a picture of extreme proportions can take one far
// beyond 32 bits, of which only what lands on the canvas is ever computed.
struct FitPlacement {
    uint64_t scaledWidth = 0;
    uint64_t scaledHeight = 0;
    int64_t x0 = 0;
    int64_t y0 = 0;
};

// For a w x h picture on a W x H canvas: contain with w·H <= h·W (cover
// with w·H >= h·W) takes sh = H and sw = max(1, (w·H + h/2) / h), otherwise
// sw = W and sh = max(1, (h·W + w/2) / w); stretch takes W x H; then
// x0 = floor((W - sw) / 2), y0 = floor((H - sh) / 2). A picture with no
// pixels has no scaled size (0 x 0).
FitPlacement fitPlacement(uint32_t w, uint32_t h, uint32_t W, uint32_t H, FitMode mode);

// Bytes of working memory fitPicture takes besides the source and `out`,
// as allocateWorkBuffer counts them.
uint64_t fitWorkBytes(uint32_t w, uint32_t h, uint32_t W, uint32_t H, const FitPlacement& at, bool keepAlpha = false);

// Makes `out` a W x H picture (R G B and 255): `source` scaled and placed
// as `at` says, and the grey `background` where it is not. A source with no
// pixels gives an all-background canvas. With `keepAlpha` the averages are
// alpha-weighted (A' the plain average of A, each colour weighted by A) and
// the background is transparent black. Returns false only when memory
// cannot be had.
bool fitPicture(const Picture& source, uint32_t W, uint32_t H, const FitPlacement& at, uint8_t background,
                Picture& out, bool keepAlpha = false);
