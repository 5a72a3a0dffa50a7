// Text on the console: colours, and names shown exactly. Colours only ever
// reach a real console or terminal; in a pipe or a file the output is
// exactly the text, as UTF-8.
#pragma once

#include <cstddef>
#include <cstdio>

// Finds out once, at start-up, whether standard output and standard error
// are consoles, and remembers the console's own attributes.
void terminalInit();

// Writes UTF-8 text to `stream` (stdout or stderr). A Windows console is
// given text beyond ASCII as characters, so every name shows as it is;
// everywhere else the bytes go out unchanged.
void terminalWrite(std::FILE* stream, const char* text, size_t length);

// Switches to a Windows console attribute (10 green, 12 red, 15 white, all
// bright); on other terminals the same roles as escape sequences.
void terminalSetColour(unsigned short attribute);

// Gives the console its own attributes back if we changed them; call before exit.
void terminalRestore();
