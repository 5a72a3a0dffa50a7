#include "prepare/brightness.h"

namespace {

template <bool luma>
void run(const uint8_t* p, int64_t step, uint32_t count, int32_t* out) {
    if (step == 1) {  // the common case, kept simple enough to vectorise
        for (uint32_t i = 0; i < count; ++i) out[i] = brightnessOf(p + 4 * i, luma);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) out[i] = brightnessOf(p + 4 * step * int64_t{i}, luma);
}

}  // namespace

void brightnessRun(const uint8_t* first, int64_t step, uint32_t count, bool luma, int32_t* out) {
    if (luma) {
        run<true>(first, step, count, out);
    } else {
        run<false>(first, step, count, out);
    }
}
