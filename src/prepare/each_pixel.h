// Decisions that depend on each pixel alone (and its turned position): the
// threshold and the Bayer matrix. Every decision is written straight to its
// place in the turned plane, so turning needs no second plane and no second
// pass. For a quarter turn, blocks of 16 x 16 pixels are decided and turned
// over in vector registers, tiles of them at a time so that the plane is
// written a whole cache line at a time.
#pragma once

#include "load/picture.h"
#include "prepare/bit_plane.h"
#include "prepare/prepare_options.h"
#include "prepare/turning.h"

// Fills `plane`, already sized and allocated for the turned picture.
// Returns false when a working row cannot be had.
bool decideEachPixel(const Picture& picture, const Turning& turning, const PrepareOptions& options, BitPlane& plane);

// The same with `levels` grey levels (4 or 16; 0 for one bit), each pixel
// its level (see level_run.h).
bool decideEachLevel(const Picture& picture, const Turning& turning, const PrepareOptions& options, uint32_t levels,
                     BitPlane& plane);

// Bytes of working memory decideEachPixel takes for `turning`.
uint64_t decideEachPixelWorkBytes(const Turning& turning);
