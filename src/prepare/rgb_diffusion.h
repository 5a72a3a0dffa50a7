// Floyd-Steinberg over a colour display's channels, sixteen turned rows at
// a time (see row_group.h and colour_step.h for how rows lie in the
// lanes): each channel's u = c + e quantised to k bits, its error shared
// out as for one bit. The quantised channels and A go to the plane as one
// four-byte word a pixel. Errors are worked in 16-bit lanes while they stay
// small, and from the first block of steps at which one does not in 32
// bits, which always hold them: a pixel gets at most the largest error
// before it, plus less than one step.
#pragma once

#include <cstdint>

#include "prepare/bit_plane.h"
#include "prepare/brightness_rows.h"
#include "prepare/colour_diffusion.h"
#include "prepare/prepare_options.h"

// Dithers every row of `rows` into `planeBytes` (four bytes a pixel, rows
// of plane.width pixels; plane gives the size). `from` and `to` are two
// carries of colourCarryLength(plane.width) values a channel, `from` zeroed.
void rgbFloydGroups(BrightnessRows& rows, RgbFormat format, bool keepAlpha, BitPlane& plane, uint8_t* planeBytes,
                    ColourCarry& from, ColourCarry& to);
