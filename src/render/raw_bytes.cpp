/*
 * Sizes and writes a picture as packed bytes. Both functions choose the packing by the same order
 * of tests on the options: colour display, palette indices, e-paper colours, grey levels, then
 * plain bits. The caller's buffer must hold what rawBytesSize returns, so a branch changed in one
 * function needs the same change in the other.
 */
#include "render/raw_bytes.h"

#include "render/byte_layout.h"
#include "render/colour_planes.h"
#include "render/epaper_indices.h"
#include "render/level_packing.h"
#include "render/result_text.h"
#include "render/rgb_bytes.h"

uint64_t rawBytesSize(const PlaneSize& plane, const RenderOptions& options) {
    if (options.rgb != RgbFormat::none) return rgbRawSize(plane, options);
    if (options.indexed != IndexedPalette::none) return indexRowBytes(plane.width) * plane.height;
    if (options.colours != ColourPalette::none) return sizeProduct(inkPlaneBytes(plane), 2);
    if (options.levels != 0) return levelRowBytes(plane.width, options.levels) * plane.height;
    return packedByteCount(plane.width, plane.height, options.layout);
}

void writeRawBytes(const BitPlane& plane, const RenderOptions& options, uint8_t* out) {
    if (options.rgb != RgbFormat::none) {
        writeRgbRaw(plane, options, out);
    } else if (options.indexed != IndexedPalette::none) {
        packIndices(plane, out);
    } else if (options.colours != ColourPalette::none) {
        packInkPlane(plane, InkPlane::black, options.invert, options.layout, out);
        // Begins right after the black plane's bytes, which is why the size is twice
        // inkPlaneBytes.
        packInkPlane(plane, InkPlane::colour, options.invert, options.layout, out + inkPlaneBytes(plane));
    } else if (options.levels != 0) {
        packLevels(plane, options.levels, options.layout, out);
    } else {
        packBytes(plane, options.layout, BitSense::light, out);
    }
}
