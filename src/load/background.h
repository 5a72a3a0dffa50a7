// Laying transparent pixels over a background grey.
#pragma once

#include <cstdint>

// For each of `count` R G B A pixels: every colour c becomes
// (c a + background (255 - a) + 127) / 255, and the pixel becomes opaque.
void layOverBackground(uint8_t* rgba, uint64_t count, uint8_t background);

// The same for pixels whose alpha is only ever 0 or 255 (a GIF's screen),
// copied from `from` to `to` on the way: opaque pixels stay as they are,
// transparent ones become the grey.
void copyOverBackground(const uint8_t* from, uint8_t* to, uint64_t count, uint8_t background);
