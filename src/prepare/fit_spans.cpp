#include "prepare/fit_spans.h"

void divideProduct(uint64_t a, uint64_t b, uint64_t d, uint64_t& quotient, uint64_t& remainder) {
    // The 128-bit product from 32-bit halves.
    const uint64_t mask = 0xFFFFFFFF;
    const uint64_t ll = (a & mask) * (b & mask), lh = (a & mask) * (b >> 32);
    const uint64_t hl = (a >> 32) * (b & mask), hh = (a >> 32) * (b >> 32);
    const uint64_t middle = (ll >> 32) + (lh & mask) + (hl & mask);
    const uint64_t low = (ll & mask) | middle << 32;
    const uint64_t high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
    if (high == 0) {
        quotient = low / d;
        remainder = low % d;
        return;
    }
    // Long division, a bit at a time: rare (a side scaled beyond 32 bits)
    // and done once per side.
    quotient = remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const uint64_t carry = remainder >> 63;
        remainder = remainder << 1 | ((bit >= 64 ? high >> (bit - 64) : low >> bit) & 1);
        quotient <<= 1;
        if (carry != 0 || remainder >= d) {
            remainder -= d;
            quotient |= 1;
        }
    }
}

void fillFitSpans(uint64_t source, uint64_t scaled, uint64_t start, uint64_t count, FitSpan* spans) {
    // Where the first scaled pixel starts, as a source pixel and an offset
    // into it; then step by `source` units, which no product can overflow.
    uint64_t index = 0, offset = 0;
    divideProduct(start, source, scaled, index, offset);
    for (uint64_t k = 0; k < count; ++k) {
        const uint64_t end = offset + source;  // below scaled + 2^32
        const uint64_t endIndex = index + end / scaled, endOffset = end % scaled;
        const uint64_t last = endOffset == 0 ? endIndex - 1 : endIndex;
        FitSpan& span = spans[k];
        span.first = index;
        span.count = last - index + 1;
        if (span.count == 1) {
            span.firstWeight = source;
            span.lastWeight = 0;
        } else {
            span.firstWeight = scaled - offset;
            span.lastWeight = endOffset == 0 ? scaled : endOffset;
        }
        index = endIndex;
        offset = endOffset;
    }
}
