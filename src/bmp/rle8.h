// Run-length encoded 8-bit pixel data.
#pragma once

#include <cstdint>

#include "bmp/input_stream.h"
#include "bmp/palette.h"

// Decodes records from the stream's current position into `pixels` (the
// picture's `pixelCount` pixels, `width` per row) until an end-of-bitmap
// record or the end of the file. Runs may continue into the next row;
// pixels that would fall outside the buffer are dropped, pixels that no
// record covers are left as they are.
void decodeRle8(InputStream& in, uint32_t width, const Palette& palette, uint8_t* pixels,
                uint64_t pixelCount);
