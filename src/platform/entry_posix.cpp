#include <signal.h>

#include "platform/entry.h"

namespace {

// Writing to a closed pipe then fails like any other write, and the run goes
// on to write its file before it reports the failure. Past a file size limit
// a write fails too, instead of killing the run midway. (An interruption
// removes the temporary file being written: that handler is set up with the
// first such file, see replace_file_posix.cpp.)
void setUpSignals() {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    setUpSignals();
    return programMain(argc, argv);
}
