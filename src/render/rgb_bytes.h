// A colour display's pixels as the bytes its library takes: each pixel's
// value (RGB565 q_R 2048 + q_G 32 + q_B, RGB332 q_R 32 + q_G 4 + q_B,
// RGB888 the bytes R G B, ARGB8888 A 2^24 + R 2^16 + G 2^8 + B) as it lies
// in a little-endian MCU's memory: RGB565 low byte first, its swapped form
// high byte first, ARGB8888 B G R A. The mask holds A >= 128 (1 = drawn) in
// the rows layout, bit 7 = leftmost pixel, as Adafruit GFX's drawRGBBitmap
// takes it. raw writes the values, then the mask.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

// Bytes a pixel's value takes: 2, 2, 1, 3, 4.
uint32_t rgbValueBytes(RgbFormat format);

// The values of `count` plane pixels (four bytes each: R, G, B quantised, A).
void putRgbValues(const uint8_t* pixels, uint64_t count, RgbFormat format, uint8_t* out);

// The value of one plane pixel as the c array holds it.
uint32_t rgbValueOf(const uint8_t* pixel, RgbFormat format);

// Each of `count` plane pixels as one mask bit (0 or 1) a byte.
void maskBitsOf(const uint8_t* pixels, uint64_t count, uint8_t* bits);

// Bytes of the mask of a plane: ceil(W / 8) a row.
uint64_t maskBytes(const PlaneSize& plane);
void putMask(const BitPlane& plane, uint8_t* out);

uint64_t rgbRawSize(const PlaneSize& plane, const RenderOptions& options);
void writeRgbRaw(const BitPlane& plane, const RenderOptions& options, uint8_t* out);
