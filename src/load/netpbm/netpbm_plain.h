// The rasters of plain netpbm files (P1, P2, P3): numbers in decimal text,
// separated by whitespace and comments; a P1 raster's 0s and 1s may also
// stand without anything between them.
#pragma once

#include <cstdint>

#include "load/input_stream.h"
#include "load/picture.h"

// Reads the whole raster of a plain file of `kind` 1, 2 or 3 into
// `picture`'s pixels (sized by the header); `scale` maps samples 0 …
// maxval to 0 … 255 (unused for kind 1).
LoadStatus decodePlainRaster(InputStream& in, int kind, uint32_t maxval, const uint8_t* scale, Picture& picture,
                             LoadProblem& problem);
