// Ordered dithering with the classic 8 x 8 Bayer matrix M: the turned pixel
// (x, y) is light when 128 v > 128 t + (2 M[y mod 8][x mod 8] - 63) F.
// It depends on each pixel and its turned position only, so a picture row
// is decided against eight limits that repeat along it.
#pragma once

#include <cstdint>

#include "prepare/turning.h"

struct BayerLimits {
    int32_t byEntry[8][8];  // light when v exceeds byEntry[row][column] of the matrix
};

BayerLimits bayerLimits(int32_t threshold);

// For `levels` grey levels, with G = F / (levels - 1): the level of v is
// floor((128 v (levels - 1) + (2 M + 1) F) / (128 F)), which is
// floor((v + o) / G) for o = floor((2 M + 1) G / 128). byEntry holds o.
BayerLimits bayerLevelOffsets(uint32_t levels);

// For a colour channel quantised in steps of `step` (2^(8 - k) for k bits):
// q = floor((c + o) / step) with o = floor((2 M + 1) step / 128) in byEntry.
BayerLimits bayerChannelOffsets(uint32_t step);

// The limits for picture columns x = 0 ... 7 (mod 8) of picture row y of a
// width x height picture, placing the matrix by the turned position.
void bayerRowLimits(const BayerLimits& limits, const Turning& turning, uint32_t width, uint32_t height, uint32_t y,
                    int32_t (&row)[8]);
