#include <cwchar>
#include <string>
#include <vector>

#include "platform/entry.h"
#include "platform/wide_windows.h"

// Built with -municode: the C library passes the command line as UTF-16.
int wmain(int argc, wchar_t** argv) {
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
