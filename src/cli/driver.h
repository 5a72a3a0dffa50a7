// One whole run of the program: banner, options, load, convert, show, write.
#pragma once

#include "platform/run_streams.h"

// Runs the conversion for the command line, with `streams` as its standard
// input, output and error, and returns the exit status (0; 1 when the input
// is refused, the output cannot be written or standard output fails; 2 for
// --strict). A run starts from nothing a run before it left: the console,
// the signals and the streams are as they were once it returns. Files are
// named relative to the process's current folder.
int runPixelSieve(int argc, const char* const* argv, const RunStreams& streams = RunStreams());
