#include "prepare/bit_plane.h"

#include "prepare/atkinson.h"
#include "prepare/brightness.h"
#include "prepare/brightness_rows.h"
#include "prepare/each_pixel.h"
#include "prepare/floyd_steinberg.h"
#include "prepare/row_group.h"
#include "prepare/turning.h"

namespace {

// Error diffusion visits the turned picture in print order, so the rows are
// turned on the way in.
bool diffuse(const Picture& picture, const Turning& turning, const PrepareOptions& options, BitPlane& plane) {
    const int32_t t = thresholdInThousandths(options.threshold);
    BrightnessRows rows;
    if (!openBrightnessRows(picture, turning, options.luma, kGroupRows, rows)) return false;
    return options.dither == Dither::floyd ? floydSteinberg(rows, t, options.invert, plane)
                                           : atkinson(rows, t, options.invert, plane);
}

}  // namespace

bool buildBitPlane(Picture& picture, const PrepareOptions& options, BitPlane& plane) {
    const Turning turning = turningFor(picture.width, picture.height, options.flip, options.rotate);
    if (!allocateBuffer(plane.bits, picture.pixelCount(), false)) return false;
    plane.width = turning.width;
    plane.height = turning.height;
    bool ok = true;
    if (picture.pixelCount() > 0) {
        const bool diffusing = options.dither == Dither::floyd || options.dither == Dither::atkinson;
        ok = diffusing ? diffuse(picture, turning, options, plane) : decideEachPixel(picture, turning, options, plane);
    }
    return ok;
}
