#include "platform/files.h"

#include <sys/stat.h>

std::FILE* openFile(const char* path, const char* mode) { return std::fopen(path, mode); }

uint64_t fileSize(std::FILE* file) {
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return UINT64_MAX;
    return static_cast<uint64_t>(st.st_size);
}

bool isSameFile(const char* a, const char* b) {
    struct stat sa, sb;
    if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
