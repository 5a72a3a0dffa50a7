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
    int delay = 0;                            // how long it is shown, in hundredths of a second
};

// What follows in the file: a frame, the trailer, or nothing at all (the
// data ends where a record would start).
enum class GifNext { frame, trailer, dataEnds };

// Reads the records up to the next frame's pixel data: extensions (keeping
// the graphic control block that belongs to the frame) and the image
// descriptor; `next` says whether a frame was found. Refused: the file ends
// or breaks inside a record, a frame without a colour table (damaged).
LoadStatus nextFrameDescription(GifFileType* gif, GifFrame& frame, GifNext& next, LoadProblem& problem);

// The same where a frame must follow: the trailer or the data's end are
// refused as well (damaged).
LoadStatus readFrameDescription(GifFileType* gif, GifFrame& frame, LoadProblem& problem);

// Reads the frame's image data up to its end block without decompressing
// it. Refused: the data ends first (damaged).
LoadStatus skipFrameData(GifFileType* gif, LoadProblem& problem);

// Decodes the frame's rows onto `canvas` (screenWidth x screenHeight R G B A
// pixels), clipped to the screen. Reading stops after the last row that
// can be seen, or with `toDataEnd` goes on to the end of the frame's data
// (without decompressing what cannot be seen), so that the next record can
// be read. Refused: damaged or missing image data, a pixel beyond the
// colour table (damaged).
LoadStatus drawFrame(GifFileType* gif, const GifFrame& frame, uint8_t* canvas, uint32_t screenWidth,
                     uint32_t screenHeight, bool toDataEnd, LoadProblem& problem);

// giflib's error as a status and a phrase.
LoadStatus gifFailure(int error, LoadProblem& problem);
