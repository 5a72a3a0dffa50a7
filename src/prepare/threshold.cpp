/*
 * Compares pixels with eight repeating limits; both entry points end in the same loop.
 * thresholdRun puts its one limit in all eight slots, patternRun fills them from its own eight.
 * The loop takes sixteen pixels, then eight, then single ones, so the pattern stays in step
 * throughout.
 */
#include "prepare/threshold.h"

#include "platform/lanes.h"
#include "prepare/brightness.h"

// Without luma, v = 1000 (R + G + B), and v > L exactly when
// R + G + B > floor(L / 1000): those loops compare the plain sum.

namespace {

// Rounds down where C++ division truncates toward zero: -1 / 1000 gives -1, not 0, so a black
// pixel (sum 0) still exceeds a limit of -1.
int32_t floorDiv(int32_t a, int32_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

template <bool luma>
inline Lanes weighed(const uint8_t* rgba) {
    return luma ? weighedPixels<897, 1761, 342>(rgba) : weighedPixels<1, 1, 1>(rgba);
}

// Sixteen pixels at a time against limits that repeat every eight pixels.
template <bool luma>
void eights(const uint8_t* in, uint64_t count, const int32_t (&limits)[8], uint8_t light, uint8_t* out) {
    const Lanes first = loadLanes(limits), second = loadLanes(limits + 4);
    const int32_t flip = light ^ 1;
    // A comparison leaves -1 or 0 in a lane; & 1 makes that 1 or 0, and the XOR swaps them when
    // light is 0.
    auto decide = [&](const uint8_t* rgba, Lanes limit) { return ((weighed<luma>(rgba) > limit) & 1) ^ flip; };
    uint64_t i = 0;
    for (; i + 16 <= count; i += 16, in += 64)
        storeBits(decide(in, first), decide(in + 16, second), decide(in + 32, first), decide(in + 48, second), out + i);
    for (; i + 8 <= count; i += 8, in += 32)
        storeBits(((weighed<luma>(in) > first) & 1) ^ flip, ((weighed<luma>(in + 16) > second) & 1) ^ flip, out + i);
    // Here i is a multiple of 8 with fewer than eight pixels left, so k starts at the first limit
    // and stays below 8.
    for (int k = 0; i < count; ++i, ++k, in += 4) {
        const int32_t v = luma ? brightnessOf(in, true) : int32_t{in[0]} + in[1] + in[2];
        out[i] = static_cast<uint8_t>((v > limits[k]) == light);
    }
}

}  // namespace

void thresholdRun(const uint8_t* rgba, uint64_t count, bool luma, int32_t limit, bool invert, uint8_t* out) {
    const uint8_t light = invert ? 0 : 1;
    const int32_t l = luma ? limit : floorDiv(limit, 1000);
    const int32_t same[8] = {l, l, l, l, l, l, l, l};
    if (luma) {
        eights<true>(rgba, count, same, light, out);
    } else {
        eights<false>(rgba, count, same, light, out);
    }
}

void patternRun(const uint8_t* rgba, uint64_t count, bool luma, const int32_t limits[8], bool invert, uint8_t* out) {
    const uint8_t light = invert ? 0 : 1;
    int32_t own[8];
    for (int k = 0; k < 8; ++k) own[k] = luma ? limits[k] : floorDiv(limits[k], 1000);
    if (luma) {
        eights<true>(rgba, count, own, light, out);
    } else {
        eights<false>(rgba, count, own, light, out);
    }
}
