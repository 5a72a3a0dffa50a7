/*
 * Seeks with the 64-bit call, since long is 32 bits here.
 */
#include "platform/seek.h"

bool seekFile(std::FILE* file, uint64_t offset) {
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
}
