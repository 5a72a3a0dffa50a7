// The decision for one pixel on its own: light (1) when its brightness v
// exceeds a limit, 0 otherwise (the other way round when inverted).
#pragma once

#include <cstdint>

// One limit for every pixel: `count` R G B A pixels to `count` bytes.
void thresholdRun(const uint8_t* rgba, uint64_t count, bool luma, int32_t limit, bool invert, uint8_t* out);

// Limits that repeat every eight pixels: pixel i is compared with limits[i % 8].
void patternRun(const uint8_t* rgba, uint64_t count, bool luma, const int32_t limits[8], bool invert, uint8_t* out);
