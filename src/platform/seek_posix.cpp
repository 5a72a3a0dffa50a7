/*
 * Offsets above INT64_MAX are refused first, since the signed cast cannot hold them.
 */
#include "platform/seek.h"

#include <sys/types.h>

bool seekFile(std::FILE* file, uint64_t offset) {
    if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}
