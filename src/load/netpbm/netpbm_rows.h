// Turning the rows of binary netpbm rasters (P4, P5, P6) into R G B A pixels,
// a whole row at a time.
#pragma once

#include <cstdint>


// Samples 0 … maxval mapped to 0 … 255 (maxval + 1 entries).
void fillSampleScale(uint32_t maxval, uint8_t* scale);

// One P4 row: bit 7 of the first byte is the leftmost pixel, 1 is black.
void decodeBitRow(const uint8_t* row, uint32_t width, uint8_t* out);

// One P5 (channels 1) or P6 (channels 3) row of 1- or 2-byte samples. Returns
// false, with the first offending sample, when one is above maxval.
bool decodeSampleRow(const uint8_t* row, uint32_t width, unsigned channels, uint32_t maxval, const uint8_t* scale,
                     uint8_t* out, uint32_t& badSample);
