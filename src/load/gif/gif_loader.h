// GIF pictures through giflib: the first frame drawn on the logical screen,
// which starts fully transparent. Pixels of the frame's transparent index
// stay transparent, and transparency is laid over the background grey. The
// picture is the logical screen's size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "load/input_stream.h"
#include "load/picture.h"

// True when the file's first `size` bytes start a GIF file.
bool isGifStart(const uint8_t* bytes, size_t size);

struct GifFileType;

// A rectangle of the logical screen, for a frame's disposal.
struct GifArea {
    uint32_t left = 0, top = 0, width = 0, height = 0;
};

// The library's decoder, read frame by frame.
struct GifReader {
    GifFileType* file = nullptr;
    uint32_t framesDrawn = 0;

    // For decoding every frame (gif_animation.h), once they are counted.
    uint32_t frames = 0;
    bool restores = false;  // a frame before the last is disposed of back to the screen before it
    ByteBuffer screen;      // the logical screen as the frames have left it, R G B A
    ByteBuffer saved;       // the screen under the frame to be disposed of that way
    int disposal = 0;       // the last frame drawn: how it is disposed of, and where it lies
    GifArea drawn;

    GifReader() = default;
    GifReader(const GifReader&) = delete;
    GifReader& operator=(const GifReader&) = delete;
    ~GifReader();
};

// Reads the signature, the logical screen and the global colour table from
// the stream's start; the stream must stay in place until decoding ends.
// Refused: a damaged or cut-short header, a screen of zero size (damaged).
LoadStatus readGifHeader(InputStream& in, GifReader& gif, PictureHeader& header, LoadProblem& problem);

// Draws the first frame into `picture` (zeroed, sized by the header) and
// lays it over the background. Refused: a damaged or cut-short first frame,
// no frame at all, a frame without a colour table (damaged); what comes
// after the first frame's image data is not read.
LoadStatus decodeGif(GifReader& gif, const LoadOptions& options, Picture& picture, LoadProblem& problem);
