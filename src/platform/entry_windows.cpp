#include <cwchar>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/entry.h"
#include "platform/replace_file.h"
#include "platform/wide_windows.h"

namespace {

// Ctrl+C, Ctrl+Break, a closed console, a logoff or shutdown: the file being
// written is removed, then the system's own handling ends the run as usual.
BOOL WINAPI endInterrupted(DWORD) {
    removeTemporaryFile();
    return FALSE;
}

}  // namespace

// Built with -municode: the C library passes the command line as UTF-16.
int wmain(int argc, wchar_t** argv) {
    SetConsoleCtrlHandler(endInterrupted, TRUE);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(utf8FromWide(argv[i], std::wcslen(argv[i])));
    }
    std::vector<const char*> pointers;
    for (const std::string& a : arguments) pointers.push_back(a.c_str());
    pointers.push_back(nullptr);
    return programMain(argc, pointers.data());
}
