// X BitMaps, read by our own parser: the "#define NAME_width W" and
// "#define NAME_height H" lines (hot-spot and other defines are ignored),
// then "static [const] [unsigned] char NAME_bits[] = { … };" with the bytes
// in hex (0x..) or decimal. Rows are whole bytes, bit 0 is the leftmost
// pixel, 1 is black. The X10 form (an array of short) is not read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "load/input_stream.h"
#include "load/picture.h"

// What the header said, kept from reading it to decoding.
struct XbmReader {
    uint64_t rowBytes = 0;    // bytes of one row
    uint64_t dataOffset = 0;  // just after the array's '{'
};

// True when `start` (the first `size` bytes of a file) is "#define" after
// nothing but whitespace and comments, or could be where the bytes end.
bool isXbmStart(const uint8_t* start, size_t size);

// Reads the defines and the array's declaration up to its '{'. Refused:
// text that is not that shape, or a missing width or height (damaged); the
// X10 form (unsupported); pixel counts beyond 32 bits (tooLarge).
LoadStatus readXbmHeader(InputStream& in, XbmReader& xbm, PictureHeader& header, LoadProblem& problem);

// Reads the array's bytes into `picture`, sized by the header. Refused
// (damaged): a value above 255, anything but numbers and commas, fewer
// bytes than the picture needs, no closing '}'. Further bytes are ignored.
LoadStatus decodeXbm(InputStream& in, const XbmReader& xbm, Picture& picture, LoadProblem& problem);
