// The preparing stage: the picture reduced to one small value per pixel,
// rows in print order. The picture is turned (mirror, then rotation), each
// pixel's brightness taken, and a threshold or a ditherer decides light (1)
// or dark (0), or a grey level; --invert flips the result. E-paper colours
// take each pixel's colour instead of its brightness.
#pragma once

#include <cstdint>
#include <vector>

#include "load/picture.h"
#include "platform/byte_buffer.h"
#include "prepare/prepare_options.h"

// The size of a plane as printed: what a renderer needs to know of a plane
// to tell how long its text will be, before there is any plane.
struct PlaneSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// What the bytes of a plane stand for.
enum class PlaneValues : uint8_t {
    bits,     // 0 dark, 1 light (flipped by --invert)
    levels,   // grey levels 0 (black) ... levels - 1 (white) (flipped by --invert)
    colours,  // 0 black, 1 white, 2 the palette's colour (--invert is the renderers')
    indices,  // colour e-paper: the index of each pixel's palette colour
    rgb,      // four bytes a pixel: R, G, B quantised to the display's depths, then A
};

// Bytes a pixel of a plane holds.
inline uint32_t planeValueBytes(PlaneValues values) { return values == PlaneValues::rgb ? 4 : 1; }

struct BitPlane : PlaneSize {
    ByteBuffer bits;  // width * height values of planeValueBytes(values) bytes each
    PlaneValues values = PlaneValues::bits;
    uint32_t levels = 2;  // for PlaneValues::levels: how many (4 or 16)
};

// The sizes of several planes, in order.
std::vector<PlaneSize> planeSizesOf(const std::vector<BitPlane>& planes);

// The size of the plane of a `width` x `height` picture once turned.
PlaneSize planeSizeFor(uint32_t width, uint32_t height, const PrepareOptions& options);

// Bytes of working memory buildBitPlane takes for a `width` x `height`
// picture besides the picture and the plane, as allocateBuffer counts them;
// UINT64_MAX when that cannot be held.
uint64_t bitPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options);

// Builds the plane of `picture` as `options` say (width and height are the
// turned picture's). The picture's pixels are no longer needed afterwards:
// the caller releases them or reuses their memory. Returns false only when
// memory cannot be had.
bool buildBitPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane);

// The same for grey levels (4 or 16): each pixel's level, 0 for black.
uint64_t levelPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options);
bool buildLevelPlane(Picture& picture, const PrepareOptions& options, uint32_t levels, BitPlane& plane);

// The same for e-paper colours: each pixel 0 (black), 1 (white) or 2 (the
// palette's colour), chosen per channel; options.dither is none, floyd or
// atkinson.
uint64_t colourPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options);
bool buildColourPlane(Picture& picture, const PrepareOptions& options, ColourPalette palette, BitPlane& plane);

// The same for colour e-paper: each pixel's index into the 7- or 6-colour
// palette; options.dither is none, floyd or atkinson.
uint64_t indexPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options);
bool buildIndexPlane(Picture& picture, const PrepareOptions& options, IndexedPalette palette, BitPlane& plane);

// The bytes a pixel of the plane `options` ask for takes.
uint32_t planeBytesPerPixel(const PrepareOptions& options);

// The one of the above (or the colour display's, see rgb_plane.h) that
// options ask for.
uint64_t planeWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options);
bool buildPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane);
