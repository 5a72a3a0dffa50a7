// JPEG pictures through libjpeg-turbo, with the library's defaults (its
// accurate integer DCT, fancy upsampling), as R G B: greyscale gives
// R = G = B; CMYK and YCCK are refused. The EXIF orientation is applied as
// the rows are decoded, so the picture comes out upright; header and picture
// have the upright size. A picture may be decoded reduced, at 1/2, 1/4 or
// 1/8 of its size, by the library's own scaled decoding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "load/input_stream.h"
#include "load/picture.h"

// True when the file's first `size` bytes start a JPEG file.
bool isJpegStart(const uint8_t* bytes, size_t size);

struct JpegSession;

// The library's decompressor, from the header to the end of the picture.
struct JpegReader {
    JpegSession* session = nullptr;
    unsigned orientation = 1;  // EXIF, 1 to 8
    uint32_t denominator = 1;  // decoded at 1/denominator of the size

    JpegReader() = default;
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader();
};

// Reads the markers up to the first scan from the stream's start; the
// stream must stay in place until decoding ends. Refused: damaged markers
// or data ending early (damaged), CMYK, YCCK, 12-bit and lossless files
// (unsupported), sides beyond 65500 pixels (tooLarge).
LoadStatus readJpegHeader(InputStream& in, JpegReader& jpeg, PictureHeader& header, LoadProblem& problem);

// Before decoding: decode at 1/denominator (1, 2, 4 or 8) of the size, and
// size the header as the library will decode it (upright). False, with
// nothing changed, for another denominator.
bool reduceJpeg(JpegReader& jpeg, uint32_t denominator, PictureHeader& header);

// Decodes the picture into `picture`, sized by the header. Refused: damaged
// data, a warning about corrupt data included, or data ending early
// (damaged); memory the library cannot have (outOfMemory).
LoadStatus decodeJpeg(JpegReader& jpeg, const LoadOptions& options, Picture& picture, LoadProblem& problem);
