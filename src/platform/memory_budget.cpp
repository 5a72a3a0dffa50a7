/*
 * Adds up a run's memory need from its dimensions and compares it with a budget, UINT64_MAX
 * marking sizes refused outright.
 */
#include "platform/memory_budget.h"

#include <cstddef>

uint64_t runMemoryNeed(uint32_t width, uint32_t height, uint64_t stride) {
    uint64_t count = uint64_t{width} * height;  // < 2^62: both are at most 2^31
    if (count > UINT32_MAX || stride > UINT32_MAX * uint64_t{8}) return UINT64_MAX;
    uint64_t text = (uint64_t{width} + 3) * height;  // < 2^63
    // 100 by 10 with stride 400 gives 5000 + 1030 + 400 = 6430.
    return count * 5 + text + stride;                 // < 2^64
}

bool fitsMemory(uint32_t width, uint32_t height, uint64_t stride, uint64_t available) {
    uint64_t need = runMemoryNeed(width, height, stride);
    if (need == UINT64_MAX || need > SIZE_MAX) return false;
    // Zero means no limit is known, so the run passes.
    return available == 0 || need <= available;
}
