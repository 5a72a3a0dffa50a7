// Netpbm pictures: PBM, PGM and PPM, plain (P1, P2, P3) and binary (P4, P5,
// P6), read by our own parser. A sample s with maximum M (1 … 65535) becomes
// (255 s + M / 2) / M, rounded down; 16-bit samples are big-endian; a PBM's
// 1 is black. These formats have no zero fill: a sample above M or data
// that ends early refuses the file. Only the first picture of a file is read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "load/input_stream.h"
#include "load/picture.h"

// What the header said, kept from reading it to decoding.
struct NetpbmReader {
    int kind = 0;             // 1 … 6, the digit after 'P'
    uint32_t maxval = 1;      // 1 for PBM
    uint64_t rowBytes = 0;    // binary formats: bytes of a stored row
    uint64_t dataOffset = 0;  // where the raster starts
};

// True when `start` (the first `size` bytes of a file) begins with "P1" …
// "P6" and whitespace.
bool isNetpbmStart(const uint8_t* start, size_t size);

// Reads the header from the stream's start. Refused: a header that does not
// parse (damaged), pixel counts beyond 32 bits (tooLarge); `problem` says
// what and where. A width or height of 0 is a picture with no pixels.
LoadStatus readNetpbmHeader(InputStream& in, NetpbmReader& pnm, PictureHeader& header, LoadProblem& problem);

// Decodes the raster into `picture`, sized by the header. Refused (damaged):
// a sample above the maximum, a plain raster with something other than
// numbers, data that ends early; `problem` names it and its row.
LoadStatus decodeNetpbm(InputStream& in, const NetpbmReader& pnm, Picture& picture, LoadProblem& problem);
