// The WebAssembly program's entry points, called from the page's JavaScript
// (web/pixelsieve.js): whole runs, as main makes them, with the console
// written to files the caller names and read back once the run is over.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/driver.h"
#include "cli/parse_options.h"

extern "C" {

// One run of the program for `argv` (argv[0] the program's name), in the
// current folder, with standard input empty and standard output and error
// written to the files `outPath` and `errPath`. Returns the exit status, or
// -1 when those files cannot be made.
EMSCRIPTEN_KEEPALIVE int pixelsieve_run(int argc, const char* const* argv, const char* outPath, const char* errPath) {
    // Emscripten's file system starts with a umask of 0777, which would make
    // every file the run writes unreadable: the usual one, as a shell has it.
    umask(022);
    RunStreams streams;
    streams.in = std::fopen("/dev/null", "rb");
    streams.out = std::fopen(outPath, "wb");
    streams.err = std::fopen(errPath, "wb");
    int status = -1;
    if (streams.in != nullptr && streams.out != nullptr && streams.err != nullptr)
        status = runPixelSieve(argc, argv, streams);
    for (std::FILE* f : {streams.in, streams.out, streams.err})
        if (f != nullptr && std::fclose(f) != 0 && status == 0) status = 1;
    return status;
}

// The switch table as JSON (see switchTableJson), in memory the caller frees.
EMSCRIPTEN_KEEPALIVE char* pixelsieve_switches() {
    const std::string json = switchTableJson();
    char* copy = static_cast<char*>(std::malloc(json.size() + 1));
    if (copy != nullptr) std::memcpy(copy, json.c_str(), json.size() + 1);
    return copy;
}

}  // extern "C"
