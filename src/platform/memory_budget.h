// Whether a conversion of a picture of a given size fits in the memory this
// process may use, decided before anything is allocated.
#pragma once

#include <cstdint>

// Bytes a whole run holds for a picture: the 4-byte pixels, the 1-byte bit
// plane, the longest row text (binary with prefix) and one stored row.
uint64_t runMemoryNeed(uint32_t width, uint32_t height, uint64_t stride);

// The memory this process may use, in bytes; 0 when it cannot be told.
uint64_t memoryBudgetBytes();

// True when the run's buffers fit `available` bytes (0 means no limit is
// known, so only the size type limits apply).
bool fitsMemory(uint32_t width, uint32_t height, uint64_t stride, uint64_t available);
