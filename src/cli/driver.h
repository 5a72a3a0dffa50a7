// One whole run of the program: banner, options, load, convert, show, write.
#pragma once

// Runs the conversion for the command line and returns the exit status
// (0, or 1 when the input is refused or the output cannot be written).
int runPixelSieve(int argc, const char* const* argv);
