// The system's entry point hands the program its arguments as UTF-8 (on
// Windows taken from the wide-character command line, so no character is
// ever replaced), with the process set up for it: a closed pipe on standard
// output is an error to report, not a signal that ends the run.
#pragma once

// The program itself; returns the exit status.
int programMain(int argc, const char* const* argv);
