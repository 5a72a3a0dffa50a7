#include "platform/replace_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/run_streams.h"
#include "platform/wide_windows.h"

namespace {

bool writeAll(HANDLE h, const uint8_t* data, uint64_t size) {
    while (size > 0) {
        const DWORD chunk = size > (uint64_t{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(h, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

// The content as the file holds it: in a text file every line feed is
// preceded by a carriage return, converted here a block at a time.
bool writeContent(HANDLE h, const FileContent& content) {
    static const uint8_t crlf[2] = {'\r', '\n'};
    if (!content.text) {
        if (!writeAll(h, content.data, content.size)) return false;
        return !content.lineFeedAfter || writeAll(h, crlf + 1, 1);
    }
    constexpr size_t kBlock = size_t{1} << 20;
    std::vector<uint8_t> block(kBlock * 2);
    size_t used = 0;
    const uint8_t* p = content.data;
    const uint8_t* const end = content.data + content.size;
    while (p < end) {
        // Up to a block of input at a time; it grows by at most one byte per line feed.
        const size_t take = static_cast<size_t>(end - p) < kBlock ? static_cast<size_t>(end - p) : kBlock;
        const uint8_t* const stop = p + take;
        while (p < stop) {
            const void* found = std::memchr(p, '\n', static_cast<size_t>(stop - p));
            const uint8_t* lineEnd = found ? static_cast<const uint8_t*>(found) : stop;
            std::memcpy(block.data() + used, p, static_cast<size_t>(lineEnd - p));
            used += static_cast<size_t>(lineEnd - p);
            p = lineEnd;
            if (found) {
                block[used++] = '\r';
                block[used++] = '\n';
                ++p;
            }
        }
        if (!writeAll(h, block.data(), used)) return false;
        used = 0;
    }
    return !content.lineFeedAfter || writeAll(h, crlf, 2);
}

bool sameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

bool isStandardOutput(const BY_HANDLE_FILE_INFORMATION& target) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    BY_HANDLE_FILE_INFORMATION info;
    return out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(out, &info) && sameIdentity(info, target);
}

// Through the C library's standard output (text mode already does CR LF),
// after what has been printed there.

bool writeInPlace(const std::wstring& path, const FileContent& content) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = writeContent(h, content);
    return CloseHandle(h) != 0 && ok;
}

std::wstring folderOf(const std::wstring& path) {
    const size_t cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos) {
        // "C:name" lies in drive C's current folder.
        return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring(L".");
    }
    return path.substr(0, cut + 1);
}

// The temporary file being written, for removeTemporaryFile, which a console
// control handler calls from a thread of its own: the name is set, used and
// cleared under the lock, so it never names a file that is half made or
// already renamed.
SRWLOCK gTemporaryLock = SRWLOCK_INIT;
wchar_t gTemporary[32768];
bool gTemporaryActive = false;

// A new file of a name nobody has, in `folder`, named in gTemporary. Others
// may delete it while it is open, so removeTemporaryFile can remove it while
// it is being written.
HANDLE createTemporary(const std::wstring& folder) {
    std::wstring base = folder;
    if (!base.empty() && base.back() != L'\\' && base.back() != L'/' && base.back() != L':') base += L'\\';
    base += L".pixelsieve-";
    const unsigned long long seed = (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^ GetTickCount64();
    AcquireSRWLockExclusive(&gTemporaryLock);
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = base + std::to_wstring(seed + attempt * 7919u) + L".tmp";
        if (name.size() >= sizeof gTemporary / sizeof gTemporary[0]) break;
        h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            std::memcpy(gTemporary, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
            gTemporaryActive = true;
            break;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    ReleaseSRWLockExclusive(&gTemporaryLock);
    return h;
}

// The name of the file itself, with links followed: what is renamed over.
bool finalName(HANDLE h, std::wstring& name) {
    DWORD n = GetFinalPathNameByHandleW(h, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return false;
    name.assign(n, L'\0');
    DWORD got = GetFinalPathNameByHandleW(h, &name[0], n, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (got == 0 || got >= n) return false;
    name.resize(got);
    return true;
}

// Renames the temporary file over the target, or removes it when `ok` is
// false or the rename fails.
bool finishTemporary(const std::wstring& target, bool exists, bool ok) {
    AcquireSRWLockExclusive(&gTemporaryLock);
    if (ok) {
        // ReplaceFileW keeps the old file's attributes and access rights; where
        // it cannot work (some file systems), a plain replacing rename.
        ok = (exists && ReplaceFileW(target.c_str(), gTemporary, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                     nullptr) != 0) ||
             MoveFileExW(gTemporary, target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    }
    if (!ok) DeleteFileW(gTemporary);
    gTemporaryActive = false;
    ReleaseSRWLockExclusive(&gTemporaryLock);
    return ok;
}

bool replaceRegularFile(const std::wstring& target, bool exists, const FileContent& content) {
    HANDLE h = createTemporary(folderOf(target));
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = writeContent(h, content);
    ok = CloseHandle(h) != 0 && ok;
    return finishTemporary(target, exists, ok);
}

}  // namespace

bool writeStandardOutput(const FileContent& content) {
    std::FILE* out = runStreams().out;
    const int fd = _fileno(out);
    const int oldMode = content.text ? -1 : _setmode(fd, _O_BINARY);
    if (content.size > 0) std::fwrite(content.data, 1, static_cast<size_t>(content.size), out);
    if (content.lineFeedAfter) std::fputc('\n', out);
    bool ok = std::fflush(out) == 0 && !std::ferror(out);
    if (oldMode != -1) _setmode(fd, oldMode);
    return ok;
}

namespace {

// The system's reason as the C library's error number, which callers report.
int errnoFor(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED: return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EBUSY;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_WRITE_PROTECT: return EROFS;
        default: return 0;
    }
}

bool writeFile(const char* path, const FileContent& content) {
    std::wstring wide;
    if (!wideFromUtf8(path, wide) || wide.empty()) {
        errno = ENOENT;
        return false;
    }
    HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return false;
        return replaceRegularFile(wide, false, content);
    }
    const DWORD type = GetFileType(h);
    BY_HANDLE_FILE_INFORMATION info;
    std::wstring target;
    const bool isFile = type == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const bool named = isFile && finalName(h, target);
    CloseHandle(h);
    if (type != FILE_TYPE_DISK) return writeInPlace(wide, content);
    if (!isFile) {
        errno = EISDIR;
        return false;
    }
    if (isStandardOutput(info)) return writeStandardOutput(content);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return false;
    }
    if (!named) return false;
    return replaceRegularFile(target, true, content);
}

}  // namespace

bool writeWholeFile(const char* path, const FileContent& content) {
    errno = 0;
    SetLastError(ERROR_SUCCESS);
    if (writeFile(path, content)) return true;
    if (errno == 0) errno = errnoFor(GetLastError());
    return false;
}

void removeTemporaryFile() {
    AcquireSRWLockExclusive(&gTemporaryLock);
    // Still open for writing: removed once the run ends and the handle closes.
    if (gTemporaryActive) DeleteFileW(gTemporary);
    gTemporaryActive = false;
    ReleaseSRWLockExclusive(&gTemporaryLock);
}
