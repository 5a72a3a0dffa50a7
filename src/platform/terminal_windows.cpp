#include "platform/terminal.h"

#include <windows.h>

#include <cstdio>

namespace {

HANDLE consoleHandle = nullptr;
bool colourful = false;

}  // namespace

void terminalInit() {
    consoleHandle = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a real console, not for NUL, a pipe or a file.
    colourful = consoleHandle != nullptr && consoleHandle != INVALID_HANDLE_VALUE &&
                GetConsoleMode(consoleHandle, &mode) != 0;
}

void terminalSetColour(unsigned short attribute) {
    if (!colourful) return;
    // The attribute applies to what is written next, so earlier text must be out first.
    std::fflush(stdout);
    SetConsoleTextAttribute(consoleHandle, attribute);
}

void terminalRestore() {}
