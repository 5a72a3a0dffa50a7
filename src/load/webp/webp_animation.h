// Every frame of an animated WebP in turn, as libwebp's animation decoder
// composes them on the canvas (which starts fully transparent), laid over
// the background grey. A still WebP is one frame.
#pragma once

#include <cstdint>
#include <vector>

#include "load/picture.h"
#include "load/webp/webp_loader.h"

// After readWebpHeader: counts an animation's frames into header.frames from
// its chunks, without decoding any (a file stream is read into webp.copy,
// which the header already counts). For more than one frame,
// header.decodeWorkBytes grows by the animation decoder's two canvases, and
// header.heldBetweenFrames says what stays held from one frame to the next.
// Refused: a file shorter than its RIFF header says, chunks that do not
// parse, a canvas of another size than the header's, no frame (damaged).
// Counting stops after frame `lastFrame`: the frames after it are not
// decoded. `animated`: the file has more than one frame; `delays` gets each
// counted frame's duration in milliseconds, at most 65535.
LoadStatus countWebpFrames(WebpReader& webp, PictureHeader& header, uint64_t lastFrame, std::vector<uint16_t>& delays,
                           bool& animated, LoadProblem& problem);

// Decodes the next frame (in order, after countWebpFrames) into `picture`
// (sized by the header). A file of one frame is decoded as decodeWebp does;
// the last frame gives the decoder and the file's copy back. Refused: a
// frame that does not decode (damaged), memory the library cannot have
// (outOfMemory).
LoadStatus decodeNextWebpFrame(WebpReader& webp, const LoadOptions& options, Picture& picture, LoadProblem& problem);
