#include "cli/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/run_streams.h"
#include "platform/terminal.h"

namespace {

bool quietRun = false;
bool onStandardError = false;

// Looked up at every use: the streams are the run's, not ours to keep.
std::FILE* consoleStream() { return onStandardError ? runStreams().err : runStreams().out; }

}  // namespace

void consoleInit() { terminalInit(); }

void consoleStart() {
    quietRun = false;
    onStandardError = false;
}

void setQuiet(bool quiet) { quietRun = quiet; }
void setConsoleOnStandardError(bool onError) { onStandardError = onError; }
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
        terminalWrite(consoleStream(), small, static_cast<size_t>(n));
    } else {
        std::string text(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, again);
        terminalWrite(consoleStream(), text.data(), static_cast<size_t>(n));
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

void consoleWrite(const char* text, size_t length) { terminalWrite(consoleStream(), text, length); }

void consoleFlush() { std::fflush(runStreams().out); }

void setConsoleColour(ConsoleColour colour) {
    // Colours go out on standard output, which then holds only the file;
    // and only ever to the process's own, which may be a terminal.
    if (!quietRun && !onStandardError && runStreams().out == stdout) terminalSetColour(colour);
}

bool consoleFinish() {
    terminalRestore();
    std::FILE* out = runStreams().out;
    return std::fflush(out) == 0 && !std::ferror(out);
}

void printReason(const std::string& subject, const std::string& reason) {
    const std::string line = "pixelsieve: " + subject + ": " + reason + "\n";
    std::fflush(runStreams().out);  // after what standard output already shows, where both go to one place
    terminalWrite(runStreams().err, line.data(), line.size());
}

void reportFailure(const char* format, const char* text, const std::string& subject, const std::string& reason) {
    if (!quietRun) {
        const std::string message = filledIn(format, text);
        setConsoleColour(kColourError);
        terminalWrite(consoleStream(), message.data(), message.size());
        setConsoleColour(kColourNormal);
    }
    printReason(subject, reason);
}
