// Atkinson dithering, in integers: u = v + e(x, y) is light when u > t; of
// its error (u - F when light, else u) one eighth, truncated toward zero,
// goes to each of (x+1, y), (x+2, y), (x-1, y+1), (x, y+1), (x+1, y+1) and
// (x, y+2); the rest is dropped, as are shares falling outside the picture.
// Nothing carries from the end of a row into the next one.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "prepare/brightness_rows.h"

// Fills `plane` (already sized for the turned picture) from `rows`. Keeps
// two rows of error. Returns false when they cannot be had.
bool atkinson(BrightnessRows& rows, int32_t threshold, bool invert, BitPlane& plane);

// The same with grey levels: each pixel the nearest of plane.levels levels
// to u, its error u minus that level's brightness.
bool atkinsonLevels(BrightnessRows& rows, bool invert, BitPlane& plane);

// Bytes of those rows for a plane `planeWidth` pixels wide.
uint64_t atkinsonWorkBytes(uint32_t planeWidth);
