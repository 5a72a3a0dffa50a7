/*
 * Takes the memory that rendered text is written into and works out text sizes, with UINT64_MAX
 * standing for a size that cannot be held and passing through later sums and products unchanged.
 */
#include "render/result_text.h"

#include <utility>

bool allocateText(ResultText& text, uint64_t length, ByteBuffer&& spare) {
    text.length = 0;
    ByteBuffer taken(std::move(spare));
    // Strictly less, since the NUL takes a byte too: a spare of 10 bytes serves lengths up to 9.
    if (length != UINT64_MAX && length < taken.size) {
        text.bytes = std::move(taken);
    } else {
        taken.release();
        if (length == UINT64_MAX || !allocateBuffer(text.bytes, length + 1, false)) return false;
    }
    text.bytes.data[length] = '\0';
    text.length = length;
    return true;
}

uint64_t rowTextSize(uint64_t rows, uint64_t lineLength) {
    if (rows == 0) return 0;
    if (lineLength > (UINT64_MAX - 1) / rows) return UINT64_MAX;
    return rows * lineLength - 1;
}

uint64_t sizeSum(uint64_t a, uint64_t b) {
    if (a == UINT64_MAX || b == UINT64_MAX || a > UINT64_MAX - 1 - b) return UINT64_MAX;
    return a + b;
}

uint64_t sizeProduct(uint64_t a, uint64_t b) {
    if (a == UINT64_MAX || b == UINT64_MAX) return UINT64_MAX;
    if (a != 0 && b > (UINT64_MAX - 1) / a) return UINT64_MAX;
    return a * b;
}
