#include "prepare/threshold.h"

#include "prepare/brightness.h"

// Without luma, v = 1000 (R + G + B), and v > L exactly when
// R + G + B > floor(L / 1000): the loops compare the plain sum, which keeps
// them in small integers.

namespace {

int32_t floorDiv(int32_t a, int32_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

int32_t sumLimit(int32_t limit) { return floorDiv(limit, 1000); }

// The weighted sum the loops compare: R + G + B, or the luma brightness.
template <bool luma>
inline int32_t weighed(const uint8_t* p) {
    return luma ? brightnessOf(p, true) : int32_t{p[0]} + p[1] + p[2];
}

template <bool luma>
void single(const uint8_t* in, uint64_t count, int32_t limit, uint8_t light, uint8_t* out) {
    for (uint64_t i = 0; i < count; ++i, in += 4) out[i] = static_cast<uint8_t>((weighed<luma>(in) > limit) == light);
}

template <bool luma>
void pattern(const uint8_t* in, uint64_t count, const int32_t (&limits)[8], uint8_t light, uint8_t* out) {
    uint64_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (int k = 0; k < 8; ++k)
            out[i + k] = static_cast<uint8_t>((weighed<luma>(in + 4 * (i + k)) > limits[k]) == light);
    for (int k = 0; i < count; ++i, ++k)
        out[i] = static_cast<uint8_t>((weighed<luma>(in + 4 * i) > limits[k]) == light);
}

}  // namespace

void thresholdRun(const uint8_t* rgba, uint64_t count, bool luma, int32_t limit, bool invert, uint8_t* out) {
    const uint8_t light = invert ? 0 : 1;
    if (luma) {
        single<true>(rgba, count, limit, light, out);
    } else {
        single<false>(rgba, count, sumLimit(limit), light, out);
    }
}

void patternRun(const uint8_t* rgba, uint64_t count, bool luma, const int32_t limits[8], bool invert, uint8_t* out) {
    const uint8_t light = invert ? 0 : 1;
    int32_t own[8];
    for (int k = 0; k < 8; ++k) own[k] = luma ? limits[k] : sumLimit(limits[k]);
    if (luma) {
        pattern<true>(rgba, count, own, light, out);
    } else {
        pattern<false>(rgba, count, own, light, out);
    }
}
