/*
 * Answers questions about paths and open files through stat and fstat, which follow links. A path
 * that stat cannot examine counts as absent and matches no other.
 */
#include "platform/files.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/run_streams.h"

std::FILE* openFile(const char* path, const char* mode) {
    std::FILE* file = std::fopen(path, mode);
    struct stat st;
    // A folder opens for reading here, and only its reads would fail.
    if (file != nullptr && fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(file);
        // Set after fclose, which may itself change errno.
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

std::FILE* binaryStandardInput() { return runStreams().in; }

uint64_t fileSize(std::FILE* file) {
    struct stat st;
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return UINT64_MAX;
    return static_cast<uint64_t>(st.st_size);
}

bool isExistingPath(const char* path) {
    struct stat s;
    return stat(path, &s) == 0;
}

bool isSameFile(const char* a, const char* b) {
    struct stat sa, sb;
    if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
    // Inode numbers are unique only within one device, so both must agree.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
