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
// g_L = floor(L F / (N - 1)). For N = 4 and 16, F / (N - 1) is a whole, even
// gap G, so g_L = L G and L >= c exactly when u >= c G - G / 2: the level is
// found bit by bit from the top, log2 N comparisons.
template <int32_t N>
struct LevelStep {
    static constexpr bool kValues = true;
    static constexpr int32_t kGap = kFullScale / (N - 1);
    static_assert(kFullScale % (N - 1) == 0 && kGap % 2 == 0 && (N & (N - 1)) == 0, "levels a power of two");
    Lanes operator()(Lanes u, Lanes& level) const {
        Lanes l = lanesOf(0), taken = lanesOf(0);
        for (int32_t b = N / 2; b >= 1; b /= 2) {
            const Lanes higher = u > taken + (b * kGap - kGap / 2 - 1);
            taken = taken + (higher & (b * kGap));
            l = l | (higher & b);
        }
        level = l;
        return taken;
    }
};

// Calls run(step) with the LevelStep for `levels` (4 or 16).
template <typename Run>
inline bool withLevelStep(uint32_t levels, Run run) {
    if (levels == 4) return run(LevelStep<4>());
    if (levels == 16) return run(LevelStep<16>());
    return false;
}
