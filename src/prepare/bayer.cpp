#include "prepare/bayer.h"

#include "prepare/brightness.h"

namespace {

const uint8_t kMatrix[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21},
};

// v > floor((128 t + (2 m - 63) F) / 128) is the same as the rule above.
int32_t limitFor(int32_t threshold, int m) {
    const int64_t scaled = 128 * int64_t{threshold} + (2 * int64_t{m} - 63) * kFullScale;
    const int64_t floored = scaled >= 0 ? scaled / 128 : -((-scaled + 127) / 128);
    return static_cast<int32_t>(floored);
}

// The residue mod 8 of a turned coordinate that counts `i` from one end of
// a line of `length` pixels, or from the other end when `reversed`.
// (Unsigned wrap-around keeps the residue right: 2^32 is a multiple of 8.)
uint32_t residue(uint32_t i, uint32_t length, bool reversed) { return (reversed ? length - 1 - i : i) & 7u; }

}  // namespace

BayerLimits bayerLimits(int32_t threshold) {
    BayerLimits limits;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) limits.byEntry[r][c] = limitFor(threshold, kMatrix[r][c]);
    return limits;
}

BayerLimits bayerLevelOffsets(uint32_t levels) {
    const int32_t gap = kFullScale / int32_t(levels - 1);
    BayerLimits offsets;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) offsets.byEntry[r][c] = (2 * kMatrix[r][c] + 1) * gap / 128;
    return offsets;
}

BayerLimits bayerChannelOffsets(uint32_t step) {
    BayerLimits offsets;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) offsets.byEntry[r][c] = (2 * kMatrix[r][c] + 1) * int32_t(step) / 128;
    return offsets;
}

void bayerRowLimits(const BayerLimits& limits, const Turning& t, uint32_t width, uint32_t height, uint32_t y,
                    int32_t (&row)[8]) {
    for (uint32_t k = 0; k < 8; ++k) {
        if (t.transpose) {  // picture row y is turned column x', picture column k is turned row y'
            row[k] = limits.byEntry[residue(k, width, t.reverseAcross)][residue(y, height, t.reverseAlong)];
        } else {
            row[k] = limits.byEntry[residue(y, height, t.reverseAcross)][residue(k, width, t.reverseAlong)];
        }
    }
}
