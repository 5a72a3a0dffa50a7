// What the error-diffusing ditherers make of a pixel's u = v + e, four rows
// at a time: one bit against a threshold, or the nearest of N grey levels.
// Each returns the brightness the pixel is taken for (its error is u minus
// that) and sets `out` to what the plane gets.
#pragma once

#include <cstdint>

#include "platform/lanes.h"
#include "prepare/brightness.h"

// Light (-1) when u exceeds the threshold; taken for white or black.
struct OneBitStep {
    static constexpr bool kValues = false;  // `out` holds -1 / 0, not plane values
    Lanes threshold;
    Lanes operator()(Lanes u, Lanes& light) const {
        light = u > threshold;
        return light & kFullScale;
    }
};

// Level L = floor((max(u, 0) (N - 1) + F / 2) / F), at most N - 1, taken for
// g_L = floor(L F / (N - 1)). For N = 4 and 16, F / (N - 1) is a whole gap
// G, a multiple of 8, so L = floor((max(u, 0) + G / 2) / G) and g_L = L G.
// The division is a product with the float nearest 1 / G, truncated: exact
// for every u the ditherers make (-F ... 2F, their errors staying within
// F), as the tests check value by value; a u below 0 gives at most 0, held
// to 0 with the top.
template <int32_t N>
struct LevelStep {
    static constexpr bool kValues = true;
    static constexpr int32_t kGap = kFullScale / (N - 1);
    static constexpr float kInverse = 1.0f / kGap;
    static_assert(kFullScale % (N - 1) == 0 && kGap % 8 == 0 && kGap / 8 < 32768, "levels with a whole gap");
    Lanes operator()(Lanes u, Lanes& level) const {
        const Lanes l = clampSmall(truncatedProduct(u + kGap / 2, kInverse), 0, N - 1);
        level = l;
        return timesSmall(l, kGap / 8) << 3;
    }
};

// Calls run(step) with the LevelStep for `levels` (4 or 16).
template <typename Run>
inline bool withLevelStep(uint32_t levels, Run run) {
    if (levels == 4) return run(LevelStep<4>());
    if (levels == 16) return run(LevelStep<16>());
    return false;
}
