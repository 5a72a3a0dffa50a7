// Laying transparent pixels over a background grey.
#pragma once

#include <cstdint>

// For each of `count` R G B A pixels: every colour c becomes
// (c a + background (255 - a) + 127) / 255, and the pixel becomes opaque.
void layOverBackground(uint8_t* rgba, uint64_t count, uint8_t background);
