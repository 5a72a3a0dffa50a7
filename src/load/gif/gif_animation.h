// Every frame of a GIF in turn, each the logical screen after that frame is
// drawn, laid over the background grey. Before a frame is drawn the
// previous frame is disposed of: disposal 0 and 1 (and the undefined 4 to
// 7) keep it, 2 makes its rectangle (clipped to the screen) transparent, 3
// restores the screen to what it was before that frame was drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "load/gif/gif_loader.h"
#include "load/input_stream.h"
#include "load/picture.h"

// After readGifHeader: counts the frames into header.frames by reading the
// records without decompressing image data, then starts again at the
// stream's start for decoding. Counting stops after frame `lastFrame`: the
// frames after it are neither counted nor decoded, and only whether one
// follows is read (`animated`: the file has more than one frame). `delays`
// gets each counted frame's display time in milliseconds, at most 65535. For more than one frame, header.decodeWorkBytes
// grows by the running screen and, when a frame before the last is disposed
// of back to the screen before it, the copy of that screen; all of
// header.decodeWorkBytes stays held between frames (header.heldBetweenFrames).
// A file whose
// data ends where a record would start (no trailer) after at least one
// frame has the frames before its end. Refused: no frame, a file that ends
// or breaks inside a record or a frame's data (damaged).
LoadStatus countGifFrames(InputStream& in, GifReader& gif, PictureHeader& header, uint64_t lastFrame,
                          std::vector<uint16_t>& delays, bool& animated, LoadProblem& problem);

// Draws the next frame (in order, after countGifFrames) on the screen and
// delivers the screen laid over the background in `picture` (sized by the
// header). A file of one frame is decoded as decodeGif does. Refused: as
// decodeGif, for the frame at hand.
LoadStatus decodeNextGifFrame(GifReader& gif, const LoadOptions& options, Picture& picture, LoadProblem& problem);
