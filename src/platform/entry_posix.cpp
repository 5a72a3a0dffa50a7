#include <csignal>

#include "platform/entry.h"

int main(int argc, char** argv) {
    // Writing to a closed pipe then fails like any other write, and the run
    // goes on to write its file before it reports the failure.
    std::signal(SIGPIPE, SIG_IGN);
    return programMain(argc, argv);
}
