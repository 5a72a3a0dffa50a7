#include "prepare/bit_plane.h"

#include "prepare/atkinson.h"
#include "prepare/bayer.h"
#include "prepare/brightness.h"
#include "prepare/brightness_rows.h"
#include "prepare/floyd_steinberg.h"
#include "prepare/row_group.h"
#include "prepare/threshold.h"
#include "prepare/turn_plane.h"
#include "prepare/turning.h"

namespace {

// Error diffusion visits the turned picture in print order, so the rows are
// turned on the way in.
bool diffuse(Picture& picture, const Turning& turning, const PrepareOptions& options, BitPlane& plane) {
    plane.width = turning.width;
    plane.height = turning.height;
    const int32_t t = thresholdInThousandths(options.threshold);
    BrightnessRows rows;
    bool ok = openBrightnessRows(picture, turning, options.luma, kGroupRows, rows);
    if (ok && options.dither == Dither::floyd) ok = floydSteinberg(rows, t, options.invert, plane);
    if (ok && options.dither == Dither::atkinson) ok = atkinson(rows, t, options.invert, plane);
    picture.pixels.release();
    return ok;
}

// A threshold or the Bayer matrix decides each pixel on its own: the plane
// is decided in the picture's orientation and turned afterwards.
bool decideEachPixel(Picture& picture, const Turning& turning, const PrepareOptions& options, BitPlane& plane) {
    plane.width = picture.width;
    plane.height = picture.height;
    const int32_t t = thresholdInThousandths(options.threshold);
    if (options.dither == Dither::bayer) {
        bayerPlane(picture, turning, t, options.luma, options.invert, plane.bits.data);
    } else {
        thresholdRun(picture.pixels.data, picture.pixelCount(), options.luma, t, options.invert, plane.bits.data);
    }
    picture.pixels.release();
    return turnPlane(plane, turning);
}

}  // namespace

bool buildBitPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane) {
    const Turning turning = turningFor(picture.width, picture.height, options.flip, options.rotate);
    const uint64_t count = picture.pixelCount();
    if (!allocateBuffer(plane.bits, count, false)) return false;
    if (count == 0) {
        plane.width = turning.width;
        plane.height = turning.height;
        picture.pixels.release();
        return true;
    }
    const bool diffusing = options.dither == Dither::floyd || options.dither == Dither::atkinson;
    return diffusing ? diffuse(picture, turning, options, plane) : decideEachPixel(picture, turning, options, plane);
}
