#include "output/output_file.h"

#include <cstdio>

#include "cli/console.h"
#include "platform/files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

std::string defaultOutputPath(const std::string& inputPath, const char* extension) {
    size_t cut = inputPath.find_last_of("\\/");
    std::string dir = cut == std::string::npos ? std::string() : inputPath.substr(0, cut + 1);
    return dir + kDefaultOutputStem + extension;
}

#ifdef _WIN32
namespace {

bool fileIdentity(const char* path, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    return ok;
}

}  // namespace

bool isSameFile(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    if (!fileIdentity(a, ia) || !fileIdentity(b, ib)) return false;
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
           ia.nFileIndexLow == ib.nFileIndexLow;
}
#else
bool isSameFile(const char* a, const char* b) {
    struct stat sa, sb;
    if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
#endif

bool writeOutputFile(const std::string& path, const std::string& inputPath, const ResultText& text,
                     const OutputMode& mode) {
    say("\nWriting generated mono-Bitmap to %s", path.c_str());
    if (isSameFile(path.c_str(), inputPath.c_str())) {
        printErrorWithArg(" => Refusing to overwrite the input file \"%s\"!", path.c_str());
        return false;
    }
    // Text mode: on Windows every line feed becomes a carriage return and line feed.
    std::FILE* f = openFile(path.c_str(), mode.binary ? "wb" : "w");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(text.c_str(), 1, static_cast<size_t>(text.length), f) == text.length;
        if (mode.finalLineFeed) ok = std::fputc('\n', f) != EOF && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok) {
        printErrorWithArg(" => Cannot write \"%s\"!", path.c_str());
        return false;
    }
    say(" => Done.");
    return true;
}
