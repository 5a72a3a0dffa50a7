// The picture as every loader delivers it, whatever the file format:
// width, height and R G B A pixels in print order (the row printed first
// comes first, leftmost pixel first).
#pragma once

#include <cstdint>

#include "platform/byte_buffer.h"

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    ByteBuffer pixels;  // 4 * width * height bytes, R G B A; none for an empty picture

    uint64_t pixelCount() const { return uint64_t{width} * height; }
};

// Why a picture could not be loaded.
enum class LoadStatus {
    ok,
    cannotOpen,   // the file cannot be opened
    notAPicture,  // no format we read starts like this
    damaged,      // damaged, or an encoding we cannot decode
    tooLarge,     // beyond the size rules or the memory budget
    outOfMemory,  // the pixel buffer could not be had
};

// What a run asks of every loader.
struct LoadOptions {
    uint8_t background = 255;  // transparent pixels are laid over this grey
    uint64_t memoryBudget = 0;  // bytes a run may hold; 0 when unknown
};
