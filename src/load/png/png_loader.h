// PNG pictures through libspng: every colour type and bit depth, interlaced
// or not. Samples come out as 8 bits (1, 2 and 4-bit samples scaled exactly,
// 16-bit samples keep their high byte, palette entries as they are; no gamma,
// sBIT or colour-profile correction), rows top row first. Transparency (an
// alpha channel or a tRNS chunk) is laid over the background grey.
#pragma once

#include <cstddef>
#include <cstdint>

#include "load/input_stream.h"
#include "load/picture.h"

constexpr size_t kPngSignatureSize = 8;

// True when `bytes` (at least kPngSignatureSize of them) start a PNG file.
bool isPngSignature(const uint8_t* bytes);

struct spng_ctx;

// The library's decoding context, from the header to the last chunk.
struct PngReader {
    spng_ctx* ctx = nullptr;
    InputStream* in = nullptr;
    char chunk[5] = {};  // the type of the chunk being read, for messages

    PngReader() = default;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader();
};

// Reads the signature and the header chunk from the stream's start; the
// stream must stay in place until decoding ends. Refused: a damaged
// signature or header (damaged), pixel counts beyond 32 bits (tooLarge).
LoadStatus readPngHeader(InputStream& in, PngReader& png, PictureHeader& header, LoadProblem& problem);

// Decodes the rest of the file into `picture`, sized by the header. Refused:
// anything damaged — CRC of a critical chunk (IDAT included), zlib data,
// image data missing or cut short, no IEND — (damaged); memory the library
// cannot have (outOfMemory); `problem` says what and where.
LoadStatus decodePng(PngReader& png, const LoadOptions& options, Picture& picture, LoadProblem& problem);
