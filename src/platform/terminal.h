// Text colours on the console. Colours only ever reach a real console or
// terminal; in a pipe or a file the output is exactly the text.
#pragma once

// Finds out once, at start-up, whether standard output is a console that
// takes colours, and remembers its own attributes.
void terminalInit();

// Switches to a Windows console attribute (10 green, 12 red, 15 white, all
// bright); on other terminals the same roles as escape sequences.
void terminalSetColour(unsigned short attribute);

// Gives the console its own attributes back if we changed them; call before exit.
void terminalRestore();
