// Rendered output: for text formats rows separated by single line feeds, no
// line break after the last row; followed by a terminating NUL (not counted
// in length). Binary formats hold their bytes the same way.
#pragma once

#include <cstdint>

#include "platform/byte_buffer.h"

struct ResultText {
    ByteBuffer bytes;  // length + 1 bytes, the last one NUL
    uint64_t length = 0;

    const char* c_str() const {
        return bytes.data ? reinterpret_cast<const char*>(bytes.data) : "";
    }
};

// Gives `text` room for `length` bytes and the NUL: the memory of `spare`
// (memory no longer needed, such as the picture's pixels) when it is large
// enough, so that the text needs no fresh pages; otherwise fresh memory,
// taken after `spare` is given back. Returns false when the memory cannot
// be had.
bool allocateText(ResultText& text, uint64_t length, ByteBuffer&& spare = ByteBuffer());

// a + b and a * b for text sizes, or UINT64_MAX when the result does not fit
// or either side already is UINT64_MAX.
uint64_t sizeSum(uint64_t a, uint64_t b);
uint64_t sizeProduct(uint64_t a, uint64_t b);

// Bytes of `rows` lines of `lineLength` bytes each (line feed included),
// without the last line feed; UINT64_MAX when that does not fit.
uint64_t rowTextSize(uint64_t rows, uint64_t lineLength);
