// Absolute seeks with 64-bit offsets, so files above 2 GiB work everywhere.
#pragma once

#include <cstdint>
#include <cstdio>

// Returns false when the offset cannot be reached.
bool seekFile(std::FILE* file, uint64_t offset);
