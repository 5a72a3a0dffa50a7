// Floyd-Steinberg error diffusion, in integers: u = v + e(x, y) is light
// when u > t; its error (u - F when light, else u) goes 7/16 to the right,
// 3/16 below left, 5/16 below, and the rest below right. Shares are
// truncated toward zero, those falling outside the picture are dropped, and
// nothing carries from the end of a row into the next one.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "prepare/brightness_rows.h"

// Fills `plane` (already sized for the turned picture) from `rows`. Keeps
// one row of error. Returns false when that row cannot be had.
bool floydSteinberg(BrightnessRows& rows, int32_t threshold, bool invert, BitPlane& plane);

// The same with grey levels: each pixel the nearest of plane.levels levels
// to u, its error u minus that level's brightness.
bool floydSteinbergLevels(BrightnessRows& rows, bool invert, BitPlane& plane);

// Bytes of that row for a plane `planeWidth` pixels wide.
uint64_t floydSteinbergWorkBytes(uint32_t planeWidth);
