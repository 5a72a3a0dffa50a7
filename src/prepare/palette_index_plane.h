// Colour e-paper panels of 7 colours (ACeP) and 6 colours (Spectra 6): each
// turned pixel becomes the index of the nearest palette colour by the sum
// of squared channel differences, a tie going to the lower index. Floyd-
// Steinberg and Atkinson work each channel in thousandths: u = 1000 c + e,
// err = u - 1000 p, shared out as for one bit.
#pragma once

#include <cstdint>

#include "load/picture.h"
#include "prepare/bit_plane.h"
#include "prepare/palette_colours.h"
#include "prepare/prepare_options.h"
#include "prepare/turning.h"

// The kPaletteSlots colours of `palette` (not none), by index.
const PaletteColour* paletteColours(IndexedPalette palette);

// Fills `plane` (sized and allocated for the turned picture) with each
// pixel's index. Returns false when working memory cannot be had.
bool decidePaletteIndices(const Picture& picture, const Turning& turning, Dither dither, IndexedPalette palette,
                          BitPlane& plane);

// Bytes of working memory decidePaletteIndices takes.
uint64_t decidePaletteIndicesWorkBytes(const Turning& turning, Dither dither);
