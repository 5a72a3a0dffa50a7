// The system's entry point hands the program its arguments as UTF-8 (on
// Windows taken from the wide-character command line, so no character is
// ever replaced), with the process set up for it: a closed pipe on standard
// output and a file size limit are errors to report, not signals that end the
// run, and an interrupted run (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl+C,
// Ctrl+Break or a closed console) removes the temporary file it was writing.
#pragma once

// The program itself; returns the exit status.
int programMain(int argc, const char* const* argv);
