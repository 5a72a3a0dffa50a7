/*
 * Keeps one process-wide cap, which memoryBudgetBytes reads afresh on each call.
 */
#include "platform/memory_budget.h"

namespace {

uint64_t gCap = 0;

}  // namespace

void capMemoryBudget(uint64_t bytes) { gCap = bytes; }

uint64_t memoryBudgetCap() { return gCap; }
