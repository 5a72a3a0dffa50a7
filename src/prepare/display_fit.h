// Fitting the display as the user sees it: the display's W x H is the size
// of the picture as printed, after turning. The canvas is made in the
// picture's own orientation, before turning (which then happens with the
// rest of preparing), so the placement worked out for the turned picture
// is turned back here. Area averaging gives the same pixels either way: its
// spans are the same read from either end.
#pragma once

#include <cstdint>

#include "prepare/fitting.h"
#include "prepare/prepare_options.h"

struct DisplayFit {
    uint32_t canvasWidth = 0;  // in the picture's own orientation
    uint32_t canvasHeight = 0;
    FitPlacement at;           // likewise
};

// For a `width` x `height` picture, turned as `options` say, on a display of
// `displayWidth` x `displayHeight`.
DisplayFit displayFitFor(uint32_t width, uint32_t height, uint32_t displayWidth, uint32_t displayHeight,
                         FitMode mode, const PrepareOptions& options);

// The largest of 8, 4, 2 and 1 by which the picture can be decoded smaller
// and still hold at least one pixel for each scaled pixel.
uint32_t reductionFor(uint32_t width, uint32_t height, const FitPlacement& at);
