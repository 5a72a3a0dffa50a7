// WebP pictures through libwebp: still pictures, lossy and lossless, and the
// first frame of an animation on its canvas (which starts fully transparent,
// as the library's animation decoder has it). Transparency is laid over the
// background grey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "load/input_stream.h"
#include "load/picture.h"
#include "platform/byte_buffer.h"

// True when the file's first `size` bytes start a WebP file.
bool isWebpStart(const uint8_t* bytes, size_t size);

// The length of a WebP file that starts with `start` (`size` bytes, 12 at
// least), as its RIFF header gives it: nothing after it is read.
uint64_t webpReadLength(const uint8_t* start, size_t size);

struct WebPAnimDecoder;

// Gives the library's animation decoder back.
struct WebpAnimationEnd {
    void operator()(WebPAnimDecoder* decoder) const;
};

// The library decodes from the whole file in memory: a stream over memory
// is used as it is, a file is read into `copy`.
struct WebpReader {
    InputStream* in = nullptr;
    uint64_t length = 0;     // the file's bytes the RIFF header counts, as far as they exist
    uint64_t riffLength = 0;  // the bytes the RIFF header says the file has
    bool animated = false;
    bool transparent = false;
    ByteBuffer copy;

    // For decoding every frame (webp_animation.h), once they are counted.
    uint32_t frames = 0;       // to be decoded
    uint32_t fileFrames = 0;   // in the file
    uint32_t framesDrawn = 0;
    std::unique_ptr<WebPAnimDecoder, WebpAnimationEnd> animation;
};

// Reads the RIFF header and the first chunk's header from the stream's
// start; the stream must stay in place until decoding ends. Refused: a
// damaged or cut-short header (damaged), canvases of more than 32-bit pixel
// counts (tooLarge).
LoadStatus readWebpHeader(InputStream& in, WebpReader& webp, PictureHeader& header, LoadProblem& problem);

// Decodes the picture, or an animation's first frame, into `picture`
// (zeroed, sized by the header). Refused: damaged or cut-short data
// (damaged), features the library does not decode (unsupported), memory it
// cannot have (outOfMemory).
LoadStatus decodeWebp(WebpReader& webp, const LoadOptions& options, Picture& picture, LoadProblem& problem);

// The file's bytes as the library reads them: the memory stream's own, or
// the file read into webp.copy (once). Refused: the file is shorter than
// its RIFF header says (damaged), no memory for the copy (outOfMemory).
LoadStatus webpFileBytes(WebpReader& webp, const uint8_t*& data, LoadProblem& problem);
