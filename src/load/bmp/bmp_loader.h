// Windows bitmaps: every header size, 1/4/8-bit palettes, RLE8, 16/24/32-bit
// direct colour and bit fields. Rows come out in print order, which for a
// BMP is "last stored row first" (so a top-down file prints its bottom row
// first).
#pragma once

#include "load/input_stream.h"
#include "load/picture.h"

// Reads a BMP from the stream's start into `picture`. Truncated files load
// as far as they go (the rest is zero); refused: no "BM" signature
// (notAPicture), encodings that cannot be decoded (damaged), pixel counts
// beyond 32 bits or the memory budget (tooLarge).
LoadStatus loadBmp(InputStream& in, const LoadOptions& options, Picture& picture);
