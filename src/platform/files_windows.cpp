#include "platform/files.h"

#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>

namespace {

// UTF-8 to UTF-16; an empty result for text that is not valid UTF-8, so no
// character is ever replaced by a look-alike.
std::wstring widen(const char* text) {
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, &wide[0], n);
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

}  // namespace

std::FILE* openFile(const char* path, const char* mode) {
    std::wstring widePath = widen(path);
    std::wstring wideMode = widen(mode);
    if (widePath.empty() || wideMode.empty()) return nullptr;
    return _wfopen(widePath.c_str(), wideMode.c_str());
}

uint64_t fileSize(std::FILE* file) {
    struct _stat64 st;
    if (_fstat64(_fileno(file), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG || st.st_size < 0) return UINT64_MAX;
    return static_cast<uint64_t>(st.st_size);
}
