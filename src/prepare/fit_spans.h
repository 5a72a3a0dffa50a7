// Which source pixels a scaled pixel covers, and by how much, along one side.
// In units of 1/scaled of a source pixel, source pixel i covers
// [i·scaled, (i+1)·scaled) and scaled pixel k covers [k·source, (k+1)·source);
// a weight is the length of the overlap, so a scaled pixel's weights add up
// to `source`.
#pragma once

#include <cstdint>

struct FitSpan {
    uint64_t first = 0;        // the first source pixel it overlaps
    uint64_t count = 0;        // how many it overlaps (at least 1)
    uint64_t firstWeight = 0;  // overlap with the first: `source` itself when count is 1
    uint64_t lastWeight = 0;   // overlap with the last when count > 1; those between overlap by `scaled`
};

// The spans of scaled pixels start … start + count - 1 of a side of
// `source` pixels scaled to `scaled` (both > 0, start + count <= scaled).
void fillFitSpans(uint64_t source, uint64_t scaled, uint64_t start, uint64_t count, FitSpan* spans);

// a·b / d and a·b % d, exact for any 64-bit a, b and d > 0 whose quotient
// fits 64 bits: a scaled side may be far beyond 32 bits when covering.
void divideProduct(uint64_t a, uint64_t b, uint64_t d, uint64_t& quotient, uint64_t& remainder);
