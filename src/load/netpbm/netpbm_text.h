// The text in netpbm files: the header and the plain (P1, P2, P3)
// rasters are numbers separated by whitespace, with comments from '#' to
// the end of a line; and the phrases a refusal is made of.
#pragma once

#include <cstdint>
#include <string>

#include "load/input_stream.h"

// The next byte without taking it, or -1 at end of file.
inline int peekByte(InputStream& in) {
    if (in.pos == in.len && !refill(in)) return -1;
    return in.data[in.pos];
}

// Netpbm's whitespace: blank, tab, line feed, vertical tab, form feed, return.
inline bool isNetpbmSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Skips a comment whose '#' has been read, up to and with its line end.
void skipCommentLine(InputStream& in);

// Skips whitespace and comments up to the next byte that is neither.
void skipSpaceAndComments(InputStream& in);

enum class NumberRead { ok, end, notDigit, tooLong };

// Reads an unsigned decimal number at the stream's position (no sign, no
// space before it). notDigit leaves the offending byte unread, in `found`;
// tooLong means the value does not fit 64 bits.
NumberRead readDecimal(InputStream& in, uint64_t& value, int& found);

// A byte as a refusal shows it: 'x' when printable, otherwise "byte 0x01".
std::string describeByte(int c);

// "PBM", "PGM" or "PPM" for kind 1 … 6.
const char* netpbmName(int kind);

// "PPM data ends early at row 12 of 64" (rows count from 1).
std::string dataEndsEarly(int kind, uint64_t row, uint64_t height);

// "PGM sample 300 above the maximum 255 at row 3".
std::string sampleAboveMaximum(int kind, uint64_t sample, uint32_t maxval, uint64_t row);
