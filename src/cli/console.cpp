#include "cli/console.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

bool colourful = false;

#ifdef _WIN32
HANDLE consoleHandle = nullptr;
#else
bool coloursChanged = false;
#endif

}  // namespace

void consoleInit() {
#ifdef _WIN32
    consoleHandle = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a real console, not for NUL, a pipe or a file.
    colourful = consoleHandle != nullptr && consoleHandle != INVALID_HANDLE_VALUE &&
                GetConsoleMode(consoleHandle, &mode) != 0;
#else
    colourful = isatty(STDOUT_FILENO) == 1;
#endif
}

void setConsoleColour(ConsoleColour colour) {
    if (!colourful) return;
#ifdef _WIN32
    // The attribute applies to what is written next, so earlier text must be out first.
    std::fflush(stdout);
    SetConsoleTextAttribute(consoleHandle, colour);
#else
    const char* sequence = colour == kColourError ? "\x1b[91m" : colour == kColourResult ? "\x1b[92m" : "\x1b[97m";
    std::fputs(sequence, stdout);
    coloursChanged = true;
#endif
}

void consoleRestore() {
#ifndef _WIN32
    if (coloursChanged) std::fputs("\x1b[0m", stdout);
    coloursChanged = false;
#endif
    std::fflush(stdout);
}

void printError(const char* message) {
    setConsoleColour(kColourError);
    std::fputs(message, stdout);
    setConsoleColour(kColourNormal);
}

void printErrorWithArg(const char* format, const char* text) {
    setConsoleColour(kColourError);
    std::printf(format, text);
    setConsoleColour(kColourNormal);
}
