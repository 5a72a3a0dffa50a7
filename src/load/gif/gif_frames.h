// The frames of a GIF file, read one after the other with giflib: each
// frame's own description, then its rows drawn onto the logical screen.
//
// The screen is an R G B A canvas that starts fully transparent; a frame's
// pixels of its transparent index leave the canvas as it is. Later frames
// will apply the previous frame's disposal (kept here with the frame) to the
// canvas before being drawn.
#pragma once

#include <cstdint>

#include <gif_lib.h>

#include "load/picture.h"

struct GifFrame {
    int left = 0, top = 0;
    int width = 0, height = 0;
    bool interlaced = false;
    const ColorMapObject* colours = nullptr;  // the frame's own table, or the file's
    int transparentIndex = -1;                // -1: none
    int disposal = DISPOSAL_UNSPECIFIED;      // what becomes of the frame after it is shown
};

// Reads the records up to the next frame's pixel data: extensions (keeping
// the graphic control block that belongs to the frame) and the image
// descriptor. Refused: the file ends first or has no further frame, a
// frame without a colour table (damaged).
LoadStatus readFrameDescription(GifFileType* gif, GifFrame& frame, LoadProblem& problem);

// Decodes the frame's rows onto `canvas` (screenWidth x screenHeight R G B A
// pixels), clipped to the screen. Reading stops after the last row that
// can be seen. Refused: damaged or missing image data, a pixel beyond the
// colour table (damaged).
LoadStatus drawFrame(GifFileType* gif, const GifFrame& frame, uint8_t* canvas, uint32_t screenWidth,
                     uint32_t screenHeight, LoadProblem& problem);

// giflib's error as a status and a phrase.
LoadStatus gifFailure(int error, LoadProblem& problem);
