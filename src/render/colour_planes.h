// The two one-bit planes of a black/white/colour e-paper panel, from a
// plane of colours (0 black, 1 white, 2 the colour): in the black plane a
// bit is 0 where the pixel is black, in the colour plane 0 where it is the
// colour, 1 elsewhere; inverted, both the other way round (1 = ink). Packed
// in a row layout as the one-bit rows are.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "render/render_options.h"

enum class InkPlane { black, colour };

// The plane's bits (each 0 or 1) of `count` colours.
void inkPlaneBits(const uint8_t* colours, uint64_t count, InkPlane which, bool invert, uint8_t* bits);

// Packs `count` colours of one row as one plane's bytes, ceil(count / 8).
void packInkRow(const uint8_t* colours, uint64_t count, InkPlane which, bool invert, ByteLayout layout, uint8_t* out);

// Bytes of one plane of the whole picture in a row layout.
uint64_t inkPlaneBytes(const PlaneSize& plane);

// Packs one plane of the whole picture, inkPlaneBytes() bytes.
void packInkPlane(const BitPlane& plane, InkPlane which, bool invert, ByteLayout layout, uint8_t* out);
