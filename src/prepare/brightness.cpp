/*
 * Writes the brightness of a run of pixels as int32 values, picking the weights once per run and
 * taking adjacent pixels four at a time.
 */
#include "prepare/brightness.h"

#include "platform/lanes.h"

namespace {

template <bool luma>
void run(const uint8_t* p, int64_t step, uint32_t count, int32_t* out) {
    uint32_t i = 0;
    if (step == 1) {
        for (; i + 4 <= count; i += 4) storeLanes(brightnessOfFour<luma>(p + 4 * i), out + i);
    } else if (step == -1) {  // four pixels ending at the current one, in reverse
        // At i = 4 this loads pixels -7 ... -4 and stores them as -4 ... -7.
        for (; i + 4 <= count; i += 4) storeLanes(reversed(brightnessOfFour<luma>(p - 4 * (i + 3))), out + i);
    }
    // Takes the last count % 4 pixels, or all of them when step is neither 1 nor -1.
    for (; i < count; ++i) out[i] = brightnessOf(p + 4 * step * int64_t{i}, luma);
}

}  // namespace

void brightnessRun(const uint8_t* first, int64_t step, uint32_t count, bool luma, int32_t* out) {
    if (luma) {
        run<true>(first, step, count, out);
    } else {
        run<false>(first, step, count, out);
    }
}
