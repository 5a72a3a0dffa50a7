// The streams a run uses as its standard input, output and error. The
// program's own are the process's; a caller that makes runs in-process (the
// web page, the fuzzer) gives others, and every file that reads or writes
// "standard" anything asks here, never stdin/stdout/stderr directly.
#pragma once

#include <cstdio>

struct RunStreams {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
};

// The streams of the run under way (the process's between runs).
const RunStreams& runStreams();

// Makes `streams` the run's streams; the run gives the process's back when it ends.
void setRunStreams(const RunStreams& streams);
