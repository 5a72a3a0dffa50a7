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

// Reads a PNG from the stream's start into `picture`. Refused: anything
// damaged — signature, CRC of a critical chunk (IDAT included), zlib data,
// image data missing or cut short, no IEND, impossible header values —
// (damaged); pixel counts beyond 32 bits or the memory budget, checked from
// the header before any pixel buffer exists (tooLarge); a pixel buffer that
// cannot be had (outOfMemory).
LoadStatus loadPng(InputStream& in, const LoadOptions& options, Picture& picture);
