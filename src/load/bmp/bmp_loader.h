// Windows bitmaps: every header size, 1/4/8-bit palettes, RLE8, 16/24/32-bit
// direct colour and bit fields. Rows come out in print order, which for a
// BMP is "last stored row first" (so a top-down file prints its bottom row
// first).
#pragma once

#include "load/bmp/bmp_headers.h"
#include "load/bmp/palette.h"
#include "load/input_stream.h"
#include "load/picture.h"

// What the headers said, kept from reading them to decoding.
struct BmpReader {
    BitmapFileHeader file;
    BitmapInfoHeader info;
    Palette palette;
    uint64_t stride = 0;  // bytes per stored row
};

// True when the file's first `size` bytes start a BMP file ("BM").
bool isBmpStart(const uint8_t* bytes, size_t size);

// The most bytes decoding reads of a BMP file that starts with `start`
// (`size` bytes, the headers' first 40 at least): the headers, the palette
// and the rows; UINT64_MAX when its header does not bound them (RLE8, whose
// records end the data). What lies after that is never read.
uint64_t bmpReadLength(const uint8_t* start, size_t size);

// Reads the headers and the palette from the stream's start. Files shorter
// than that read as if padded with zeros. Refused: no "BM" signature
// (notAPicture), encodings that are not decoded (unsupported), pixel counts
// beyond 32 bits (tooLarge); `problem` says which.
LoadStatus readBmpHeader(InputStream& in, BmpReader& bmp, PictureHeader& header, LoadProblem& problem);

// Decodes the pixels into `picture`, sized by the header and zeroed. A
// truncated file loads as far as it goes (the rest stays zero), and
// `problem` says so (cutShort).
LoadStatus decodeBmp(InputStream& in, const BmpReader& bmp, Picture& picture, LoadProblem& problem);
