// Turning the printed picture: the mirror first, then the clockwise rotation.
// Every combination comes down to one of eight ways of reading the picture,
// told by three flags.
#pragma once

#include <cstdint>

#include "prepare/prepare_options.h"

// Which picture pixel the turned pixel (x', y') shows, for a picture of
// W x H pixels:
//   not transposed: x = reverseAlong ? W - 1 - x' : x',  y = reverseAcross ? H - 1 - y' : y'
//   transposed:     x = reverseAcross ? W - 1 - y' : y', y = reverseAlong ? H - 1 - x' : x'
// so a turned row is a picture row (or, transposed, a picture column),
// walked backwards when reverseAlong.
struct Turning {
    uint32_t width = 0;   // of the turned picture
    uint32_t height = 0;
    bool transpose = false;
    bool reverseAlong = false;
    bool reverseAcross = false;
};

Turning turningFor(uint32_t width, uint32_t height, Flip flip, uint32_t rotate);

inline bool turnsNothing(const Turning& t) { return !t.transpose && !t.reverseAlong && !t.reverseAcross; }
