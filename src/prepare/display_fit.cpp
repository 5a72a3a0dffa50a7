/*
 * The placement is worked out on the picture as turned, mirrored along each axis that turning
 * reads backwards, and given swapped axes for a quarter turn, which yields where the unturned
 * picture must sit. That result is also what reductionFor measures a smaller decode against.
 */
#include "prepare/display_fit.h"

#include "prepare/turning.h"

DisplayFit displayFitFor(uint32_t width, uint32_t height, uint32_t displayWidth, uint32_t displayHeight,
                         FitMode mode, const PrepareOptions& options) {
    const Turning picture = turningFor(width, height, options.flip, options.rotate);
    const FitPlacement turned = fitPlacement(picture.width, picture.height, displayWidth, displayHeight, mode);
    DisplayFit fit;
    fit.canvasWidth = picture.transpose ? displayHeight : displayWidth;
    fit.canvasHeight = picture.transpose ? displayWidth : displayHeight;
    const Turning canvas = turningFor(fit.canvasWidth, fit.canvasHeight, options.flip, options.rotate);
    const int64_t W = displayWidth, H = displayHeight;
    const int64_t sw = static_cast<int64_t>(turned.scaledWidth), sh = static_cast<int64_t>(turned.scaledHeight);
    // A turned row is a canvas row (transposed: a canvas column), read
    // backwards when reverseAlong; turned rows run backwards when reverseAcross.
    const int64_t along = canvas.reverseAlong ? W - turned.x0 - sw : turned.x0;
    // Mirroring matters when the margin is odd: with H = 10, sh = 5 and y0 = 2, the reversed start
    // is 10 - 2 - 5 = 3, so the spare line ends up on the same side once turned.
    const int64_t across = canvas.reverseAcross ? H - turned.y0 - sh : turned.y0;
    if (canvas.transpose) {
        fit.at.scaledWidth = turned.scaledHeight;
        fit.at.scaledHeight = turned.scaledWidth;
        fit.at.x0 = across;
        fit.at.y0 = along;
    } else {
        fit.at.scaledWidth = turned.scaledWidth;
        fit.at.scaledHeight = turned.scaledHeight;
        fit.at.x0 = along;
        fit.at.y0 = across;
    }
    return fit;
}

uint32_t reductionFor(uint32_t width, uint32_t height, const FitPlacement& at) {
    // For 4000 x 3000 scaled to 800 x 600, 8 fails (6400 > 4000) and 4 passes (3200 and 2400).
    for (uint32_t d = 8; d > 1; d /= 2)
        if (at.scaledWidth != 0 && d * at.scaledWidth <= width && d * at.scaledHeight <= height) return d;
    return 1;
}
