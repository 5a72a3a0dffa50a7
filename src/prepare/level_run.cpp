/*
 * Turns pixels into grey levels one at a time, carrying nothing from one to the next. levelRun
 * picks the loop by level count and levelsOf by luma, so the loop itself tests neither.
 */
#include "prepare/level_run.h"

#include "prepare/brightness.h"

namespace {

// The level count is a constant here, so the division by G is a multiply.
template <uint32_t N, bool luma>
void levels(const uint8_t* in, uint64_t count, const int32_t offsets[8], uint8_t flip, uint8_t* out) {
    constexpr uint32_t gap = uint32_t(kFullScale) / (N - 1);
    uint32_t own[8];
    for (int k = 0; k < 8; ++k) own[k] = uint32_t(offsets[k]);
    for (uint64_t i = 0; i < count; ++i, in += 4) {
        // The sum is unsigned: v + o must not be negative, or it wraps and ends up at the top
        // level.
        const uint32_t level = (uint32_t(brightnessOf(in, luma)) + own[i & 7]) / gap;
        out[i] = uint8_t((level < N - 1 ? level : N - 1) ^ flip);
    }
}

template <uint32_t N>
void levelsOf(const uint8_t* in, uint64_t count, bool luma, const int32_t offsets[8], uint8_t flip, uint8_t* out) {
    if (luma) {
        levels<N, true>(in, count, offsets, flip, out);
    } else {
        levels<N, false>(in, count, offsets, flip, out);
    }
}

}  // namespace

void levelRun(const uint8_t* rgba, uint64_t count, bool luma, const int32_t offsets[8], uint32_t levels, bool invert,
              uint8_t* out) {
    // With all its bits set, XOR gives levels - 1 - L: for 4 levels flip is 3, and level 1 becomes
    // 2.
    const uint8_t flip = invert ? uint8_t(levels - 1) : 0;
    if (levels == 4) {
        levelsOf<4>(rgba, count, luma, offsets, flip, out);
    } else {
        levelsOf<16>(rgba, count, luma, offsets, flip, out);
    }
}
