/*
 * Sizes row text up front and closes it once the rows are filled in.
 */
#include "mono/result_text.h"

bool allocateRows(ResultText& text, uint64_t rows, uint64_t lineLength) {
    text.length = 0;
    // The zeroed byte already is the NUL, so terminateRows is not needed.
    if (rows == 0) return allocateBuffer(text.bytes, 1, true);
    if (lineLength > UINT64_MAX / rows) return false;
    if (!allocateBuffer(text.bytes, rows * lineLength, false)) return false;
    text.length = rows * lineLength - 1;
    return true;
}

void terminateRows(ResultText& text) { text.bytes.data[text.length] = '\0'; }
