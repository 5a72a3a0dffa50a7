#include "cli/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/terminal.h"

namespace {

bool quietRun = false;

}  // namespace

void consoleInit() { terminalInit(); }

void setQuiet(bool quiet) { quietRun = quiet; }
bool isQuiet() { return quietRun; }

namespace {

void printFormatted(const char* format, va_list args) {
    char small[512];
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(n) < sizeof small) {
        terminalWrite(stdout, small, static_cast<size_t>(n));
    } else {
        std::string text(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, again);
        terminalWrite(stdout, text.data(), static_cast<size_t>(n));
    }
    va_end(again);
}

// The format is always one of our own texts; the user's text only fills its %s.
std::string filledIn(const char* format, const char* text) {
    std::string message;
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            message += text;
            ++p;
        } else {
            message += *p;
        }
    }
    return message;
}

}  // namespace

void say(const char* format, ...) {
    if (quietRun) return;
    va_list args;
    va_start(args, format);
    printFormatted(format, args);
    va_end(args);
}

void print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    printFormatted(format, args);
    va_end(args);
}

void consoleWrite(const char* text, size_t length) { terminalWrite(stdout, text, length); }

void consoleFlush() { std::fflush(stdout); }

void setConsoleColour(ConsoleColour colour) {
    if (!quietRun) terminalSetColour(colour);
}

bool consoleFinish() {
    terminalRestore();
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

std::string quietMessage(const char* format, const char* text) {
    const std::string message = filledIn(format, text);
    std::string flat;
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] != '\n') {
            flat += message[i];
            continue;
        }
        while (!flat.empty() && flat.back() == ' ') flat.pop_back();
        while (i + 1 < message.size() && (message[i + 1] == ' ' || message[i + 1] == '\n')) ++i;
        flat += ' ';
    }
    size_t first = flat.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    flat = flat.substr(first, flat.find_last_not_of(' ') - first + 1);
    if (flat.compare(0, 2, "=>") == 0) {
        first = flat.find_first_not_of(' ', 2);
        flat = first == std::string::npos ? std::string() : flat.substr(first);
    }
    return flat;
}

void printError(const char* message) { printErrorWithArg(message, ""); }

void printErrorWithArg(const char* format, const char* text) {
    if (quietRun) {
        std::string line = quietMessage(format, text);
        line += '\n';
        terminalWrite(stderr, line.data(), line.size());
        return;
    }
    const std::string message = filledIn(format, text);
    setConsoleColour(kColourError);
    terminalWrite(stdout, message.data(), message.size());
    setConsoleColour(kColourNormal);
}
