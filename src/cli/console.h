// The console reporter: progress text, the result block's colours, and the
// ways of printing a failure. Every failure has a reason line on standard
// error, "pixelsieve: SUBJECT: REASON"; outside quiet runs it follows the
// red message on standard output, in a quiet run it stands alone.
#pragma once

#include <cstddef>
#include <string>

// Windows console attribute values; the same roles are shown with escape
// sequences on other terminals.
enum ConsoleColour : unsigned short {
    kColourResult = 10,  // bright green
    kColourError = 12,   // bright red
    kColourNormal = 15,  // bright white
};

// Finds out once, at start-up, whether the process's standard output is a
// console (the program's entry does this; runs made in-process do not).
void consoleInit();

// A run begins as every run does: not quiet, the console on standard output.
void consoleStart();

// From now on: no progress, no colours, errors on standard error.
void setQuiet(bool quiet);
bool isQuiet();

// From now on (true) the console's text, the banner, progress, the result
// block and failures, goes to standard error without colours, so that
// standard output carries a file's bytes and nothing else; false: back on
// standard output. Every run sets it.
void setConsoleOnStandardError(bool onError);

// printf for progress text; prints nothing in a quiet run.
void say(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// printf that always prints (the usage text).
void print(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Writes `length` bytes of text as they are (the result). Every name the
// console shows goes through here or the printing functions, so a Windows
// console shows it exactly.
void consoleWrite(const char* text, size_t length);

// Sends what has been printed so far on its way, so that a file written
// in place (a device, standard output itself) comes after it.
void consoleFlush();

void setConsoleColour(ConsoleColour colour);

// Returns the terminal to its own colours if we changed them and flushes
// standard output. Returns false when writing standard output failed.
bool consoleFinish();

// The reason line alone: "pixelsieve: SUBJECT: REASON" and a line feed on
// standard error.
void printReason(const std::string& subject, const std::string& reason);

// A failure: the red message (`format` with `text` for its one %s, then
// bright white again) and the reason line; in a quiet run the reason line
// alone.
void reportFailure(const char* format, const char* text, const std::string& subject, const std::string& reason);
