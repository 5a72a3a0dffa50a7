// Colour displays: each turned pixel's R, G and B quantised to the
// display's channel depths k (5/6/5, 3/3/2, or 8 kept whole), with A kept
// beside them. With s = 2^(8 - k): plainly q = floor(c / s) (what
// color565() gives); Floyd-Steinberg and Atkinson carry each channel's
// error on its own, u = c + e, q = min(2^k - 1, floor(max(u, 0) / s)),
// err = u - q s, shared out as for one bit; Bayer takes
// q = min(2^k - 1, floor((c + floor((2 M + 1) s / 128)) / s)). Alpha is
// never dithered.
#pragma once

#include <cstdint>

#include "load/picture.h"
#include "prepare/bit_plane.h"
#include "prepare/prepare_options.h"

// Bytes of working memory buildRgbPlane takes besides the picture and the
// plane (4 bytes a pixel), as allocateWorkBuffer counts them.
uint64_t rgbPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options);

// True when the plane is made in the picture's own memory: each pixel's
// four bytes become its plane value where they lie, so the plane costs no
// memory of its own (a picture that is not turned, for a plane not given
// memory of its own beforehand).
bool rgbPlaneInPlace(const PrepareOptions& options);

// Builds the PlaneValues::rgb plane of `picture` as options.rgb and
// options.dither say: in plane.bits when it has memory already, otherwise
// (see rgbPlaneInPlace) in the picture's pixels, which the plane then
// takes. Returns false only when memory cannot be had.
bool buildRgbPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane);
