/*
 * Picks which kind of plane the options ask for, gives it memory and size, and hands the picture
 * to the code that decides its values. buildPlane and planeWorkBytes choose by the same tests in
 * the same order, so an estimate belongs to the plane that is then built. The builders share one
 * path: work out the turning, allocate the plane, set its size and kind, then run a decider unless
 * the picture is empty. Nothing is kept between calls; results travel in the plane and in the
 * returned bool.
 */
#include "prepare/bit_plane.h"

#include "prepare/atkinson.h"
#include "prepare/brightness.h"
#include "prepare/brightness_rows.h"
#include "prepare/colour_plane.h"
#include "prepare/each_pixel.h"
#include "prepare/rgb_plane.h"
#include "prepare/floyd_steinberg.h"
#include "prepare/palette_index_plane.h"
#include "prepare/row_group.h"
#include "prepare/turning.h"

namespace {

// Error diffusion visits the turned picture in print order, so the rows are
// turned on the way in.
bool diffuse(const Picture& picture, const Turning& turning, const PrepareOptions& options, BitPlane& plane) {
    // Brings the threshold to the scale of the brightness values: 128 becomes 128000, where white
    // is 765000.
    const int32_t t = thresholdInThousandths(options.threshold);
    BrightnessRows rows;
    // Takes memory only for a quarter turn, whose rows are gathered in a band; otherwise rows are
    // read straight from the picture, which must outlive `rows`.
    if (!openBrightnessRows(picture, turning, options.luma, kGroupRows, rows)) return false;
    return options.dither == Dither::floyd ? floydSteinberg(rows, t, options.invert, plane)
                                           : atkinson(rows, t, options.invert, plane);
}

bool diffusing(const PrepareOptions& options) {
    return options.dither == Dither::floyd || options.dither == Dither::atkinson;
}

// Gets no count of levels as an argument, so plane.levels has to be set before this is called.
bool diffuseLevels(const Picture& picture, const Turning& turning, const PrepareOptions& options, BitPlane& plane) {
    BrightnessRows rows;
    if (!openBrightnessRows(picture, turning, options.luma, kGroupRows, rows)) return false;
    return options.dither == Dither::floyd ? floydSteinbergLevels(rows, options.invert, plane)
                                           : atkinsonLevels(rows, options.invert, plane);
}

// Gives the plane its memory and size; false when the memory cannot be had.
bool startPlane(const Picture& picture, const Turning& turning, BitPlane& plane) {
    // One byte a pixel is enough for the kinds started here. The picture's own count serves
    // because turning may swap the sides but keeps their product. On failure the plane's size
    // stays as it was.
    if (!allocateBuffer(plane.bits, picture.pixelCount(), false)) return false;
    plane.width = turning.width;
    plane.height = turning.height;
    return true;
}

}  // namespace

std::vector<PlaneSize> planeSizesOf(const std::vector<BitPlane>& planes) {
    std::vector<PlaneSize> sizes;
    sizes.reserve(planes.size());
    // Copies just the PlaneSize part of each plane; the pixel buffers stay where they are.
    for (const BitPlane& p : planes) sizes.push_back(p);
    return sizes;
}

PlaneSize planeSizeFor(uint32_t width, uint32_t height, const PrepareOptions& options) {
    const Turning turning = turningFor(width, height, options.flip, options.rotate);
    PlaneSize size;
    // A quarter turn swaps the sides: 800 x 600 gives a plane 600 wide and 800 high.
    size.width = turning.width;
    size.height = turning.height;
    return size;
}

uint64_t bitPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options) {
    // Widened before multiplying, since 65536 x 65536 would wrap to 0 in 32 bits and pass for an
    // empty picture. An empty one needs no work memory because buildBitPlane runs no decider for
    // it.
    if (uint64_t{width} * height == 0) return 0;
    const Turning turning = turningFor(width, height, options.flip, options.rotate);
    if (!diffusing(options)) return decideEachPixelWorkBytes(turning);
    const uint64_t carried = options.dither == Dither::floyd ? floydSteinbergWorkBytes(turning.width)
                                                              : atkinsonWorkBytes(turning.width);
    // The band and the carried errors are held at the same time, so they add up. The band counts 0
    // without a quarter turn; with one, a turned width of 800 takes (800 + 16) * 4 = 3264 bytes
    // for each band row.
    return brightnessRowsWorkBytes(turning, kGroupRows) + carried;
}

bool buildBitPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane) {
    const Turning turning = turningFor(picture.width, picture.height, options.flip, options.rotate);
    if (!allocateBuffer(plane.bits, picture.pixelCount(), false)) return false;
    // The kind and the number of levels are not written here; a fresh BitPlane already says bits
    // and 2.
    plane.width = turning.width;
    plane.height = turning.height;
    bool ok = true;
    if (picture.pixelCount() > 0) {
        ok = diffusing(options) ? diffuse(picture, turning, options, plane)
                                : decideEachPixel(picture, turning, options, plane);
    }
    return ok;
}

uint64_t levelPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options) {
    return bitPlaneWorkBytes(width, height, options);  // the same rows and bands, other decisions
}

bool buildLevelPlane(Picture& picture, const PrepareOptions& options, uint32_t levels, BitPlane& plane) {
    const Turning turning = turningFor(picture.width, picture.height, options.flip, options.rotate);
    // Checked before the plane is touched, so a refused count leaves it unchanged. False from here
    // can therefore mean a bad count as well as lack of memory.
    if (levels != 4 && levels != 16) return false;
    if (!startPlane(picture, turning, plane)) return false;
    plane.values = PlaneValues::levels;
    // Must come before diffuseLevels, which learns the count from the plane.
    plane.levels = levels;
    // Comes after the kind and count are set, so that an empty plane still tells what it is.
    if (picture.pixelCount() == 0) return true;
    return diffusing(options) ? diffuseLevels(picture, turning, options, plane)
                              : decideEachLevel(picture, turning, options, levels, plane);
}

uint64_t colourPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options) {
    if (uint64_t{width} * height == 0) return 0;
    return decideColoursWorkBytes(turningFor(width, height, options.flip, options.rotate), options.dither);
}

bool buildColourPlane(Picture& picture, const PrepareOptions& options, ColourPalette palette, BitPlane& plane) {
    const Turning turning = turningFor(picture.width, picture.height, options.flip, options.rotate);
    if (!startPlane(picture, turning, plane)) return false;
    plane.values = PlaneValues::colours;
    // The values are 0, 1 and 2.
    plane.levels = 3;
    if (picture.pixelCount() == 0) return true;
    // options.invert is not passed on: the plane keeps the colours as decided, and inverting is
    // left to the renderers.
    return decideColours(picture, turning, options.dither, palette, plane);
}

uint64_t indexPlaneWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options) {
    if (uint64_t{width} * height == 0) return 0;
    return decidePaletteIndicesWorkBytes(turningFor(width, height, options.flip, options.rotate), options.dither);
}

bool buildIndexPlane(Picture& picture, const PrepareOptions& options, IndexedPalette palette, BitPlane& plane) {
    const Turning turning = turningFor(picture.width, picture.height, options.flip, options.rotate);
    if (!startPlane(picture, turning, plane)) return false;
    plane.values = PlaneValues::indices;
    // The same number for either palette, whichever of them the indices point into.
    plane.levels = kPaletteSlots;
    if (picture.pixelCount() == 0) return true;
    return decidePaletteIndices(picture, turning, options.dither, palette, plane);
}

uint32_t planeBytesPerPixel(const PrepareOptions& options) {
    // `bits` stands here for all the one-byte kinds, so an 800 x 480 plane takes 1536000 bytes for
    // rgb and 384000 otherwise.
    return planeValueBytes(options.rgb != RgbFormat::none ? PlaneValues::rgb : PlaneValues::bits);
}

uint64_t planeWorkBytes(uint32_t width, uint32_t height, const PrepareOptions& options) {
    // Keep these tests in step with buildPlane, or the estimate would be for another kind of plane
    // than the one built.
    if (options.rgb != RgbFormat::none) return rgbPlaneWorkBytes(width, height, options);
    if (options.indexed != IndexedPalette::none) return indexPlaneWorkBytes(width, height, options);
    if (options.colours != ColourPalette::none) return colourPlaneWorkBytes(width, height, options);
    if (options.levels != 0) return levelPlaneWorkBytes(width, height, options);
    return bitPlaneWorkBytes(width, height, options);
}

bool buildPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane) {
    // The first match wins when several are set: with both an indexed palette and 4 levels asked
    // for, the index plane is built. With none set, the result is the one-bit plane.
    if (options.rgb != RgbFormat::none) return buildRgbPlane(picture, options, plane);
    if (options.indexed != IndexedPalette::none) return buildIndexPlane(picture, options, options.indexed, plane);
    if (options.colours != ColourPalette::none) return buildColourPlane(picture, options, options.colours, plane);
    if (options.levels != 0) return buildLevelPlane(picture, options, options.levels, plane);
    return buildBitPlane(picture, options, plane);
}
