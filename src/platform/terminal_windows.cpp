#include "platform/terminal.h"

#include <windows.h>

#include <string>

#include "platform/utf16.h"

namespace {

HANDLE consoleHandle = nullptr;
HANDLE errorConsoleHandle = nullptr;  // standard error, when that is a console
bool colourful = false;
bool changed = false;
WORD ownAttributes = 7;

// The handle when it is a real console (not NUL, a pipe or a file), else null.
HANDLE consoleOf(DWORD which) {
    HANDLE h = GetStdHandle(which);
    DWORD mode = 0;
    if (h == nullptr || h == INVALID_HANDLE_VALUE || GetConsoleMode(h, &mode) == 0) return nullptr;
    return h;
}

bool isAscii(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

// Shows UTF-8 text on a console as UTF-16 characters; false when it is not
// UTF-8 (then the bytes go out as they are).
bool writeConsoleText(HANDLE console, const char* text, size_t length) {
    std::u16string units;
    if (!utf16FromUtf8(text, length, units)) return false;
    std::wstring wide(units.begin(), units.end());
    size_t done = 0;
    while (done < wide.size()) {
        const size_t rest = wide.size() - done;
        const DWORD chunk = rest > 16384 ? 16384 : static_cast<DWORD>(rest);
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0) return true;
        done += written;
    }
    return true;
}

}  // namespace

void terminalInit() {
    consoleHandle = consoleOf(STD_OUTPUT_HANDLE);
    errorConsoleHandle = consoleOf(STD_ERROR_HANDLE);
    colourful = consoleHandle != nullptr;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (colourful && GetConsoleScreenBufferInfo(consoleHandle, &info)) ownAttributes = info.wAttributes;
}

void terminalWrite(std::FILE* stream, const char* text, size_t length) {
    if (length == 0) return;
    HANDLE console = stream == stdout ? consoleHandle : stream == stderr ? errorConsoleHandle : nullptr;
    if (console != nullptr && !isAscii(text, length)) {
        // What the C library holds must reach the console first.
        std::fflush(stream);
        if (writeConsoleText(console, text, length)) return;
    }
    std::fwrite(text, 1, length, stream);
}

void terminalSetColour(unsigned short attribute) {
    if (!colourful) return;
    // The attribute applies to what is written next, so earlier text must be out first.
    std::fflush(stdout);
    SetConsoleTextAttribute(consoleHandle, attribute);
    changed = true;
}

void terminalRestore() {
    if (!changed) return;
    std::fflush(stdout);
    SetConsoleTextAttribute(consoleHandle, ownAttributes);
    changed = false;
}
