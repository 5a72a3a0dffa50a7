// Rendered row text: rows separated by single line feeds, no line break
// after the last row, followed by a terminating NUL (not counted in length).
#pragma once

#include <cstdint>

#include "bmp/byte_buffer.h"

struct ResultText {
    ByteBuffer bytes;  // length + 1 bytes, the last one NUL
    uint64_t length = 0;

    const char* c_str() const {
        return bytes.data ? reinterpret_cast<const char*>(bytes.data) : "";
    }
};

// Allocates rows * lineLength bytes for the text (the last line feed becomes
// the NUL). An empty picture gets an empty text. Returns false when the
// memory cannot be had.
bool allocateRows(ResultText& text, uint64_t rows, uint64_t lineLength);

// Replaces the last row's line feed with the terminating NUL.
void terminateRows(ResultText& text);
