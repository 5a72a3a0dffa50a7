#include <signal.h>

#include <initializer_list>

#include "platform/entry.h"
#include "platform/replace_file.h"

namespace {

// An interrupted run removes the file it was writing, then ends as the
// signal would have ended it (the shell sees 128 + its number).
void endInterrupted(int signal) {
    removeTemporaryFile();
    struct sigaction original = {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    sigaction(signal, &original, nullptr);
    // Held until this handler returns, then it ends the run.
    raise(signal);
}

void setUpSignals() {
    // Writing to a closed pipe then fails like any other write, and the run
    // goes on to write its file before it reports the failure. Past a file
    // size limit a write fails too, instead of killing the run midway.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    struct sigaction interrupted = {};
    interrupted.sa_handler = endInterrupted;
    sigemptyset(&interrupted.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupted.sa_mask, s);
    interrupted.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal ignored by whoever started the run (nohup, a background
        // job) stays ignored.
        struct sigaction before;
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(s, &interrupted, nullptr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    setUpSignals();
    return programMain(argc, argv);
}
