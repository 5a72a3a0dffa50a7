/*
 * Does its work through the wide-character API: paths are converted from UTF-8 first, and one that
 * fails to convert or is empty is handled as naming no file.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/run_streams.h"
#include "platform/wide_windows.h"

namespace {

// The volume and index that tell a file apart from every other, whatever
// name it was reached by.
bool fileIdentity(const char* path, BY_HANDLE_FILE_INFORMATION& info) {
    std::wstring wide;
    if (!wideFromUtf8(path, wide) || wide.empty()) return false;
    // Access 0 asks for metadata only, not for reading or writing; the backup flag is what lets
    // CreateFileW open a folder.
    HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    return ok;
}

}  // namespace

std::FILE* openFile(const char* path, const char* mode) {
    std::wstring widePath, wideMode;
    if (!wideFromUtf8(path, widePath) || !wideFromUtf8(mode, wideMode) || widePath.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    std::FILE* file = _wfopen(widePath.c_str(), wideMode.c_str());
    if (file == nullptr) {
        // _wfopen fails on a folder with the same errno as on a denied file, so the attributes
        // tell them apart; other failures keep its errno.
        const DWORD attributes = GetFileAttributesW(widePath.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
    }
    return file;
}

std::FILE* binaryStandardInput() {
    std::FILE* in = runStreams().in;
    // In text mode the C library would turn CR LF into LF and take byte 0x1A as the end, spoiling
    // picture data.
    _setmode(_fileno(in), _O_BINARY);
    return in;
}

uint64_t fileSize(std::FILE* file) {
    struct _stat64 st;
    if (_fstat64(_fileno(file), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG || st.st_size < 0) return UINT64_MAX;
    return static_cast<uint64_t>(st.st_size);
}

bool isExistingPath(const char* path) {
    std::wstring wide;
    if (!wideFromUtf8(path, wide) || wide.empty()) return false;
    return GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isSameFile(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    if (!fileIdentity(a, ia) || !fileIdentity(b, ib)) return false;
    // A file index is unique only within its volume, so the serial number is compared too.
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
           ia.nFileIndexLow == ib.nFileIndexLow;
}
