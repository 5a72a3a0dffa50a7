#include "platform/files.h"

#include <sys/stat.h>

std::FILE* openFile(const char* path, const char* mode) { return std::fopen(path, mode); }

uint64_t fileSize(std::FILE* file) {
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return UINT64_MAX;
    return static_cast<uint64_t>(st.st_size);
}
