// The console reporter: text colours for errors and results, and the two
// ways of printing a red error. Colours only ever reach a real console or
// terminal; in a pipe or a file the output is exactly the text.
#pragma once

// Windows console attribute values; the same roles are shown with escape
// sequences on other terminals.
enum ConsoleColour : unsigned short {
    kColourResult = 10,  // bright green
    kColourError = 12,   // bright red
    kColourNormal = 15,  // bright white
};

// Finds out once, at start-up, whether standard output is a console.
void consoleInit();

void setConsoleColour(ConsoleColour colour);

// Returns the terminal to its own colours if we changed them; call before exit.
void consoleRestore();

// Prints `message` in red, then switches to bright white.
void printError(const char* message);

// Prints `format` in red with `text` for its one %s, then switches to bright white.
void printErrorWithArg(const char* format, const char* text);
