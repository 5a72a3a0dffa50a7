// Run-length encoded 8-bit pixel data.
#pragma once

#include <cstdint>

#include "load/bmp/palette.h"
#include "load/input_stream.h"

// Decodes records from the stream's current position into `pixels` (width x
// height pixels, R G B A, in print order: the last stored row first) until
// an end-of-bitmap record or the end of the file. Runs may continue into the
// next stored row; pixels that would fall outside the picture are dropped,
// pixels that no record covers are left as they are. Returns false when the
// end of the file came before the records reached the picture's last pixel.
bool decodeRle8(InputStream& in, uint32_t width, uint32_t height, const Palette& palette, uint8_t* pixels);
